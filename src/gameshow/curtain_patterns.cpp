/*
 * Paints the curtain's two pixel-art patterns with plain filled rectangles. The drape is a cell
 * sprite merged into one path and stamped in red across a black tile grid. The floor is two lines
 * over a two-row chequerboard. The count helpers add two to the number of whole tiles or squares
 * that fit, so the painted area always reaches past the canvas edge.
 */
#include "gameshow/curtain_patterns.h"

#include <QPainter>

#include <array>

namespace {

constexpr qreal SpriteCell = 4;
// A tile is 4 points wider and taller than the 48 × 20 sprite, leaving a black gap between
// neighbouring drapes.
constexpr qreal TileAcross = CurtainTileSize.width();
constexpr qreal TileDown = CurtainTileSize.height();
constexpr qreal FloorSquare = 64;
constexpr qreal FloorLine = 8;

// The drape's cells, top row first, with 1 for a filled cell.
constexpr std::array<std::array<int, 12>, 5> SpriteCells{{
    {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
    {1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1},
    {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
}};

} // namespace

QPainterPath curtainSpritePath()
{
    QPainterPath path;
    for (size_t row = 0; row < SpriteCells.size(); ++row) {
        for (size_t column = 0; column < SpriteCells[row].size(); ++column) {
            if (SpriteCells[row][column])
                path.addRect(QRectF(SpriteCell * qreal(column), SpriteCell * qreal(row), SpriteCell, SpriteCell));
        }
    }
    // One shape, so the cells' shared edges leave no seams.
    return path.simplified();
}

QSize curtainTileCount(const QSizeF& size)
{
    // Whole tiles plus two: a 100 × 50 canvas gives 3 × 4 tiles, covering 156 × 96.
    return {int(size.width() / TileAcross) + 2, int(size.height() / TileDown) + 2};
}

void paintCurtainPattern(QPainter& painter, const QSizeF& size)
{
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::black);
    const QPainterPath sprite = curtainSpritePath();
    const QSize tiles = curtainTileCount(size);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(curtainRed());
    for (int row = 0; row < tiles.height(); ++row) {
        for (int column = 0; column < tiles.width(); ++column) {
            const QPointF offset(TileAcross * column, TileDown * row);
            // Each stamp translates there and back, so no offset builds up; the save and restore
            // around the loop keep the caller's pen and brush.
            painter.translate(offset);
            painter.drawPath(sprite);
            painter.translate(-offset);
        }
    }
    painter.restore();
}

int floorSquareCount(qreal width)
{
    // 0.015625 is 1/64, so this counts FloorSquare widths: a floor 200 wide gives int(3.125) + 2 =
    // 5 squares.
    return int(width * 0.015625) + 2;
}

void paintFloorPattern(QPainter& painter, qreal width)
{
    painter.fillRect(QRectF(0, 0, width, FloorLine), Qt::white);
    painter.fillRect(QRectF(0, FloorLine, width, FloorLine), Qt::black);
    const qreal upperRow = 2 * FloorLine;
    for (int i = 0; i < floorSquareCount(width); ++i) {
        // The two rows swap colours, so each column holds one black and one white square.
        const bool even = i % 2 == 0;
        painter.fillRect(QRectF(FloorSquare * i, upperRow, FloorSquare, FloorSquare), even ? Qt::black : Qt::white);
        painter.fillRect(QRectF(FloorSquare * i, upperRow + FloorSquare, FloorSquare, FloorSquare),
                         even ? Qt::white : Qt::black);
    }
}

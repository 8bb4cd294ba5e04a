#pragma once

#include <QColor>
#include <QPainterPath>
#include <QSize>
#include <QSizeF>

class QPainter;

// The eight-bit curtain's two patterns, painted with plain filled shapes.

// The drape: a 48 × 20 band of 4-point cells with a V cut into its upper edge, tiled
// every 52 × 24 points in red on black.
QPainterPath curtainSpritePath();
inline QColor curtainRed()
{
    return QColor::fromRgbF(0.95f, 0.2f, 0.05f);
}
// The pattern repeats every tile: drawn from a tile's top edge, a canvas one tile taller
// than an area covers it from any row on.
inline constexpr QSizeF CurtainTileSize{52, 24};
// How many tiles cover a canvas of `size`, across and down; the last ones start at or
// beyond its edge.
QSize curtainTileCount(const QSizeF& size);
void paintCurtainPattern(QPainter& painter, const QSizeF& size);

// The stage floor: a white and a black line, then two rows of 64-point squares in a
// chequerboard, 144 points in all.
inline constexpr qreal CurtainFloorHeight = 144;
// Squares in each row of a floor `width` wide, the last ones starting beyond its edge.
int floorSquareCount(qreal width);
void paintFloorPattern(QPainter& painter, qreal width);

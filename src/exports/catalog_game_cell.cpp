/*
 * Paints one game card of a catalogue page. paint clips to the card, fills its rounded background
 * and puts the cover at the top-left of the padded content. It then builds a column of DetailLines
 * to the right of the cover, each holding its size and a closure that paints it. The column is
 * placed with kDetailsColumn and each line is painted into its frame. Rating and time to beat
 * become StatPairs, each a symbol beside its figure, laid out side by side in one row.
 */
#include "exports/catalog_game_cell.h"

#include "exports/export_snapshot.h"
#include "exports/export_style.h"
#include "exports/fitted_text.h"
#include "exports/poster_cards.h"
#include "exports/stack_layout.h"
#include "insights/truncated_integer.h"

#include <QPainter>

#include <functional>

using namespace ExportStyle;

namespace {

const QColor kCellBackground(0x1E, 0x1E, 0x22);
constexpr qreal kCellRadius = 10;
constexpr qreal kCellPadding = 12;
constexpr qreal kCellCoverGap = 14;
constexpr qreal kCoverRadius = 6;
constexpr qreal kTitleBoxHeight = 34;
constexpr qreal kStatSize = 10;

const StackLayout kDetailsColumn{Qt::Vertical, 6, StackAlignment::Leading, {}};
const StackLayout kStatsRow{Qt::Horizontal, 12, StackAlignment::Center, {}};
const StackLayout kStatPair{Qt::Horizontal, 2, StackAlignment::Center, {}};

// A symbol beside its figure.
struct StatPair
{
    QString icon;
    QColor iconColor;
    FittedText figure;

    // The symbol takes a kStatSize square in front of its figure.
    QList<StackItem> items() const { return {StackItem::fixed({kStatSize, kStatSize}), StackItem::text(figure)}; }
};

QList<StatPair> statPairs(const ExportGame& game, qreal width, const QPaintDevice* device)
{
    QList<StatPair> pairs;
    // A rating below 1 gives no star.
    if (game.myRating >= 1)
        pairs.append({QStringLiteral("star.fill"), yellow,
                      fitText(QString::number(game.myRating), {kStatSize, QFont::Bold, white}, width, device)});
    // An absent time, or one of zero or less, gives no clock.
    if (game.timeToBeat && *game.timeToBeat > 0)
        pairs.append({QStringLiteral("clock.fill"), gray,
                      fitText(QStringLiteral("%1h").arg(truncatedToInteger(*game.timeToBeat)),
                              {kStatSize, QFont::Normal, gray}, width, device)});
    return pairs;
}

QList<StackItem> statsRowItems(const QList<StatPair>& pairs)
{
    QList<StackItem> row;
    for (const StatPair& pair : pairs)
        row << StackItem::fixed(kStatPair.sizeThatFits(pair.items()));
    return row;
}

void paintStatsRow(QPainter& painter, const QRectF& frame, const QList<StatPair>& pairs)
{
    // The frames follow the pairs in order, one frame per pair.
    const QList<QRectF> frames = kStatsRow.place(statsRowItems(pairs), frame);
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const QList<QRectF> parts = kStatPair.place(pairs[i].items(), frames[i]);
        paintSymbolCentred(painter, pairs[i].icon, parts[0], kStatSize, pairs[i].iconColor);
        pairs[i].figure.paint(painter, parts[1]);
    }
}

// One line of the text column: its size, and how it paints into the frame it is given.
struct DetailLine
{
    QSizeF size;
    std::function<void(QPainter&, const QRectF&)> paint;
};

DetailLine textLine(const FittedText& text)
{
    // The closure holds its own copy of the text, so it can run after the caller's local is gone.
    return {text.size, [text](QPainter& painter, const QRectF& frame) { text.paint(painter, frame); }};
}

void paintCover(QPainter& painter, const QRectF& frame, const QImage& cover)
{
    paintPosterCoverArt(painter, frame, cover);
    // Only a real cover gets the faint outline.
    if (cover.isNull())
        return;
    strokeRoundedRect(painter, frame, kCoverRadius, withOpacity(white, 0.1));
}

} // namespace

namespace CatalogGameCell {

void paint(QPainter& painter, const QRectF& frame, const ExportGame& game, const QColor& columnColor, const QImage& cover)
{
    const QPaintDevice* device = painter.device();
    painter.save();
    // The clip keeps a long text or a large cover inside the card; restore at the end removes it.
    painter.setClipRect(frame, Qt::IntersectClip);
    fillRoundedRect(painter, frame, kCellRadius, kCellBackground);

    const QRectF content = frame.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding);
    paintCover(painter, QRectF(content.topLeft(), coverSize), cover);

    // The details start after the cover and the gap. A card of width w leaves w − 24 − 75 − 14,
    // that is w − 113, for the text.
    const QRectF details = content.adjusted(coverSize.width() + kCellCoverGap, 0, 0, 0);
    const qreal width = details.width();
    // Lines without content are left out, and the ones below move up. The title's box
    // keeps its height whatever the title's length.
    const FittedText title = fitText(game.title, {14, QFont::Bold, white}, width, device, 2, 0.7);
    // The title's line is always width × kTitleBoxHeight, whatever size the fitted title comes out
    // at.
    QList<DetailLine> lines{{{width, kTitleBoxHeight}, textLine(title).paint}};
    if (!game.platforms.isEmpty())
        lines << textLine(fitText(game.platforms, {8.5, QFont::DemiBold, columnColor}, width, device, 2, 0.85));
    if (const QList<StatPair> stats = statPairs(game, width, device); !stats.isEmpty())
        lines << DetailLine{kStatsRow.sizeThatFits(statsRowItems(stats)),
                            [stats](QPainter& painter, const QRectF& frame) { paintStatsRow(painter, frame, stats); }};
    if (!game.genres.isEmpty())
        lines << textLine(fitText(game.genres, {8.5, QFont::Normal, gray}, width, device));

    QList<StackItem> items;
    for (const DetailLine& line : lines)
        items << StackItem::fixed(line.size);
    // items ends with one extra spacer, so there is one more frame than there are lines; the loop
    // below paints only the lines.
    items << StackItem::spacer(0);
    const QList<QRectF> frames = kDetailsColumn.place(items, details);
    for (qsizetype i = 0; i < lines.size(); ++i)
        lines[i].paint(painter, frames[i]);
    painter.restore();
}

} // namespace CatalogGameCell

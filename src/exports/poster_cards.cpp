/*
 * Measures and paints the poster's three kinds of card with shared stack layouts. For each card a
 * layout function fits the texts to the width left after padding, symbol, gaps and the trailing
 * spacer, and builds the card's stack items. `height` runs that function and asks the stack for
 * its fitted size. `paint` runs it again for the frame's width, fills the rounded background,
 * places the items in the frame and paints symbols, texts and cover into the sub-frames. Because
 * both paths build the same items, a card painted at the width it was measured at lays out what
 * was measured.
 */
#include "exports/poster_cards.h"

#include "exports/export_style.h"
#include "exports/fitted_text.h"
#include "exports/stack_layout.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace ExportStyle;

namespace {

// A symbol drawn at a text size sits in a square of that size.
QSizeF symbolBox(qreal textSize)
{
    return {textSize, textSize};
}

// A vertical stack of texts, its frames placed in the frame the row gave it.
void paintTextColumn(QPainter& painter, const QRectF& frame, const QList<const FittedText*>& texts, qreal spacing)
{
    // The frames come back in item order, so `frames[i]` belongs to `texts[i]`.
    QList<StackItem> items;
    for (const FittedText* text : texts)
        items << StackItem::text(*text);
    const StackLayout column{Qt::Vertical, spacing, StackAlignment::Leading, {}};
    const QList<QRectF> frames = column.place(items, frame);
    for (qsizetype i = 0; i < texts.size(); ++i)
        texts[i]->paint(painter, frames[i]);
}

// Measures the same stack that `paintTextColumn` places, so a fixed item of this size matches what
// is later painted into it.
QSizeF textColumnSize(const QList<const FittedText*>& texts, qreal spacing)
{
    QList<StackItem> items;
    for (const FittedText* text : texts)
        items << StackItem::text(*text);
    return StackLayout{Qt::Vertical, spacing, StackAlignment::Leading, {}}.sizeThatFits(items);
}

// --- PosterStatCard: a symbol, then the value over the title, then a spacer. ---

constexpr qreal kStatIconSize = 22;
// Symbol, text column and spacer, centred in one row with 12 points of padding on every side.
const StackLayout kStatRow{Qt::Horizontal, 10, StackAlignment::Center, QMarginsF(12, 12, 12, 12)};

struct StatCardLayout
{
    FittedText value;
    FittedText title;
    QList<StackItem> row;
};

StatCardLayout layoutStatCard(const PosterStatCard& card, const QPaintDevice* device, qreal width)
{
    // The text width is what the row leaves after both paddings, the symbol, the two gaps between
    // its three items and the spacer. For a 200-point card that is 200 - 12 - 12 - 22 - 20 -
    // `defaultSpacerLength`.
    const qreal textWidth = width - kStatRow.padding.left() - kStatRow.padding.right() - kStatIconSize
                          - 2 * kStatRow.spacing - defaultSpacerLength;
    StatCardLayout layout;
    layout.value = fitText(card.value, {22, QFont::Black, white}, textWidth, device, 1, 0.8);
    layout.title = fitText(card.title, {8.5, QFont::ExtraBold, gray}, textWidth, device);
    // The text column enters the row as a fixed box of its measured size, so the row never refits
    // the texts.
    layout.row = {StackItem::fixed(symbolBox(kStatIconSize)),
                  StackItem::fixed(textColumnSize({&layout.value, &layout.title}, 2)),
                  StackItem::spacer(defaultSpacerLength)};
    return layout;
}

// --- PosterHighlightCard: the cover (with a game), then the header over the name. ---

const StackLayout kHighlightRow{Qt::Horizontal, 12, StackAlignment::Center, QMarginsF(12, 12, 12, 12)};
const StackLayout kHighlightHeader{Qt::Horizontal, 6, StackAlignment::Center, {}};

struct HighlightCardLayout
{
    FittedText title;
    FittedText name;
    QList<StackItem> header;
    QList<StackItem> row;
};

HighlightCardLayout layoutHighlightCard(const PosterHighlightCard& card, const QPaintDevice* device, qreal width)
{
    const bool hasGame = card.gameTitle.has_value();
    // One gap and the spacer come off here. A game adds the cover and a second gap: a 240-point
    // card gives 240 - 24 - 12 - `defaultSpacerLength`, and 54 less again with the 42-point cover.
    qreal textWidth = width - kHighlightRow.padding.left() - kHighlightRow.padding.right() - kHighlightRow.spacing
                    - defaultSpacerLength;
    if (hasGame)
        textWidth -= PosterHighlightCard::coverSize.width() + kHighlightRow.spacing;
    HighlightCardLayout layout;
    // The header's symbol sits in a square of `defaultTextSize`, so the title gets the text width
    // less that square and the header's gap.
    layout.title = fitText(card.title, {10, QFont::Bold, gray},
                           textWidth - defaultTextSize - kHighlightHeader.spacing, device, 1, 0.8);
    // Without a game the name reads N/A, in regular weight and gray.
    layout.name = hasGame ? fitText(*card.gameTitle, {14, QFont::Bold, white}, textWidth, device, 2, 0.8)
                          : fitText(QStringLiteral("N/A"), {14, QFont::Normal, gray}, textWidth, device);
    layout.header = {StackItem::fixed(symbolBox(defaultTextSize)), StackItem::text(layout.title)};
    const QSizeF headerSize = kHighlightHeader.sizeThatFits(layout.header);
    // Header over name with a 6-point gap, as wide as the wider of the two; `paint` places them
    // with the same 6-point vertical stack.
    const QSizeF textColumn(std::max(headerSize.width(), layout.name.size.width()),
                            headerSize.height() + 6 + layout.name.size.height());
    // The cover item leads the row only with a game; `paint` takes its frame off first, so the
    // text column is then `frames[0]` either way.
    if (hasGame)
        layout.row << StackItem::fixed(PosterHighlightCard::coverSize);
    layout.row << StackItem::fixed(textColumn) << StackItem::spacer(defaultSpacerLength);
    return layout;
}

// --- BrindleFactTile: the header, the value and the subtitle, one under the other. ---

constexpr qreal kTileIconSize = 13;
const StackLayout kTileColumn{Qt::Vertical, 6, StackAlignment::Leading, QMarginsF(14, 14, 14, 14)};
const StackLayout kTileHeader{Qt::Horizontal, 8, StackAlignment::Center, {}};

struct FactTileLayout
{
    FittedText title;
    FittedText value;
    FittedText subtitle;
    QList<StackItem> header;
    QList<StackItem> column;
};

FactTileLayout layoutFactTile(const BrindleFactTile& tile, const QPaintDevice* device, qreal width)
{
    // The tile is a single column, so only its padding narrows the texts; the title also loses the
    // symbol's square and the header gap.
    const qreal textWidth = width - kTileColumn.padding.left() - kTileColumn.padding.right();
    FactTileLayout layout;
    layout.title = fitText(tile.title, {9.5, QFont::ExtraBold, gray}, textWidth - kTileIconSize - kTileHeader.spacing,
                           device);
    layout.value = fitText(tile.value, {18, QFont::Black, white}, textWidth, device, 1, 0.8);
    layout.subtitle = fitText(tile.subtitle, {9.5, QFont::Normal, withOpacity(gray, 0.8)}, textWidth, device);
    layout.header = {StackItem::fixed(symbolBox(kTileIconSize)), StackItem::text(layout.title)};
    // The header enters the column as one fixed box, split again into symbol and title when
    // painting.
    layout.column = {StackItem::fixed(kTileHeader.sizeThatFits(layout.header)), StackItem::text(layout.value),
                     StackItem::text(layout.subtitle)};
    return layout;
}

} // namespace

qreal PosterStatCard::height(const QPaintDevice* device, qreal width) const
{
    // The height depends on the device as well as the width, because the texts are fitted on that
    // device.
    return kStatRow.sizeThatFits(layoutStatCard(*this, device, width).row).height();
}

void PosterStatCard::paint(QPainter& painter, const QRectF& frame) const
{
    // The layout is rebuilt for the frame's width on the painter's device. It matches the measured
    // height only when the frame has the width that `height` was asked for.
    const StatCardLayout layout = layoutStatCard(*this, painter.device(), frame.width());
    fillRoundedRect(painter, frame, 12, withOpacity(white, 0.04));
    // `frames[0]` is the symbol's square and `frames[1]` the text column; nothing is painted in
    // the spacer's frame.
    const QList<QRectF> frames = kStatRow.place(layout.row, frame);
    paintSymbolCentred(painter, icon, frames[0], kStatIconSize, color);
    paintTextColumn(painter, frames[1], {&layout.value, &layout.title}, 2);
}

qreal PosterHighlightCard::height(const QPaintDevice* device, qreal width) const
{
    return kHighlightRow.sizeThatFits(layoutHighlightCard(*this, device, width).row).height();
}

void PosterHighlightCard::paint(QPainter& painter, const QRectF& frame) const
{
    const HighlightCardLayout layout = layoutHighlightCard(*this, painter.device(), frame.width());
    fillRoundedRect(painter, frame, 12, withOpacity(white, 0.04));
    QList<QRectF> frames = kHighlightRow.place(layout.row, frame);
    // `takeFirst` removes the cover's frame, so `frames[0]` is the text column whether or not a
    // cover is drawn.
    if (gameTitle)
        paintPosterCoverArt(painter, frames.takeFirst(), cover);
    // The header over the name, at the column's leading edge.
    const QSizeF headerSize = kHighlightHeader.sizeThatFits(layout.header);
    const StackLayout textColumn{Qt::Vertical, 6, StackAlignment::Leading, {}};
    const QList<QRectF> rows = textColumn.place({StackItem::fixed(headerSize), StackItem::text(layout.name)}, frames[0]);
    // The header row is placed in the column's first row, giving the symbol's square and the
    // title's frame.
    const QList<QRectF> header = kHighlightHeader.place(layout.header, rows[0]);
    paintSymbolCentred(painter, icon, header[0], defaultTextSize, color);
    layout.title.paint(painter, header[1]);
    layout.name.paint(painter, rows[1]);
}

qreal BrindleFactTile::height(const QPaintDevice* device, qreal width) const
{
    return kTileColumn.sizeThatFits(layoutFactTile(*this, device, width).column).height();
}

void BrindleFactTile::paint(QPainter& painter, const QRectF& frame) const
{
    const FactTileLayout layout = layoutFactTile(*this, painter.device(), frame.width());
    fillRoundedRect(painter, frame, 10, withOpacity(white, 0.03));
    // The rows follow the column's items: header, value, subtitle.
    const QList<QRectF> rows = kTileColumn.place(layout.column, frame);
    const QList<QRectF> header = kTileHeader.place(layout.header, rows[0]);
    paintSymbolCentred(painter, icon, header[0], kTileIconSize, iconColor);
    layout.title.paint(painter, header[1]);
    layout.value.paint(painter, rows[1]);
    layout.subtitle.paint(painter, rows[2]);
}

void paintPosterCoverArt(QPainter& painter, const QRectF& frame, const QImage& cover)
{
    constexpr qreal radius = 6;
    if (cover.isNull()) {
        fillRoundedRect(painter, frame, radius, withOpacity(white, 0.1));
        paintSymbolCentred(painter, QStringLiteral("gamecontroller"), frame, 12, gray);
        return;
    }
    // The part of the picture with the frame's shape, centred: it fills the frame.
    const QSizeF source = QSizeF(frame.size()).scaled(cover.size(), Qt::KeepAspectRatio);
    const QRectF crop(QPointF((cover.width() - source.width()) / 2, (cover.height() - source.height()) / 2), source);
    QPainterPath clip;
    clip.addRoundedRect(frame, radius, radius);
    // `save` and `restore` confine the smoothing hint and the rounded clip to this picture;
    // `IntersectClip` keeps any clip the caller has already set.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.drawImage(frame, cover, crop);
    painter.restore();
}

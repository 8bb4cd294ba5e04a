#pragma once

#include "exports/fitted_text.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <array>
#include <optional>

class QPaintDevice;
class QPainter;
struct PosterContent;

// Where everything of the collection poster goes: every card, bar and text of its rows,
// measured with a device's font metrics. The poster is 1920 × 1080 points; its rows
// stand in the content area inside a margin of 36, one under the other 20 apart, the
// footer at the bottom edge. When the rows need more height than the poster has, they
// are laid out in a larger area and drawn scaled down to fit, so nothing is cut off.

// A text and the frame it is drawn in: the text's own height, and across either its
// own width or a wider frame that `alignment` places it in.
struct PlacedText
{
    FittedText text;
    QRectF frame;
    Qt::Alignment alignment = Qt::AlignLeft;

    void paint(QPainter& painter) const { text.paint(painter, frame, alignment); }
};

struct PosterLayout
{
    static constexpr QSizeF posterSize{1920, 1080};
    static constexpr qreal margin = 36;
    static constexpr qreal rowSpacing = 20;
    static constexpr qreal iconSize = 48;
    static constexpr qreal radarSize = 120;
    static constexpr qreal rankingBarHeight = 12;

    // Layout points become poster points through `toPoster()`: scaled by `scale` (1
    // unless the rows need more height than the poster has) about the content area's
    // top-left corner, which is (36, 36) in both.
    qreal scale = 1;
    QRectF contentArea;
    // What the rows and the gaps between them need, the spacer before the footer at 0.
    qreal contentHeight = 0;

    QTransform toPoster() const;

    struct Header
    {
        QRectF row;
        std::optional<QRectF> icon; // only when the application icon is there
        PlacedText title;
        PlacedText subtitle;
        std::array<QRectF, 4> pills;
        std::array<PlacedText, 4> pillTexts;
    } header;

    QRectF middleRow;
    QRectF leftColumn;
    QRectF rightColumn;
    std::array<QRectF, 4> statCards;
    std::array<QRectF, 3> highlightCards;

    struct RankingRow
    {
        std::optional<PlacedText> position; // "#1": genres only
        PlacedText name;
        QRectF barSpace; // the width the bar is a share of
        QRectF bar;
        PlacedText count;
    };
    struct RankingCard
    {
        QRectF card;
        PlacedText heading;
        QList<RankingRow> rows;
    };
    std::array<RankingCard, 2> rankingCards; // "TOP GENRES", "TOP PLATFORMS"
    QRectF chartCard;

    struct StatusBar
    {
        PlacedText count;
        QRectF bar;
        PlacedText name;
    };
    struct StatusCard
    {
        QRectF card;
        PlacedText heading;
        QList<StatusBar> bars; // one per column
    } status;

    struct FactsCard
    {
        QRectF card;
        QRectF icon;
        PlacedText heading;
        std::array<QRectF, 6> tiles;
    } facts;

    struct GreatEightCard
    {
        QRectF card;
        QRectF cover;
        PlacedText title;
        QRectF star;
        PlacedText rating;
        std::optional<QRectF> clock; // with the hours, only for a time above 0
        std::optional<PlacedText> hours;
    };
    struct GreatEight
    {
        QRectF panel;
        PlacedText heading;
        QList<GreatEightCard> cards;
    } greatEight;

    QRectF characterAndValueRow;
    struct CharacterCard
    {
        QRectF card;
        QRectF radar;
        PlacedText level;
        PlacedText classTitle;
        PlacedText description;
    };
    std::optional<CharacterCard> character; // only with a profile
    struct ValueCard
    {
        QRectF card;
        PlacedText title;
        PlacedText amount;
    };
    QRectF valueColumn;
    std::array<ValueCard, 2> valueCards; // the total, the backlog
    PlacedText footnote;

    struct Footer
    {
        QRectF row;
        PlacedText credit;
        PlacedText date;
    } footer;
};

// `withIcon`: whether the application icon is there to be drawn.
PosterLayout layoutPoster(const PosterContent& content, const QPaintDevice* device, bool withIcon = true);

// A ranking bar's width in a space `spaceWidth` wide: its count's share of the largest
// (taken as at least 1), never below 6.
qreal rankingBarWidth(qreal spaceWidth, qint64 count, qint64 maxCount);
// A column's bar in "COLLECTION STATUS": 105 for the fullest column (taken as at least
// 1 game), the others in proportion, never below 12.
qreal statusBarHeight(qint64 count, qint64 largest);

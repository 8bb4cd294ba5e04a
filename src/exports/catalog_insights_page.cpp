/*
 * catalogInsights turns a snapshot into the page's figures: the game count, hours, average rating
 * text, two facts and one bar per column. paintInsightsPage measures every section first: three
 * stat boxes, two fact cards and the distribution panel. Within each row of boxes or cards, the
 * tallest one sets the row's height. The sections are then stacked with a StackLayout and each is
 * painted into its frame. The header, the footer and every section's texts are fitted for the
 * painter's device, so what is measured is what gets drawn.
 */
#include "exports/catalog_insights_page.h"

#include "exports/catalog_page.h"
#include "exports/export_snapshot.h"
#include "exports/export_style.h"
#include "exports/fitted_text.h"
#include "exports/poster_statistics.h"
#include "exports/stack_layout.h"
#include "insights/truncated_integer.h"
#include "model/color_hex.h"

#include <QLocale>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

using namespace ExportStyle;

namespace {

// The largest column's bar is kFullBar tall; any other bar is never shorter than kLeastBar.
constexpr qreal kFullBar = 160;
constexpr qreal kLeastBar = 10;

// The order is left, top, right, bottom, so the top margin is the larger one.
const QMarginsF kInsightsMargins(32, 48, 32, 32);
constexpr qreal kInsightsSpacing = 24;
constexpr qreal kSectionSpacing = 16;

// --- The headline figures: a symbol over the value over its caption. ---

constexpr qreal kBoxPadding = 20;
constexpr qreal kBoxSymbolSize = 20;
constexpr qreal kBoxSpacing = 12;
constexpr qreal kBoxTextSpacing = 2;
constexpr qreal kBoxRadius = 16;
constexpr qreal kBoxesSpacing = 20;
const TextStyle kBoxValueStyle{32, QFont::Black, white};
const TextStyle kBoxTitleStyle{10, QFont::Bold, gray};

struct InsightStatBox
{
    QString title;
    QString value;
    QString icon;
    QColor color;
};

struct StatBoxText
{
    FittedText value;
    FittedText title;
    qreal valueSlot = 0; // the value's line at full size, so a shrunk value keeps the box's height
};

// The slot is the height of an empty line in the value style, the same for every box whatever its
// value.
StatBoxText boxText(const InsightStatBox& box, qreal width, const QPaintDevice* device)
{
    const qreal inner = width - 2 * kBoxPadding;
    // A large figure shrinks to fit its box rather than lose digits.
    return {fitText(box.value, kBoxValueStyle, inner, device, 1, 0.5), fitText(box.title, kBoxTitleStyle, inner, device),
            fitText(QString(), kBoxValueStyle, inner, device).size.height()};
}

qreal boxHeight(const StatBoxText& text)
{
    // For example, a slot of 38 and a title 12 high give 40 + 20 + 12 + 38 + 2 + 12 = 124.
    return 2 * kBoxPadding + kBoxSymbolSize + kBoxSpacing + text.valueSlot + kBoxTextSpacing + text.title.size.height();
}

void paintStatBox(QPainter& painter, const QRectF& frame, const InsightStatBox& box, const StatBoxText& text)
{
    // The fill and the outline are both white at 5%.
    fillRoundedRect(painter, frame, kBoxRadius, withOpacity(white, 0.05));
    strokeRoundedRect(painter, frame, kBoxRadius, withOpacity(white, 0.05));

    const QRectF inner = frame.adjusted(kBoxPadding, kBoxPadding, -kBoxPadding, -kBoxPadding);
    paintSymbolCentred(painter, box.icon, QRectF(inner.topLeft(), QSizeF(kBoxSymbolSize, kBoxSymbolSize)), kBoxSymbolSize,
                       box.color);
    const qreal valueTop = inner.top() + kBoxSymbolSize + kBoxSpacing;
    // The value is centred in its slot, so a shrunk value sits at the slot's middle.
    text.value.paint(painter, QRectF(inner.left(), valueTop + (text.valueSlot - text.value.size.height()) / 2,
                                     inner.width(), text.value.size.height()));
    // The title goes below the slot rather than below the value, so titles line up across boxes.
    text.title.paint(painter, QRectF(inner.left(), valueTop + text.valueSlot + kBoxTextSpacing, inner.width(),
                                     text.title.size.height()));
}

// --- The two fact cards: a title row over the game's name and detail, or a fallback. ---

constexpr qreal kFactPadding = 16;
constexpr qreal kFactSpacing = 8;
constexpr qreal kFactRadius = 12;
const TextStyle kHeadingStyle{14, QFont::ExtraBold, gray};

struct FactCard
{
    QString caption;
    QString icon;
    QColor iconColor;
    QColor nameColor;
    // With no fact, the card shows `fallback` instead of a name and a detail.
    std::optional<InsightsFact> fact;
    QString fallback;
};

struct FactCardText
{
    FittedText caption;
    QList<FittedText> lines; // the name and the detail, or the fallback
};

FactCardText factText(const FactCard& card, qreal width, const QPaintDevice* device)
{
    const qreal inner = width - 2 * kFactPadding;
    // The caption's width leaves room for the symbol and a spacing in front of it.
    FactCardText text{fitText(card.caption, {12, QFont::Bold, white}, inner - defaultTextSize - defaultSpacing, device),
                      {}};
    if (card.fact)
        text.lines << fitText(card.fact->gameTitle, {16, QFont::ExtraBold, card.nameColor}, inner, device)
                   << fitText(card.fact->detail, {10, QFont::Normal, gray}, inner, device);
    else
        text.lines << fitText(card.fallback, {10, QFont::Normal, gray}, inner, device);
    return text;
}

QList<StackItem> factItems(const FactCardText& text)
{
    // The first item is the title row, zero wide and at least the symbol's height; paintFactCard
    // widens it when painting.
    QList<StackItem> items{StackItem::fixed({0, std::max(defaultTextSize, text.caption.size.height())})};
    for (const FittedText& line : text.lines)
        items << StackItem::text(line);
    return items;
}

// The margins argument pads the column by kFactPadding on every side.
const StackLayout kFactColumn{Qt::Vertical, kFactSpacing, StackAlignment::Leading,
                              QMarginsF(kFactPadding, kFactPadding, kFactPadding, kFactPadding)};

void paintFactCard(QPainter& painter, const QRectF& frame, const FactCard& card, const FactCardText& text)
{
    fillRoundedRect(painter, frame, kFactRadius, withOpacity(white, 0.05));
    const QList<QRectF> rows = kFactColumn.place(factItems(text), frame);
    // The title row is widened to the card's inner width, since its item had no width of its own.
    const QRectF titleRow(rows[0].left(), rows[0].top(), frame.width() - 2 * kFactPadding, rows[0].height());
    paintSymbolCentred(painter, card.icon, QRectF(titleRow.topLeft(), QSizeF(defaultTextSize, titleRow.height())),
                       defaultTextSize, card.iconColor);
    text.caption.paint(painter, QRectF(titleRow.left() + defaultTextSize + defaultSpacing,
                                       titleRow.center().y() - text.caption.size.height() / 2, text.caption.size.width(),
                                       text.caption.size.height()));
    // rows[0] is the title row, so line i goes into rows[i + 1].
    for (qsizetype i = 0; i < text.lines.size(); ++i)
        text.lines[i].paint(painter, rows[i + 1]);
}

// --- The distribution: a bar per column on one base line, in a panel. ---

constexpr qreal kPanelPadding = 24;
constexpr qreal kPanelRadius = 16;
constexpr qreal kBarGap = 12;
constexpr qreal kBarPartSpacing = 8;
constexpr qreal kBarRadius = 6;

struct BarText
{
    FittedText count;
    FittedText name;
};

qreal barStackHeight(const BarText& text, qreal barHeight)
{
    // The count sits above the bar and the name below it, each kBarPartSpacing apart.
    return text.count.size.height() + kBarPartSpacing + barHeight + kBarPartSpacing + text.name.size.height();
}

void paintDistribution(QPainter& painter, const QRectF& panel, const QList<DistributionBar>& bars,
                       const QList<BarText>& texts, qreal gap)
{
    fillRoundedRect(painter, panel, kPanelRadius, withOpacity(white, 0.03));
    const QRectF inner = panel.adjusted(kPanelPadding, kPanelPadding, -kPanelPadding, -kPanelPadding);
    // For example, an inner width of 400 with four bars and a gap of 12 gives slots of (400 − 36)
    // / 4 = 91.
    const qreal slot = bars.isEmpty() ? 0 : (inner.width() - gap * qreal(bars.size() - 1)) / qreal(bars.size());
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const QRectF column(inner.left() + qreal(i) * (slot + gap), inner.top(), slot, inner.height());
        const BarText& text = texts[i];
        // Every bar stands on the panel's base line.
        qreal top = column.bottom() - barStackHeight(text, bars[i].height);
        text.count.paint(painter, QRectF(column.left(), top, slot, text.count.size.height()), Qt::AlignHCenter);
        top += text.count.size.height() + kBarPartSpacing;
        // The corner radius is at most half the slot, so it fits narrow bars.
        fillRoundedRect(painter, QRectF(column.left(), top, slot, bars[i].height), std::min(kBarRadius, slot / 2),
                        colorFromHex(bars[i].colorHex));
        top += bars[i].height + kBarPartSpacing;
        text.name.paint(painter, QRectF(column.left(), top, slot, text.name.size.height()), Qt::AlignHCenter);
    }
}

// The date without its weekday and with the month's short name, in the locale's order:
// "Jan 5, 2025", "5. Jan. 2025".
QString abbreviatedDate(QDate date)
{
    // The default locale supplies both the format and the month names.
    const QLocale locale;
    // The pattern matches a three- or four-letter day token (the weekday) together with the commas
    // or spaces on one side of it.
    static const QRegularExpression weekday(QStringLiteral("d{3,4}[,\\s]*|[,\\s]*d{3,4}"));
    // For example, "dddd, MMMM d, yyyy" loses "dddd, " here and becomes "MMM d, yyyy" after the
    // next step.
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(weekday);
    // MMMM is the full month name and MMM the short one.
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    // trimmed drops any spaces left at either end.
    return locale.toString(date, format.trimmed());
}

} // namespace

CatalogInsights catalogInsights(const ExportSnapshot& snapshot)
{
    // The statistics give positions in snapshot.games, which are looked up below.
    const PosterStatistics stats = computePosterStatistics(snapshot);
    CatalogInsights insights;
    insights.gameCount = stats.gameCount;
    insights.totalHours = stats.totalHours;
    insights.averageRatingText = stats.averageRatingText;
    if (stats.biggestTimeSink) {
        const ExportGame& game = snapshot.games[size_t(*stats.biggestTimeSink)];
        // A game without a time to beat shows 0 hours.
        insights.biggestTimeSink = InsightsFact{
            game.title, QStringLiteral("%1 hours to beat").arg(truncatedToInteger(game.timeToBeat.value_or(0)))};
    }
    if (const std::optional<qsizetype> best = stats.topMasterpiece()) {
        const ExportGame& game = snapshot.games[size_t(*best)];
        // The score shows the game's own rating.
        insights.topMasterpiece = InsightsFact{game.title, QStringLiteral("Score: %1").arg(game.myRating)};
    }

    // Starting at 1 avoids dividing by zero when every column is empty; each bar then gets share
    // 0, which becomes kLeastBar.
    qint64 largest = 1;
    for (const ExportColumn& column : snapshot.columns)
        largest = std::max<qint64>(largest, column.gameCount);
    for (const ExportColumn& column : snapshot.columns) {
        // For example, counts of 20, 5 and 0 give shares 1, 0.25 and 0, so bars 160, 40 and 10
        // high.
        const qreal share = qreal(column.gameCount) / qreal(largest);
        insights.bars.append({column.name, column.colorHex, column.gameCount, std::max(share * kFullBar, kLeastBar)});
    }
    return insights;
}

void paintInsightsPage(QPainter& painter, const CatalogInsights& insights, QDate date)
{
    const QPaintDevice* device = painter.device();
    CatalogPage::fillBackground(painter, CatalogPage::coverBackground);
    const QRectF content = CatalogPage::frame.marginsRemoved(kInsightsMargins);
    const qreal width = content.width();

    // The header: the page's name, and the chart symbol on its bottom edge.
    const FittedText brand = fitText(QStringLiteral("BRINDLEMOOR"), {10, QFont::Black, gray}, width, device);
    const FittedText pageTitle = fitText(QStringLiteral("COLLECTION INSIGHTS"), {28, QFont::ExtraBold, white},
                                         width - 24 - defaultSpacing - defaultSpacerLength, device, 1, 0.6);
    // The header is at least 24 tall, the size of the chart symbol.
    const qreal headerHeight = std::max<qreal>(24, brand.size.height() + 4 + pageTitle.size.height());

    const QList<InsightStatBox> boxes{
        {QStringLiteral("TOTAL GAMES"), QString::number(insights.gameCount), QStringLiteral("gamecontroller.fill"), blue},
        {QStringLiteral("HOURS LOGGED"), QString::number(insights.totalHours), QStringLiteral("clock.fill"), orange},
        {QStringLiteral("AVG RATING"), insights.averageRatingText, QStringLiteral("star.fill"), yellow},
    };
    // Three boxes with two gaps between them.
    const qreal boxWidth = (width - 2 * kBoxesSpacing) / 3;
    QList<StatBoxText> boxTexts;
    qreal boxesHeight = 0;
    for (const InsightStatBox& box : boxes) {
        boxTexts << boxText(box, boxWidth, device);
        // All boxes take the tallest box's height.
        boxesHeight = std::max(boxesHeight, boxHeight(boxTexts.last()));
    }

    const FittedText factsHeading = fitText(QStringLiteral("BRINDLE FACTS"), kHeadingStyle, width, device);
    const QList<FactCard> cards{
        {QStringLiteral("Biggest Time Sink"), QStringLiteral("hourglass.bottomhalf.fill"), purple, accent,
         insights.biggestTimeSink, QStringLiteral("No playtime data")},
        {QStringLiteral("Top Masterpiece"), QStringLiteral("trophy.fill"), yellow, yellow, insights.topMasterpiece,
         QStringLiteral("No rated games yet")},
    };
    // Two cards with one gap between them.
    const qreal cardWidth = (width - kSectionSpacing) / 2;
    QList<FactCardText> cardTexts;
    QList<qreal> cardHeights;
    for (const FactCard& card : cards) {
        cardTexts << factText(card, cardWidth, device);
        cardHeights << kFactColumn.sizeThatFits(factItems(cardTexts.last())).height();
    }
    // The row is as tall as the taller card; the shorter one is centred in it below.
    const qreal cardsHeight = std::max(cardHeights[0], cardHeights[1]);

    const FittedText distributionHeading = fitText(QStringLiteral("LIBRARY DISTRIBUTION"), kHeadingStyle, width, device);
    const qreal barsWidth = width - 2 * kPanelPadding;
    const qsizetype barCount = insights.bars.size();
    // Many columns draw closer together, so every bar keeps a slot at least as wide as a gap.
    const qreal gap = barCount > 1 ? std::min(kBarGap, barsWidth / qreal(2 * barCount - 1)) : kBarGap;
    // The slot uses the same width and gap that paintDistribution works from, so the texts are
    // fitted to the width they are painted in.
    const qreal slot = barCount > 0 ? (barsWidth - gap * qreal(barCount - 1)) / qreal(barCount) : 0;
    QList<BarText> barTexts;
    qreal barsHeight = 0;
    for (const DistributionBar& bar : insights.bars) {
        barTexts << BarText{fitText(QString::number(bar.count), {10, QFont::Bold, gray}, slot, device),
                            fitText(bar.name, {9, QFont::Bold, white}, slot, device)};
        // The tallest stack sets the panel's height; shorter stacks stand on the same base.
        barsHeight = std::max(barsHeight, barStackHeight(barTexts.last(), bar.height));
    }
    const qreal panelHeight = 2 * kPanelPadding + barsHeight;

    const FittedText footer = fitText(QStringLiteral("Generated by Brindlemoor on %1").arg(abbreviatedDate(date)),
                                      {10, QFont::Normal, withOpacity(gray, 0.5)}, width, device);

    const StackLayout page{Qt::Vertical, kInsightsSpacing, StackAlignment::Leading, {}};
    // The frames are 0 header, 1 divider, 2 boxes, 3 facts, 4 distribution, 5 spacer and 6 footer.
    const QList<QRectF> frames = page.place(
        {StackItem::fixed({width, headerHeight}), StackItem::fixed({width, CatalogPage::dividerThickness}),
         StackItem::fixed({width, boxesHeight}),
         StackItem::fixed({width, factsHeading.size.height() + kSectionSpacing + cardsHeight}),
         StackItem::fixed({width, distributionHeading.size.height() + kSectionSpacing + panelHeight}),
         StackItem::spacer(0), StackItem::text(footer)},
        content);

    const QRectF& header = frames[0];
    // The brand sits 4 above the title, and the title ends on the header's bottom.
    brand.paint(painter, QRectF(header.left(), header.bottom() - pageTitle.size.height() - 4 - brand.size.height(),
                                width, brand.size.height()));
    pageTitle.paint(painter, QRectF(header.left(), header.bottom() - pageTitle.size.height(), width,
                                    pageTitle.size.height()));
    // The symbol sits in the header's bottom-right corner.
    paintSymbolCentred(painter, QStringLiteral("chart.pie.fill"),
                       QRectF(header.right() - 24, header.bottom() - 24, 24, 24), 24, accent);

    CatalogPage::paintDivider(painter, frames[1], accent);

    for (qsizetype i = 0; i < boxes.size(); ++i)
        paintStatBox(painter, QRectF(frames[2].left() + qreal(i) * (boxWidth + kBoxesSpacing), frames[2].top(), boxWidth,
                                     boxesHeight),
                     boxes[i], boxTexts[i]);

    factsHeading.paint(painter, frames[3]);
    // The cards start below the facts heading and the section spacing.
    const qreal cardsTop = frames[3].top() + factsHeading.size.height() + kSectionSpacing;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        // Cards of different heights share a centre line.
        const QRectF card(frames[3].left() + qreal(i) * (cardWidth + kSectionSpacing),
                          cardsTop + (cardsHeight - cardHeights[i]) / 2, cardWidth, cardHeights[i]);
        paintFactCard(painter, card, cards[i], cardTexts[i]);
    }

    distributionHeading.paint(painter, frames[4]);
    // The panel starts below the distribution heading and the section spacing, with the height
    // measured above.
    const QRectF panel(frames[4].left(), frames[4].top() + distributionHeading.size.height() + kSectionSpacing, width,
                       panelHeight);
    paintDistribution(painter, panel, insights.bars, barTexts, gap);

    // The footer is centred across the full width, at the top of its frame.
    footer.paint(painter, QRectF(content.left(), frames[6].top(), width, footer.size.height()), Qt::AlignHCenter);
}

/*
 * Computes where every element of the poster goes, in points, before anything is painted.
 * PosterLayoutBuilder fills a PosterLayout row by row from the top of the content area: the
 * header, a middle row of two independent columns, the Great Eight panel, the character and value
 * row, and a footer pinned to the area's bottom. Each section method writes its frames and returns
 * its height, and the caller adds the row spacing. Text is measured with fitText against the given
 * paint device. layoutPoster rebuilds at a smaller scale when the rows overflow, and toPoster maps
 * the layout's points onto the poster.
 */
#include "exports/poster_layout.h"

#include "exports/export_style.h"
#include "exports/generations_chart_card.h"
#include "exports/poster_content.h"

#include <algorithm>

using namespace ExportStyle;

namespace {

// The poster's own measures, in points.
constexpr qreal kHeaderBrandSpacing = 12;
// Vertical gap between the bottom of the title's frame and the top of the subtitle's.
constexpr qreal kTitleSpacing = 2;
constexpr qreal kPillSpacing = 12;
// Width is the padding left and right of a pill's text, height the padding above and below; a pill
// is its text size plus twice this.
constexpr QSizeF kPillPadding{14, 8};
constexpr qreal kColumnGap = 24;
constexpr qreal kColumnSpacing = 16;
constexpr qreal kStatCardSpacing = 12;
constexpr qreal kCardRowSpacing = 16;
constexpr qreal kRankingPadding = 14;
constexpr qreal kRankingHeadingGap = 10;
constexpr qreal kRankingRowSpacing = 8;
// Horizontal gap between a ranking row's position, name, bar and count.
constexpr qreal kRankingRowGap = 6;
constexpr qreal kRankingPositionWidth = 16;
// Name column widths: numbered rows get 70, rows without a position column get 80.
constexpr qreal kGenreNameWidth = 70;
constexpr qreal kPlatformNameWidth = 80;
// Least width of the count column, used as is when every count fits in it.
constexpr qreal kRankingCountWidth = 24;
constexpr qreal kPanelPadding = 20;
constexpr qreal kPanelHeadingGap = 12;
// Inset above the facts panel's content only; its sides and bottom keep kPanelPadding.
constexpr qreal kFactsTopPadding = 18;
constexpr qreal kFactsIconSize = 12;
constexpr qreal kTileSpacing = 12;
constexpr qreal kStatusBarSpacing = 16;
constexpr qreal kStatusStackSpacing = 8;
constexpr qreal kGreatEightCardPadding = 10;
constexpr qreal kGreatEightCardSpacing = 12;
constexpr qreal kGreatEightTextSpacing = 4;
constexpr qreal kGreatEightDetailSpacing = 8;
constexpr qreal kGreatEightSymbolGap = 2;
constexpr qreal kGreatEightSymbolSize = 9;
constexpr qreal kLowerRowSpacing = 24;
constexpr qreal kCharacterPadding = 16;
constexpr qreal kCharacterSpacing = 20;
constexpr qreal kCharacterTextSpacing = 4;
// Caps the character card's height and is also the least height of each value card.
constexpr qreal kLowerCardMaxHeight = 150;
constexpr qreal kValueCardPadding = 20;
constexpr qreal kValueCardSpacing = 16;
constexpr qreal kValueTextSpacing = 4;
constexpr qreal kValueColumnSpacing = 6;
// Room kept free to the right of the footnote, which is right-aligned within the column width
// minus this.
constexpr qreal kFootnoteTrailingPadding = 4;

// The top of something `height` tall, centred in a row.
qreal centredTop(qreal rowTop, qreal rowHeight, qreal height)
{
    // When `height` exceeds `rowHeight` the result lies above `rowTop`; e.g. rowTop 100, rowHeight
    // 40 and height 60 give 90.
    return rowTop + (rowHeight - height) / 2;
}

// The text at `topLeft` in a frame exactly its own size, left-aligned; the move helpers below
// translate such frames.
PlacedText placedAt(FittedText text, const QPointF& topLeft)
{
    const QRectF frame(topLeft, text.size);
    return {std::move(text), frame, Qt::AlignLeft};
}

// The text from `topLeft` down, placed across a frame `width` wide by `alignment`.
PlacedText placedIn(FittedText text, const QPointF& topLeft, qreal width, Qt::Alignment alignment)
{
    // Only the width is widened to the frame; the height stays the text's own, so the frame's
    // bottom is where the next element can start.
    const QRectF frame(topLeft, QSizeF(width, text.size.height()));
    return {std::move(text), frame, alignment};
}

// The text centred in a row from `rowTop`, `rowHeight` tall, and across in a frame
// `width` wide (its own width when none is given) by `alignment`.
PlacedText placedInRow(FittedText text, qreal left, qreal rowTop, qreal rowHeight, qreal width = -1,
                       Qt::Alignment alignment = Qt::AlignLeft)
{
    const QSizeF size = text.size;
    // A negative `width` means the text's own width; vertically the text is centred with
    // centredTop, so a text taller than the row starts above `rowTop`.
    const QRectF frame(left, centredTop(rowTop, rowHeight, size.height()), width < 0 ? size.width() : width,
                       size.height());
    return {std::move(text), frame, alignment};
}

// The width each of `count` children gets of `width` with `spacing` between them.
qreal shareOf(qreal width, qsizetype count, qreal spacing)
{
    // Spacing goes only between children, count − 1 gaps: e.g. width 300, count 3 and spacing 12
    // give (300 − 24) / 3 = 92. A count of zero, or spacing that uses up the width, gives 0.
    return count > 0 ? std::max<qreal>(0, (width - spacing * qreal(count - 1)) / qreal(count)) : 0;
}

// The headings of the poster's panels and value cards.
const TextStyle kPanelHeadingStyle{13, QFont::ExtraBold, gray};

// A section on a card of its own: its content inset by the padding (at the top by
// `topPadding`), the card as tall as its content.
struct PanelBox
{
    // Top-left of the card itself, not of its content.
    QPointF topLeft;
    qreal width = 0;
    // Inset above the content; the bottom and both sides always use kPanelPadding.
    qreal topPadding = kPanelPadding;

    qreal inner() const { return width - 2 * kPanelPadding; }
    qreal left() const { return topLeft.x() + kPanelPadding; }
    qreal contentTop() const { return topLeft.y() + topPadding; }
    QRectF card(qreal contentBottom) const
    {
        // `contentBottom` is an absolute y: e.g. a top of 100 and a contentBottom of 300 give a
        // card 220 tall.
        return QRectF(topLeft, QSizeF(width, contentBottom + kPanelPadding - topLeft.y()));
    }
};

// Lays out one PosterContent at a given scale; build is const and keeps nothing between calls, so
// layoutPoster can call it again with another scale.
class PosterLayoutBuilder
{
public:
    // Keeps a reference to `content`, so the builder must not outlive it; `device` is only passed
    // on to text fitting and to the cards' height measurement.
    PosterLayoutBuilder(const PosterContent& content, const QPaintDevice* device, bool withIcon)
        : m_content(content)
        , m_device(device)
        , m_withIcon(withIcon)
    {
    }

    PosterLayout build(qreal scale) const
    {
        PosterLayout layout;
        layout.scale = scale;
        const qreal m = PosterLayout::margin;
        // The area grows by 1 / scale in both directions while its top-left stays at the margin,
        // and toPoster scales it back down around that corner; e.g. at scale 0.8 a height of 1000
        // becomes 1250.
        layout.contentArea = QRectF(m, m, (PosterLayout::posterSize.width() - 2 * m) / scale,
                                    (PosterLayout::posterSize.height() - 2 * m) / scale);
        const QRectF& area = layout.contentArea;
        const qreal gap = PosterLayout::rowSpacing;

        qreal top = area.top();
        // Each section returns its height and is followed by rowSpacing, so the order of these
        // calls fixes the order of the rows from the top.
        top += header(layout.header, QPointF(area.left(), top), area.width()) + gap;
        top += middleRow(layout, QPointF(area.left(), top), area.width()) + gap;
        top += greatEight(layout.greatEight, QPointF(area.left(), top), area.width()) + gap;
        top += characterAndValueRow(layout, QPointF(area.left(), top), area.width()) + gap;
        // The spacer, at nothing here, and its gap to the footer.
        const qreal footerHeight = footer(layout.footer, QPointF(area.left(), area.bottom()), area.width());
        // The footer is placed against the area's bottom, not at `top`; only its height and the
        // spacer's second gap count toward contentHeight, which layoutPoster compares with the
        // height available.
        top += gap + footerHeight;
        layout.contentHeight = top - area.top();
        return layout;
    }

private:
    FittedText fit(const QString& text, const TextStyle& style, qreal width, int maxLines = 1,
                   qreal minimumScale = 1) const
    {
        return fitText(text, style, width, m_device, maxLines, minimumScale);
    }

    // Pills are measured first because the brand titles get whatever width they leave. Each pill
    // text is fitted to a quarter of the row, and heroWidth sums the four padded pill widths plus
    // the three gaps between them.
    qreal header(PosterLayout::Header& header, const QPointF& topLeft, qreal width) const
    {
        std::array<FittedText, 4> pillTexts;
        qreal heroWidth = kPillSpacing * qreal(pillTexts.size() - 1);
        qreal pillHeight = 0;
        for (size_t i = 0; i < pillTexts.size(); ++i) {
            const PosterPill& pill = m_content.pills[i];
            pillTexts[i] = fit(pill.text, {13, QFont::Black, pill.color}, width / qreal(pillTexts.size()));
            heroWidth += pillTexts[i].size.width() + 2 * kPillPadding.width();
            pillHeight = std::max(pillHeight, pillTexts[i].size.height() + 2 * kPillPadding.height());
        }

        // Two default spacings and a spacer length are held back between the titles and the pills;
        // when drawn, the icon takes its size plus kHeaderBrandSpacing from what remains.
        const qreal brandWidth = width - heroWidth - 2 * defaultSpacing - defaultSpacerLength;
        const qreal iconWidth = m_withIcon ? PosterLayout::iconSize + kHeaderBrandSpacing : 0;
        FittedText title = fit(QStringLiteral("MY GAME COLLECTION"), {26, QFont::Black, white}, brandWidth - iconWidth);
        FittedText subtitle =
            fit(QStringLiteral("INFOGRAPHIC & LIBRARY STATS"), {11, QFont::Bold, gray}, brandWidth - iconWidth);
        const qreal titlesHeight = title.size.height() + kTitleSpacing + subtitle.size.height();
        // The row is as tall as its tallest part, icon, stacked titles or tallest pill, and each
        // part is centred in it.
        const qreal height =
            std::max({m_withIcon ? PosterLayout::iconSize : 0, titlesHeight, pillHeight});

        header.row = QRectF(topLeft, QSizeF(width, height));
        qreal x = topLeft.x();
        if (m_withIcon) {
            header.icon = QRectF(x, centredTop(topLeft.y(), height, PosterLayout::iconSize), PosterLayout::iconSize,
                                 PosterLayout::iconSize);
            x += iconWidth;
        }
        const qreal titlesTop = centredTop(topLeft.y(), height, titlesHeight);
        header.title = placedAt(std::move(title), QPointF(x, titlesTop));
        header.subtitle = placedAt(std::move(subtitle), QPointF(x, header.title.frame.bottom() + kTitleSpacing));

        // The pills are right-aligned: they start heroWidth before the row's right edge and
        // advance by each padded width plus kPillSpacing, so the last one ends on the edge.
        x = header.row.right() - heroWidth;
        for (size_t i = 0; i < pillTexts.size(); ++i) {
            const QSizeF size = pillTexts[i].size + 2 * kPillPadding;
            header.pills[i] = QRectF(QPointF(x, centredTop(topLeft.y(), height, size.height())), size);
            header.pillTexts[i] = placedAt(std::move(pillTexts[i]), header.pills[i].topLeft()
                                                                        + QPointF(kPillPadding.width(), kPillPadding.height()));
            x += size.width() + kPillSpacing;
        }
        return height;
    }

    qreal middleRow(PosterLayout& layout, const QPointF& topLeft, qreal width) const
    {
        // Both columns get an equal share; each is laid out on its own and the row takes the
        // taller height, leaving the shorter column at the top.
        const qreal columnWidth = shareOf(width, 2, kColumnGap);
        const qreal left = leftColumn(layout, topLeft, columnWidth);
        const QPointF rightTopLeft(topLeft.x() + columnWidth + kColumnGap, topLeft.y());
        const qreal right = rightColumn(layout, rightTopLeft, columnWidth);
        layout.leftColumn = QRectF(topLeft, QSizeF(columnWidth, left));
        layout.rightColumn = QRectF(rightTopLeft, QSizeF(columnWidth, right));
        layout.middleRow = QRectF(topLeft, QSizeF(width, std::max(left, right)));
        return layout.middleRow.height();
    }

    // Cards of one height function side by side, each centred in the row.
    template <size_t N, class Card>
    qreal cardRow(std::array<QRectF, N>& frames, const std::array<Card, N>& cards, const QPointF& topLeft, qreal width,
                  qreal spacing) const
    {
        // `Card` needs a height(device, width) method. Every card gets the same width, the row is
        // as tall as the tallest card and each shorter card is centred in it; e.g. heights 80 and
        // 60 put the second card 10 below the row's top.
        const qreal cardWidth = shareOf(width, qsizetype(N), spacing);
        std::array<qreal, N> heights{};
        for (size_t i = 0; i < N; ++i)
            heights[i] = cards[i].height(m_device, cardWidth);
        const qreal height = *std::max_element(heights.begin(), heights.end());
        for (size_t i = 0; i < N; ++i)
            frames[i] = QRectF(topLeft.x() + qreal(i) * (cardWidth + spacing), centredTop(topLeft.y(), height, heights[i]),
                               cardWidth, heights[i]);
        return height;
    }

    qreal leftColumn(PosterLayout& layout, const QPointF& topLeft, qreal width) const
    {
        qreal y = topLeft.y();
        y += cardRow(layout.statCards, m_content.statCards, QPointF(topLeft.x(), y), width, kStatCardSpacing)
           + kColumnSpacing;
        y += cardRow(layout.highlightCards, m_content.highlightCards, QPointF(topLeft.x(), y), width, kCardRowSpacing)
           + kColumnSpacing;

        // The two ranking cards share the column: each is laid out at `y`, then moved down by half
        // of what it falls short of the taller, so both are centred in the taller one's height.
        const qreal cardWidth = shareOf(width, 2, kCardRowSpacing);
        auto& [genres, platforms] = layout.rankingCards;
        genres = rankingCard(QStringLiteral("TOP GENRES"), m_content.topGenres, true, QPointF(topLeft.x(), y), cardWidth);
        platforms = rankingCard(QStringLiteral("TOP PLATFORMS"), m_content.topPlatforms, false,
                                QPointF(topLeft.x() + cardWidth + kCardRowSpacing, y), cardWidth);
        const qreal rankingHeight = std::max(genres.card.height(), platforms.card.height());
        for (PosterLayout::RankingCard* card : {&genres, &platforms})
            moveCardDown(*card, centredTop(y, rankingHeight, card->card.height()) - y);
        y += rankingHeight + kColumnSpacing;

        // The chart takes the column's full width and the height the card asks for at that width;
        // the column ends at the chart's bottom.
        const GenerationsChartCard chart{m_content.generationBreakdown};
        layout.chartCard = QRectF(topLeft.x(), y, width, chart.height(m_device, width));
        return layout.chartCard.bottom() - topLeft.y();
    }

    // Shifts every frame a RankingCard holds by `dy`; a frame added to RankingCard or RankingRow
    // must be shifted here too, or it stays behind when the card is centred.
    static void moveCardDown(PosterLayout::RankingCard& card, qreal dy)
    {
        const QPointF offset(0, dy);
        card.card.translate(offset);
        card.heading.frame.translate(offset);
        for (PosterLayout::RankingRow& row : card.rows) {
            if (row.position)
                row.position->frame.translate(offset);
            row.name.frame.translate(offset);
            row.barSpace.translate(offset);
            row.bar.translate(offset);
            row.count.frame.translate(offset);
        }
    }

    // Stacks a heading and one row per entry inside kRankingPadding; with no entries the card is
    // only the heading and its padding. `numbered` adds a "#n" position column and selects the
    // narrower name width.
    PosterLayout::RankingCard rankingCard(const QString& heading, const QList<StatCount>& entries, bool numbered,
                                          const QPointF& topLeft, qreal width) const
    {
        const qreal inner = width - 2 * kRankingPadding;
        const qreal left = topLeft.x() + kRankingPadding;
        PosterLayout::RankingCard card;
        qreal y = topLeft.y() + kRankingPadding;
        card.heading = placedAt(fit(heading, {11, QFont::ExtraBold, gray}, inner), QPointF(left, y));
        y = card.heading.frame.bottom();

        if (!entries.isEmpty()) {
            y += kRankingHeadingGap;
            // Bars are scaled against the first entry's count, so the first entry's bar fills its
            // whole bar space.
            const qint64 maxCount = entries.first().count;
            const qreal nameWidth = numbered ? kGenreNameWidth : kPlatformNameWidth;
            // A count wider than its column widens the column of every row, so no count is cut.
            QList<FittedText> counts;
            // Counts are fitted in a first pass, each to at most half the inner width, to find the
            // widest before any row is placed.
            qreal countWidth = kRankingCountWidth;
            for (const StatCount& entry : entries) {
                counts << fit(QString::number(entry.count), {9, QFont::Bold, gray}, inner / 2);
                countWidth = std::max(countWidth, counts.last().size.width());
            }
            for (qsizetype i = 0; i < entries.size(); ++i) {
                if (i > 0)
                    y += kRankingRowSpacing;
                PosterLayout::RankingRow& row = card.rows.emplace_back();
                std::optional<FittedText> position;
                if (numbered)
                    position = fit(QStringLiteral("#%1").arg(i + 1), {9, QFont::Bold, gray}, kRankingPositionWidth);
                FittedText name = fit(entries[i].name, {9.5, QFont::Bold, white}, nameWidth);
                // A row is as tall as its tallest piece and never lower than the bar; every piece
                // is centred in that height.
                const qreal height = std::max({PosterLayout::rankingBarHeight, name.size.height(),
                                               counts[i].size.height(), position ? position->size.height() : 0});
                qreal x = left;
                if (position) {
                    row.position = placedInRow(std::move(*position), x, y, height, kRankingPositionWidth, Qt::AlignHCenter);
                    x += kRankingPositionWidth + kRankingRowGap;
                }
                row.name = placedInRow(std::move(name), x, y, height, nameWidth);
                x += nameWidth + kRankingRowGap;
                // The count column ends at the inner right edge; the bar space is what lies
                // between the name and the count, less one gap, clamped at 0 for a narrow card.
                const qreal countLeft = left + inner - countWidth;
                const qreal barTop = centredTop(y, height, PosterLayout::rankingBarHeight);
                row.barSpace = QRectF(x, barTop, std::max<qreal>(0, countLeft - kRankingRowGap - x),
                                      PosterLayout::rankingBarHeight);
                // The bar starts at the space's left edge, as wide as rankingBarWidth gives for
                // this count against the first entry's.
                row.bar = QRectF(row.barSpace.topLeft(),
                                 QSizeF(rankingBarWidth(row.barSpace.width(), entries[i].count, maxCount),
                                        PosterLayout::rankingBarHeight));
                row.count = placedInRow(std::move(counts[i]), countLeft, y, height, countWidth, Qt::AlignRight);
                y += height;
            }
        }
        card.card = QRectF(topLeft, QSizeF(width, y + kRankingPadding - topLeft.y()));
        return card;
    }

    // A panel's heading, at the top of its content.
    PlacedText panelHeading(const PanelBox& panel, const QString& text) const
    {
        // Fitted to the panel's inner width in the shared heading style, at the padded top-left of
        // the content.
        return placedAt(fit(text, kPanelHeadingStyle, panel.inner()), QPointF(panel.left(), panel.contentTop()));
    }

    qreal rightColumn(PosterLayout& layout, const QPointF& topLeft, qreal width) const
    {
        // The facts card starts kColumnSpacing below the status card; the column's height is both
        // cards plus that gap.
        const qreal status = statusCard(layout.status, topLeft, width);
        const qreal facts = factsCard(layout.facts, QPointF(topLeft.x(), topLeft.y() + status + kColumnSpacing), width);
        return status + kColumnSpacing + facts;
    }

    qreal statusCard(PosterLayout::StatusCard& status, const QPointF& topLeft, qreal width) const
    {
        // One stack per column side by side, each a count over a bar over a name; with no columns
        // the card holds only its heading.
        const PanelBox panel{topLeft, width};
        const qreal inner = panel.inner();
        status.heading = panelHeading(panel, QStringLiteral("COLLECTION STATUS"));
        qreal y = status.heading.frame.bottom();

        const QList<PosterColumnStatus>& columns = m_content.columns;
        if (!columns.isEmpty()) {
            y += kPanelHeadingGap;
            // The largest count gets the full bar height; when every count is 0, statusBarHeight
            // treats the largest as 1 and each bar gets the minimum.
            qint64 largest = 0;
            for (const PosterColumnStatus& column : columns)
                largest = std::max(largest, column.count);
            const qreal share = shareOf(inner, columns.size(), kStatusBarSpacing);
            struct Stack
            {
                FittedText count;
                FittedText name;
                qreal barHeight = 0;
                qreal height() const
                {
                    return count.size.height() + kStatusStackSpacing + barHeight + kStatusStackSpacing
                         + name.size.height();
                }
            };
            QList<Stack> stacks;
            // Stacks differ in height through their bars and their texts, so the row takes the
            // tallest and the others are aligned to its bottom.
            qreal rowHeight = 0;
            for (const PosterColumnStatus& column : columns) {
                stacks.append({fit(QString::number(column.count), {11, QFont::Bold, white}, share),
                               fit(column.name, {10, QFont::Bold, gray}, share),
                               statusBarHeight(column.count, largest)});
                rowHeight = std::max(rowHeight, stacks.last().height());
            }
            // The stacks stand on the row's bottom edge.
            for (qsizetype i = 0; i < stacks.size(); ++i) {
                Stack& stack = stacks[i];
                const qreal x = panel.left() + qreal(i) * (share + kStatusBarSpacing);
                // E.g. a stack 100 tall in a row 140 tall starts 40 below `y`, so every name ends
                // on the row's bottom edge.
                const qreal stackTop = y + rowHeight - stack.height();
                PosterLayout::StatusBar& bar = status.bars.emplace_back();
                bar.count = placedIn(std::move(stack.count), QPointF(x, stackTop), share, Qt::AlignHCenter);
                bar.bar = QRectF(x, bar.count.frame.bottom() + kStatusStackSpacing, share, stack.barHeight);
                bar.name = placedIn(std::move(stack.name), QPointF(x, bar.bar.bottom() + kStatusStackSpacing), share,
                                    Qt::AlignHCenter);
            }
            y += rowHeight;
        }
        status.card = panel.card(y);
        return status.card.height();
    }

    qreal factsCard(PosterLayout::FactsCard& facts, const QPointF& topLeft, qreal width) const
    {
        // Uses kFactsTopPadding above its content. The heading sits beside a square icon, and six
        // tiles follow in three rows of two.
        const PanelBox panel{topLeft, width, kFactsTopPadding};
        const qreal inner = panel.inner();
        const qreal left = panel.left();
        qreal y = panel.contentTop();
        // The heading's width leaves room for the icon, two default spacings and a spacer length.
        FittedText heading = fit(QStringLiteral("BRINDLE BACKLOG STATS"), kPanelHeadingStyle,
                                 inner - kFactsIconSize - 2 * defaultSpacing - defaultSpacerLength);
        const qreal headerHeight = std::max(kFactsIconSize, heading.size.height());
        facts.icon = QRectF(left, centredTop(y, headerHeight, kFactsIconSize), kFactsIconSize, kFactsIconSize);
        facts.heading = placedInRow(std::move(heading), facts.icon.right() + defaultSpacing, y, headerHeight);
        y += headerHeight + kPanelHeadingGap;

        // Tiles 2·row and 2·row + 1 make up each row, laid out with cardRow so the shorter tile of
        // a pair is centred against the taller.
        for (size_t row = 0; row < 3; ++row) {
            if (row > 0)
                y += kTileSpacing;
            std::array<QRectF, 2> frames;
            // The pair is copied into an array because cardRow takes its cards as a std::array.
            const std::array<BrindleFactTile, 2> pair{m_content.factTiles[2 * row], m_content.factTiles[2 * row + 1]};
            y += cardRow(frames, pair, QPointF(left, y), inner, kTileSpacing);
            facts.tiles[2 * row] = frames[0];
            facts.tiles[2 * row + 1] = frames[1];
        }
        facts.card = panel.card(y);
        return facts.card.height();
    }

    qreal greatEight(PosterLayout::GreatEight& section, const QPointF& topLeft, qreal width) const
    {
        // One card per game in a single row with the width shared evenly; with no games the panel
        // is only its heading.
        const PanelBox panel{topLeft, width};
        section.heading = panelHeading(panel, QStringLiteral("THE GREAT EIGHT"));
        qreal y = section.heading.frame.bottom();

        const QList<GreatEightGame>& games = m_content.greatEight;
        if (!games.isEmpty()) {
            y += kPanelHeadingGap;
            const qreal cardWidth = shareOf(panel.inner(), games.size(), kCardRowSpacing);
            qreal rowHeight = 0;
            for (qsizetype i = 0; i < games.size(); ++i) {
                const QPointF cardTopLeft(panel.left() + qreal(i) * (cardWidth + kCardRowSpacing), y);
                section.cards << greatEightCard(games[i], cardTopLeft, cardWidth);
                // The cards stay top-aligned; only the row's height follows the tallest card.
                rowHeight = std::max(rowHeight, section.cards.last().card.height());
            }
            y += rowHeight;
        }
        section.panel = panel.card(y);
        return section.panel.height();
    }

    PosterLayout::GreatEightCard greatEightCard(const GreatEightGame& game, const QPointF& topLeft, qreal width) const
    {
        const QSizeF coverSize = PosterContent::greatEightCoverSize;
        // The cover, the texts and the spacer after them, 12 apart, inside 10 of padding.
        const qreal textWidth = std::max<qreal>(
            0, width - 2 * kGreatEightCardPadding - coverSize.width() - 2 * kGreatEightCardSpacing);
        const qreal symbolWidth = kGreatEightSymbolSize + kGreatEightSymbolGap;
        // The title may wrap to two lines and shrink to 80% to fit; rating and hours stay on one
        // line each.
        FittedText title = fit(game.title, {12, QFont::Bold, white}, textWidth, 2, 0.8);
        FittedText rating = fit(game.ratingText(), {9, QFont::Bold, white}, textWidth - symbolWidth);
        std::optional<FittedText> hours;
        // Hours are fitted only when the game has them, into what the star, the rating, the detail
        // gap and the clock leave of the text width.
        if (game.hours)
            hours = fit(game.hoursText(), {9, QFont::Normal, gray},
                        textWidth - symbolWidth - rating.size.width() - kGreatEightDetailSpacing - symbolWidth);
        const qreal detailsHeight = std::max({kGreatEightSymbolSize, rating.size.height(), hours ? hours->size.height() : 0});
        const qreal textHeight = title.size.height() + kGreatEightTextSpacing + detailsHeight;
        // The cover and the text block are each centred in the taller of the two, inside
        // kGreatEightCardPadding.
        const qreal innerHeight = std::max(coverSize.height(), textHeight);

        PosterLayout::GreatEightCard card;
        card.card = QRectF(topLeft, QSizeF(width, innerHeight + 2 * kGreatEightCardPadding));
        const qreal innerTop = topLeft.y() + kGreatEightCardPadding;
        card.cover = QRectF(QPointF(topLeft.x() + kGreatEightCardPadding, centredTop(innerTop, innerHeight, coverSize.height())),
                            coverSize);
        const qreal textLeft = card.cover.right() + kGreatEightCardSpacing;
        card.title = placedAt(std::move(title), QPointF(textLeft, centredTop(innerTop, innerHeight, textHeight)));

        const qreal detailsTop = card.title.frame.bottom() + kGreatEightTextSpacing;
        // A square symbol at `x`, centred vertically in the details line.
        const auto symbolAt = [&](qreal x) {
            return QRectF(x, centredTop(detailsTop, detailsHeight, kGreatEightSymbolSize), kGreatEightSymbolSize,
                          kGreatEightSymbolSize);
        };
        card.star = symbolAt(textLeft);
        card.rating = placedInRow(std::move(rating), card.star.right() + kGreatEightSymbolGap, detailsTop, detailsHeight);
        // Without hours, the clock and the hours text are left unset.
        if (hours) {
            card.clock = symbolAt(card.rating.frame.right() + kGreatEightDetailSpacing);
            card.hours = placedInRow(std::move(*hours), card.clock->right() + kGreatEightSymbolGap, detailsTop, detailsHeight);
        }
        return card;
    }

    qreal characterAndValueRow(PosterLayout& layout, const QPointF& topLeft, qreal width) const
    {
        // Without a profile the character card is left out, its height counts as 0 and the value
        // column takes the row's full width.
        const bool withCharacter = m_content.profile.has_value();
        const qreal share = withCharacter ? shareOf(width, 2, kLowerRowSpacing) : width;
        const qreal characterHeight =
            withCharacter ? characterCard(layout, topLeft, share) : 0;
        const QPointF valueTopLeft(topLeft.x() + (withCharacter ? share + kLowerRowSpacing : 0), topLeft.y());
        const qreal valueHeight = valueColumn(layout, valueTopLeft, share);
        const qreal height = std::max(characterHeight, valueHeight);
        layout.characterAndValueRow = QRectF(topLeft, QSizeF(width, height));

        // Both stand centred in the row.
        if (layout.character)
            moveCharacterDown(*layout.character, centredTop(topLeft.y(), height, characterHeight) - topLeft.y());
        // Both parts were laid out from the row's top; each is now moved down so it is centred in
        // the taller. The character card is moved only when it was made.
        moveValueColumnDown(layout, centredTop(topLeft.y(), height, valueHeight) - topLeft.y());
        return height;
    }

    qreal characterCard(PosterLayout& layout, const QPointF& topLeft, qreal width) const
    {
        // Called only when a profile exists, which characterAndValueRow checks first.
        const ArchetypeProfile& profile = *m_content.profile;
        const qreal radar = PosterLayout::radarSize;
        // The radar, the texts and the spacer after them, 20 apart, inside 16 of padding.
        const qreal textWidth = std::max<qreal>(0, width - 2 * kCharacterPadding - radar - 2 * kCharacterSpacing);
        FittedText level = fit(QStringLiteral("LEVEL 20 ") + profile.dndClass.toUpper(), {10, QFont::Black, accent},
                               textWidth);
        FittedText classTitle = fit(profile.classTitle, {18, QFont::ExtraBold, white}, textWidth, 2);
        FittedText description = fit(profile.description, {9, QFont::Normal, gray}, textWidth, 2);
        const qreal textHeight = level.size.height() + kCharacterTextSpacing + classTitle.size.height()
                               + kCharacterTextSpacing + description.size.height();
        // The card fits the taller of radar and texts plus padding but never exceeds
        // kLowerCardMaxHeight; radar and texts are centred in the height that results.
        const qreal height =
            std::min(kLowerCardMaxHeight, std::max(radar, textHeight) + 2 * kCharacterPadding);

        PosterLayout::CharacterCard card;
        card.card = QRectF(topLeft, QSizeF(width, height));
        // The radar keeps its size: in a card held to 150 it reaches a point into the padding.
        card.radar = QRectF(QPointF(topLeft.x() + kCharacterPadding, centredTop(topLeft.y(), height, radar)),
                            QSizeF(radar, radar));
        const qreal textLeft = card.radar.right() + kCharacterSpacing;
        card.level = placedAt(std::move(level), QPointF(textLeft, centredTop(topLeft.y(), height, textHeight)));
        card.classTitle = placedAt(std::move(classTitle), QPointF(textLeft, card.level.frame.bottom() + kCharacterTextSpacing));
        card.description =
            placedAt(std::move(description), QPointF(textLeft, card.classTitle.frame.bottom() + kCharacterTextSpacing));
        layout.character = std::move(card);
        return height;
    }

    qreal valueColumn(PosterLayout& layout, const QPointF& topLeft, qreal width) const
    {
        // Two value cards side by side, each a heading over a large amount, then a right-aligned
        // footnote under the taller card.
        const qreal cardWidth = shareOf(width, 2, kValueCardSpacing);
        const qreal inner = std::max<qreal>(0, cardWidth - 2 * kValueCardPadding);
        const std::array<std::pair<const char*, const QString*>, 2> cards{{
            {"TOTAL COLLECTION VALUE", &m_content.totalValueText},
            {"BACKLOG VALUE AT RISK", &m_content.backlogValueText},
        }};
        const std::array<QColor, 2> amountColors{green, red};
        for (size_t i = 0; i < cards.size(); ++i) {
            PosterLayout::ValueCard& card = layout.valueCards[i];
            const QPointF cardTopLeft(topLeft.x() + qreal(i) * (cardWidth + kValueCardSpacing), topLeft.y());
            const QPointF textTopLeft = cardTopLeft + QPointF(kValueCardPadding, kValueCardPadding);
            card.title = placedAt(fit(QString::fromLatin1(cards[i].first), kPanelHeadingStyle, inner), textTopLeft);
            // The amount starts at 56 points and may shrink to half that size to fit one line of
            // the card's inner width.
            card.amount = placedAt(fit(*cards[i].second, {56, QFont::Black, amountColors[i]}, inner, 1, 0.5),
                                   QPointF(textTopLeft.x(), card.title.frame.bottom() + kValueTextSpacing));
            // Content at the top, the spacer below it: the card takes its full height.
            const qreal needed = card.amount.frame.bottom() + kValueCardPadding - cardTopLeft.y();
            // A card is never lower than kLowerCardMaxHeight; a taller heading and amount make it
            // taller, and the two cards can end up with different heights.
            card.card = QRectF(cardTopLeft, QSizeF(cardWidth, std::max(kLowerCardMaxHeight, needed)));
        }
        const qreal cardsHeight = std::max(layout.valueCards[0].card.height(), layout.valueCards[1].card.height());
        FittedText footnote = fit(QStringLiteral("*USES YOUR ENTERED PRICE WHEN SET, ELSE EST. MSRP"),
                                  {9, QFont::Bold, withOpacity(gray, 0.5)}, width - kFootnoteTrailingPadding);
        layout.footnote = placedIn(std::move(footnote), QPointF(topLeft.x(), topLeft.y() + cardsHeight + kValueColumnSpacing),
                                   width - kFootnoteTrailingPadding, Qt::AlignRight);
        // The column ends at the footnote's bottom; this is the height characterAndValueRow
        // centres and moveValueColumnDown shifts.
        layout.valueColumn = QRectF(topLeft, QSizeF(width, layout.footnote.frame.bottom() - topLeft.y()));
        return layout.valueColumn.height();
    }

    // Shifts the card, its radar and its three texts by `dy`; a new frame in CharacterCard needs
    // adding here too.
    static void moveCharacterDown(PosterLayout::CharacterCard& card, qreal dy)
    {
        const QPointF offset(0, dy);
        card.card.translate(offset);
        card.radar.translate(offset);
        for (PlacedText* text : {&card.level, &card.classTitle, &card.description})
            text->frame.translate(offset);
    }

    // Shifts the column, both cards with their texts and the footnote by `dy`; a new frame in the
    // value column needs adding here too.
    static void moveValueColumnDown(PosterLayout& layout, qreal dy)
    {
        const QPointF offset(0, dy);
        layout.valueColumn.translate(offset);
        for (PosterLayout::ValueCard& card : layout.valueCards) {
            card.card.translate(offset);
            card.title.frame.translate(offset);
            card.amount.frame.translate(offset);
        }
        layout.footnote.frame.translate(offset);
    }

    // The footer stands on `bottomLeft`; returns its height.
    qreal footer(PosterLayout::Footer& footer, const QPointF& bottomLeft, qreal width) const
    {
        // Credit and date each get half the width left after two default spacings and a spacer
        // length; the row is as tall as the taller text.
        const TextStyle style{10, QFont::Medium, withOpacity(gray, 0.5)};
        const qreal half = (width - defaultSpacing * 2 - defaultSpacerLength) / 2;
        FittedText credit = fit(QStringLiteral("Generated with Brindlemoor Game Tracker"), style, half);
        FittedText date = fit(m_content.dateText, style, half);
        const qreal height = std::max(credit.size.height(), date.size.height());
        // The row is built upward from `bottomLeft`, so its bottom lies on the content area's
        // bottom edge.
        footer.row = QRectF(bottomLeft.x(), bottomLeft.y() - height, width, height);
        footer.credit = placedInRow(std::move(credit), footer.row.left(), footer.row.top(), height);
        const qreal dateWidth = date.size.width();
        // The date is right-aligned by starting its own-width frame one text width before the
        // row's right edge.
        footer.date = placedInRow(std::move(date), footer.row.right() - dateWidth, footer.row.top(), height);
        return height;
    }

    // Borrowed, not owned: every build call reads the content again.
    const PosterContent& m_content;
    const QPaintDevice* m_device;
    bool m_withIcon;
};

} // namespace

QTransform PosterLayout::toPoster() const
{
    // Scales around the content area's top-left corner at (margin, margin): that point stays put,
    // and a point 100 further right maps to margin + 100 · scale.
    return QTransform::fromTranslate(margin, margin).scale(scale, scale).translate(-margin, -margin);
}

PosterLayout layoutPoster(const PosterContent& content, const QPaintDevice* device, bool withIcon)
{
    const PosterLayoutBuilder builder(content, device, withIcon);
    // The height the content may take on the poster once the top and bottom margins are removed.
    const qreal available = PosterLayout::posterSize.height() - 2 * PosterLayout::margin;
    // A first build at scale 1; while it overflows, the loop below rebuilds with available /
    // contentHeight, e.g. 1250 points of rows against 1000 available gives 0.8, and the min keeps
    // the scale from ever growing. At most four further builds are made.
    PosterLayout layout = builder.build(1);
    // Too tall: laid out again in an area as much larger as the rows are too tall, and
    // drawn smaller by as much. A wider area only gives the texts more room, so this
    // settles at once; a few more rounds guard against rounding.
    for (int round = 0; round < 4 && layout.contentHeight * layout.scale > available + 0.01; ++round)
        layout = builder.build(std::min(layout.scale, available / layout.contentHeight));
    return layout;
}

qreal rankingBarWidth(qreal spaceWidth, qint64 count, qint64 maxCount)
{
    // Proportional to count against maxCount with a floor of 6 points: e.g. a space of 200, count
    // 3 and max 12 give 50, and count 0 gives 6. A maxCount below 1 counts as 1.
    return std::max(spaceWidth * double(count) / double(std::max<qint64>(maxCount, 1)), 6.0);
}

qreal statusBarHeight(qint64 count, qint64 largest)
{
    // 105 points for the largest count, scaled down linearly with a floor of 12: e.g. 30 of 60
    // gives 52.5, and 1 of 60 gives 12 rather than 1.75. A largest count below 1 counts as 1.
    return std::max(105 * double(count) / double(std::max<qint64>(largest, 1)), 12.0);
}

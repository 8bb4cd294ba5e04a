/*
 * Checks layoutPoster's geometry: every placed rectangle stays inside its parent and apart from
 * its siblings, the rows stack in order, and bars, cards and header parts have the expected sizes
 * and shares. Content comes from the fixtures through makePosterContent with a fixed date and US
 * English, and is laid out against a 1×1 image of pixel ratio 2. posterBoxes turns a PosterLayout
 * into a tree of named rectangles, which expectNothingClippedOrOverlapping walks recursively. The
 * main test also paints each board with renderPoster, leaving one cover in four empty, and saves
 * the image with saveGrab.
 */
#include "exports/export_snapshot.h"
#include "exports/poster_content.h"
#include "exports/poster_layout.h"
#include "exports/poster_painter.h"
#include "exports/poster_statistics.h"
#include "store/model_context.h"
#include "support/sample_library.h"
#include "support/saved_grab.h"
#include "support/temp_dir.h"

#include "poster_fixtures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>

namespace {


// A fixed date and locale keep the texts, and so the widths they need, the same on every run.
PosterContent contentOf(const ExportSnapshot& snapshot)
{
    return makePosterContent(snapshot, computePosterStatistics(snapshot), QDate(2026, 12, 13), usEnglish());
}

// A device measuring as the poster's image does.
const QImage& posterDevice()
{
    // Built once and shared. Its pixel ratio of 2 matches a 3840×2160 image laid out as 1920×1080
    // points.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDevicePixelRatio(2);
        return image;
    }();
    return device;
}

// withIcon chooses whether the header leaves room for its icon.
PosterLayout layoutOf(const PosterContent& content, bool withIcon = true)
{
    return layoutPoster(content, &posterDevice(), withIcon);
}

// A rectangle of the layout and the ones that must lie inside it, apart from each other.
struct Box
{
    std::string name;
    QRectF rect;
    QList<Box> children;
};

// A placed text is checked by its frame.
Box text(const char* name, const PlacedText& placed)
{
    return {name, placed.frame, {}};
}

// Builds the tree from the top down: header; middle row holding the left and right columns; great
// eight; character and value row; footer. Each rectangle is thus checked against the box that
// holds it.
Box posterBoxes(const PosterLayout& l)
{
    Box header{"header", l.header.row, {}};
    // The icon is optional and is checked only when placed.
    if (l.header.icon)
        header.children << Box{"icon", *l.header.icon, {}};
    header.children << text("title", l.header.title) << text("subtitle", l.header.subtitle);
    for (size_t i = 0; i < l.header.pills.size(); ++i)
        header.children << Box{"pill " + std::to_string(i), l.header.pills[i], {text("pill text", l.header.pillTexts[i])}};

    Box left{"left column", l.leftColumn, {}};
    for (const QRectF& card : l.statCards)
        left.children << Box{"stat card", card, {}};
    for (const QRectF& card : l.highlightCards)
        left.children << Box{"highlight card", card, {}};
    for (const PosterLayout::RankingCard& card : l.rankingCards) {
        Box ranking{"ranking card", card.card, {text("heading", card.heading)}};
        for (const PosterLayout::RankingRow& row : card.rows) {
            Box space{"bar space", row.barSpace, {Box{"bar", row.bar, {}}}};
            // A ranking row has no rectangle of its own. It is the union of its name, count and
            // bar space, grown by the position text when there is one, so rows are checked against
            // each other and against their card.
            Box rowBox{"ranking row", row.name.frame.united(row.count.frame).united(row.barSpace), {}};
            if (row.position) {
                rowBox.rect = rowBox.rect.united(row.position->frame);
                rowBox.children << text("position", *row.position);
            }
            rowBox.children << text("name", row.name) << space << text("count", row.count);
            ranking.children << rowBox;
        }
        left.children << ranking;
    }
    left.children << Box{"chart card", l.chartCard, {}};

    Box right{"right column", l.rightColumn, {}};
    Box status{"status card", l.status.card, {text("heading", l.status.heading)}};
    // Each status column is likewise the union of its count, bar and name.
    for (const PosterLayout::StatusBar& bar : l.status.bars)
        status.children << Box{"column", bar.count.frame.united(bar.bar).united(bar.name.frame),
                               {text("count", bar.count), Box{"bar", bar.bar, {}}, text("name", bar.name)}};
    Box facts{"facts card", l.facts.card, {Box{"icon", l.facts.icon, {}}, text("heading", l.facts.heading)}};
    for (const QRectF& tile : l.facts.tiles)
        facts.children << Box{"tile", tile, {}};
    right.children << status << facts;

    Box greatEight{"great eight", l.greatEight.panel, {text("heading", l.greatEight.heading)}};
    for (const PosterLayout::GreatEightCard& card : l.greatEight.cards) {
        Box cardBox{"great eight card", card.card,
                    {Box{"cover", card.cover, {}}, text("title", card.title), Box{"star", card.star, {}},
                     text("rating", card.rating)}};
        // Clock and hours are added together; hours is read whenever a clock is placed.
        if (card.clock)
            cardBox.children << Box{"clock", *card.clock, {}} << text("hours", *card.hours);
        greatEight.children << cardBox;
    }

    Box lower{"character and value row", l.characterAndValueRow, {}};
    if (l.character)
        lower.children << Box{"character card",
                              l.character->card,
                              {Box{"radar", l.character->radar, {}}, text("level", l.character->level),
                               text("class title", l.character->classTitle),
                               text("description", l.character->description)}};
    // The footnote sits in the value column beside the value cards and must not overlap them.
    Box values{"value column", l.valueColumn, {text("footnote", l.footnote)}};
    for (const PosterLayout::ValueCard& card : l.valueCards)
        values.children << Box{"value card", card.card, {text("title", card.title), text("amount", card.amount)}};
    lower.children << values;

    const Box footer{"footer", l.footer.row, {text("credit", l.footer.credit), text("date", l.footer.date)}};
    // The content area is the root and the five rows are its direct children, so no two rows may
    // overlap.
    return {"content area", l.contentArea,
            {header, Box{"middle row", l.middleRow, {left, right}}, greatEight, lower, footer}};
}

// Tolerance in points for floating-point rounding. A child may stick out, or two boxes share, up
// to 0.01 without failing.
constexpr qreal kSlack = 0.01;

bool contains(const QRectF& outer, const QRectF& inner)
{
    return inner.left() >= outer.left() - kSlack && inner.top() >= outer.top() - kSlack
        && inner.right() <= outer.right() + kSlack && inner.bottom() <= outer.bottom() + kSlack;
}

// Boxes that only touch along an edge have an intersection of zero width or height, so they do not
// count as overlapping.
bool overlap(const QRectF& a, const QRectF& b)
{
    const QRectF common = a.intersected(b);
    return common.width() > kSlack && common.height() > kSlack;
}

// Every box inside its parent and apart from its siblings.
void expectNothingClippedOrOverlapping(const Box& box, const std::string& where)
{
    // Each pair of siblings is compared once (j > i), and the path names both boxes on failure.
    for (qsizetype i = 0; i < box.children.size(); ++i) {
        const Box& child = box.children[i];
        const std::string path = where + " > " + child.name;
        EXPECT_TRUE(contains(box.rect, child.rect)) << path;
        for (qsizetype j = i + 1; j < box.children.size(); ++j)
            EXPECT_FALSE(overlap(child.rect, box.children[j].rect)) << path << " and " << box.children[j].name;
        expectNothingClippedOrOverlapping(child, path);
    }
}

// A 240×340 cover in the given hue, with a translucent white band across rows 120 to 209. hue %
// 360 keeps i × 47 in range once it passes 360.
QImage posterTestCover(int hue)
{
    QImage image(240, 340, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(hue % 360, 160, 200));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 120, 240, 90), QColor(255, 255, 255, 200));
    return image;
}

// Painted with covers (one in four missing) and kept to look at.
void savePoster(const QString& name, PosterContent content)
{
    QList<QImage> covers;
    // Every fourth request (i % 4 == 3) gets a null image, so posters with missing covers are
    // painted too.
    for (qsizetype i = 0; i < content.coverRequests(2).size(); ++i)
        covers << (i % 4 == 3 ? QImage() : posterTestCover(int(i) * 47));
    content.setCovers(covers);
    const QImage poster = renderPoster(content);
    EXPECT_EQ(poster.size(), QSize(3840, 2160));
    saveGrab(poster, name);
}

} // namespace

TEST(PosterLayout, EverythingFitsTheContentAreaWithNothingClippedOrOverlapping)
{
    TempDir dir;
    // The sample library is opened in its own temporary folder and must open before its columns
    // are snapshotted.
    const std::unique_ptr<ModelContext> sample = openSampleLibrary(dir.filePath(QStringLiteral("default.store")), 400);
    ASSERT_TRUE(sample);
    const struct
    {
        const char* name;
        ExportSnapshot snapshot;
    } boards[] = {
        {"poster-empty-board", emptyBoardSnapshot()},
        {"poster-small-library", smallPosterSnapshot()},
        {"poster-sample-library", takeExportSnapshot(sample->columns())},
        {"poster-1000-long-names", longNamesSnapshot()},
    };
    for (const auto& board : boards) {
        SCOPED_TRACE(board.name);
        const PosterContent content = contentOf(board.snapshot);
        const PosterLayout layout = layoutOf(content);
        // Drawn at its scale, the content area is the poster less its margin of 36.
        EXPECT_EQ(layout.toPoster().mapRect(layout.contentArea), QRectF(36, 36, 1848, 1008));
        // The laid-out content must fit the area's height, and the scale may drop for a large
        // board but must stay above 0.85.
        EXPECT_LE(layout.contentHeight, layout.contentArea.height() + kSlack);
        EXPECT_GT(layout.scale, 0.85);
        expectNothingClippedOrOverlapping(posterBoxes(layout), "content area");

        // The rows stand in order, the footer on the bottom edge.
        const QList<QRectF> rows{layout.header.row, layout.middleRow, layout.greatEight.panel,
                                 layout.characterAndValueRow, layout.footer.row};
        // Each row must start at least rowSpacing below the previous row's bottom, with kSlack
        // allowing for rounding.
        for (qsizetype i = 1; i < rows.size(); ++i)
            EXPECT_GE(rows[i].top() + kSlack, rows[i - 1].bottom() + PosterLayout::rowSpacing) << "row " << i;
        EXPECT_DOUBLE_EQ(layout.footer.row.bottom(), layout.contentArea.bottom());
        savePoster(QString::fromLatin1(board.name), content);
    }
}

TEST(PosterLayout, AnEmptyBoardDrawsAtFullSizeWithoutCharacterCard)
{
    const PosterLayout layout = layoutOf(contentOf(emptyBoardSnapshot()));
    // The empty board needs no shrinking, so scale is exactly 1.
    EXPECT_EQ(layout.scale, 1);
    EXPECT_FALSE(layout.character);
    // The value column takes the whole row; the cards share it.
    EXPECT_EQ(layout.valueColumn.left(), layout.contentArea.left());
    EXPECT_EQ(layout.valueColumn.width(), 1848);
    // 1848 less one gap of 16, halved, gives 916 for each value card.
    EXPECT_EQ(layout.valueCards[0].card.width(), (1848 - 16) / 2.0);
    EXPECT_TRUE(layout.greatEight.cards.isEmpty());
    for (const PosterLayout::RankingCard& card : layout.rankingCards)
        EXPECT_TRUE(card.rows.isEmpty());
    // Three empty columns: three bars at the least height.
    ASSERT_EQ(layout.status.bars.size(), 3);
    // 12 is the least bar height, which an empty column gets.
    for (const PosterLayout::StatusBar& bar : layout.status.bars)
        EXPECT_EQ(bar.bar.height(), 12);
}

TEST(PosterLayout, RankingBarsAreSharesOfTheFirstEntryAndNeverBelowSix)
{
    // A bar's width is the space scaled by its count over the first entry's count, with a floor of
    // 6. For example, 200 × 1 / 10 = 20, 200 × 1 / 100 = 2 is raised to 6, and 0 over 0 also gives
    // 6.
    EXPECT_EQ(rankingBarWidth(200, 10, 10), 200);
    EXPECT_EQ(rankingBarWidth(200, 5, 10), 100);
    EXPECT_EQ(rankingBarWidth(200, 1, 10), 20);
    EXPECT_EQ(rankingBarWidth(200, 1, 100), 6);
    EXPECT_EQ(rankingBarWidth(200, 0, 0), 6);

    PosterContent content = contentOf(emptyBoardSnapshot());
    content.topGenres = breakdownOf({{"Action", 10}, {"RPG", 5}, {"Puzzle", 1}});
    content.topPlatforms = breakdownOf({{"PC", 100}, {"Amiga", 1}});
    const PosterLayout layout = layoutOf(content);
    const auto& genres = layout.rankingCards[0].rows;
    ASSERT_EQ(genres.size(), 3);
    const qreal space = genres[0].barSpace.width();
    EXPECT_GT(space, 200);
    EXPECT_DOUBLE_EQ(genres[0].bar.width(), space);
    EXPECT_DOUBLE_EQ(genres[1].bar.width(), space / 2);
    EXPECT_DOUBLE_EQ(genres[2].bar.width(), space / 10);
    // Genre rows carry a position text such as "#1"; the platform card's first row has none.
    EXPECT_EQ(genres[0].position->text.lines, QStringList{"#1"});
    // Amiga's 1 against PC's 100 is 1% of the space, below the floor, so the bar is 6 wide.
    EXPECT_EQ(layout.rankingCards[1].rows[1].bar.width(), 6);
    EXPECT_FALSE(layout.rankingCards[1].rows[0].position);
    // Platform names get 10 points more than genre names.
    EXPECT_EQ(layout.rankingCards[1].rows[0].name.frame.width(), 80);
    EXPECT_EQ(genres[0].name.frame.width(), 70);
}

TEST(PosterLayout, StatusBarsAreSharesOf105AndNeverBelowTwelve)
{
    struct Case
    {
        qint64 fuller;
        qint64 other;
        qreal otherHeight;
    };
    // The fuller column's bar is 105 tall and the other's is 105 × other / fuller, at least 12. So
    // 10 and 5 give 52.5, 10 and 1 give 10.5, which is raised to 12, and 10 and 0 give 12.
    for (const Case& test : {Case{10, 1, 12}, Case{10, 5, 52.5}, Case{10, 0, 12}}) {
        PosterContent content = contentOf(emptyBoardSnapshot());
        // The columns are replaced directly with a name, colour and count each.
        content.columns = {{QStringLiteral("Backlog"), Qt::red, test.fuller}, {QStringLiteral("Done"), Qt::green, test.other}};
        const PosterLayout layout = layoutOf(content);
        ASSERT_EQ(layout.status.bars.size(), 2);
        EXPECT_EQ(layout.status.bars[0].bar.height(), 105);
        EXPECT_EQ(layout.status.bars[1].bar.height(), test.otherHeight) << test.other;
        // Bars and names stand on one line.
        EXPECT_EQ(layout.status.bars[0].bar.bottom(), layout.status.bars[1].bar.bottom());
        EXPECT_EQ(layout.status.bars[0].name.frame.bottom(), layout.status.bars[1].name.frame.bottom());
    }
    EXPECT_EQ(statusBarHeight(0, 0), 12);
}

TEST(PosterLayout, TheGreatEightShareTheRowEquallyAndShowHoursOnlyAboveZero)
{
    // rated(n) gives n games rated 100, 99 and so on. Game 0 has 12.9 hours, game 1 has 0, and the
    // rest have none.
    const auto rated = [](int count) {
        return SnapshotBuilder()
            .columnOf(ColumnCategory::Playing, count,
                      [](ExportGame& g, int i) {
                          g.myRating = 100 - i;
                          g.timeToBeat = i == 0 ? std::optional<double>(12.9) : (i == 1 ? std::optional<double>(0) : std::nullopt);
                      })
            .snapshot();
    };
    const PosterLayout one = layoutOf(contentOf(rated(1)));
    ASSERT_EQ(one.greatEight.cards.size(), 1);
    // A single card spans the inner width, which is 20 in from each side of the content area.
    EXPECT_EQ(one.greatEight.cards[0].card.width(), one.contentArea.width() - 40);
    EXPECT_EQ(one.greatEight.cards[0].hours->text.lines, QStringList{"12h"});

    // Nine games still give eight cards.
    const PosterLayout eight = layoutOf(contentOf(rated(9)));
    ASSERT_EQ(eight.greatEight.cards.size(), 8);
    const qreal inner = eight.contentArea.width() - 40;
    for (qsizetype i = 0; i < 8; ++i) {
        const QRectF& card = eight.greatEight.cards[i].card;
        // Eight cards share the inner width less seven gaps of 16. With an area 1848 wide that is
        // (1808 − 112) / 8 = 212 each, starting at 36 + 20.
        EXPECT_EQ(card.width(), (inner - 7 * 16) / 8);
        EXPECT_DOUBLE_EQ(card.left(), 36 + 20 + qreal(i) * (card.width() + 16));
        EXPECT_EQ(eight.greatEight.cards[i].cover.size(), QSizeF(45, 65));
    }
    EXPECT_TRUE(eight.greatEight.cards[0].hours);
    EXPECT_FALSE(eight.greatEight.cards[1].hours); // 0 hours
    EXPECT_FALSE(eight.greatEight.cards[2].hours); // no time
    // The third card is game 2, rated 100 − 2 = 98.
    EXPECT_EQ(eight.greatEight.cards[2].rating.text.lines, QStringList{"98"});
}

TEST(PosterLayout, TheCharacterCardHoldsTheRadarBesideTheValues)
{
    // The small library's rated games produce a character card, which the empty board lacks.
    const PosterLayout layout = layoutOf(contentOf(smallPosterSnapshot()));
    ASSERT_TRUE(layout.character);
    EXPECT_EQ(layout.character->radar.size(), QSizeF(120, 120));
    EXPECT_LE(layout.character->card.height(), 150);
    // The card and the value column split the width less a gap of 24.
    EXPECT_EQ(layout.character->card.width(), (layout.contentArea.width() - 24) / 2);
    EXPECT_EQ(layout.valueColumn.left(), layout.character->card.right() + 24);
    EXPECT_EQ(layout.valueCards[0].card.height(), 150);
    // The footnote ends 4 points before the column's trailing edge.
    EXPECT_DOUBLE_EQ(layout.footnote.frame.right(), layout.valueColumn.right() - 4);
    EXPECT_EQ(layout.footnote.alignment, Qt::AlignRight);
}

TEST(PosterLayout, WithoutTheIconTheTitlesStartAtTheLeadingEdge)
{
    const PosterContent content = contentOf(smallPosterSnapshot());
    const PosterLayout withIcon = layoutOf(content);
    ASSERT_TRUE(withIcon.header.icon);
    EXPECT_EQ(withIcon.header.icon->size(), QSizeF(48, 48));
    // With the icon, the title starts after the 48-point icon and a gap of 12: 36 + 48 + 12 = 96.
    EXPECT_EQ(withIcon.header.title.frame.left(), 36 + 48 + 12);
    const PosterLayout without = layoutOf(content, false);
    EXPECT_FALSE(without.header.icon);
    EXPECT_EQ(without.header.title.frame.left(), 36);
    // The hero figures end at the trailing edge.
    EXPECT_DOUBLE_EQ(withIcon.header.pills[3].right(), withIcon.contentArea.right());
}

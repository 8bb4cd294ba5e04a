/*
 * Checks the figures a catalog's closing page derives from a snapshot, how a game cell paints its
 * cover and stats, and where the cover page's icon comes from. Snapshots come from
 * SnapshotBuilder, whose Fill callbacks set each game's rating and time. The figures are read back
 * from catalogInsights, while the cell and cover are painted into images whose pixels are then
 * sampled.
 */
#include "exports/catalog_cover_page.h"
#include "exports/catalog_game_cell.h"
#include "exports/catalog_insights_page.h"
#include "exports/export_snapshot.h"

#include "snapshot_fixture.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

using C = ColumnCategory;
using Fill = SnapshotBuilder::Fill;

// Left as nullopt, the game has no time at all, which the time-sink rules treat differently from
// an explicit 0.
Fill rated(qint64 rating, std::optional<double> hours = std::nullopt)
{
    return [=](ExportGame& g) {
        g.myRating = rating;
        g.timeToBeat = hours;
    };
}

QList<qreal> barHeights(const CatalogInsights& insights)
{
    QList<qreal> heights;
    for (const DistributionBar& bar : insights.bars)
        heights << bar.height;
    return heights;
}

// Whether any pixel of the area is close to the colour.
bool shows(const QImage& image, const QRectF& area, const QColor& color)
{
    // The bounds are truncated to ints, with right and bottom edges exclusive. A pixel matches
    // when its three channel differences add up to under 30, so a blended edge pixel near the
    // colour still counts.
    for (int y = int(area.top()); y < int(area.bottom()); ++y)
        for (int x = int(area.left()); x < int(area.right()); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green())
                    + std::abs(pixel.blue() - color.blue())
                < 30)
                return true;
        }
    return false;
}

} // namespace

TEST(CatalogInsights, FiguresOfTheLibrary)
{
    // Ratings of 0 stay out of the average: (80 + 95) / 2 gives 87.5 although four games are
    // counted. The time sink is Game 2 at 20.7 hours, shown truncated as 20.
    const ExportSnapshot snapshot = SnapshotBuilder()
                                        .column(C::Backlog, {rated(80, 10.5), rated(0, 20.7), rated(95)})
                                        .column(C::Finished, {rated(0, 12.9)})
                                        .snapshot();
    const CatalogInsights insights = catalogInsights(snapshot);
    EXPECT_EQ(insights.gameCount, 4);
    EXPECT_EQ(insights.totalHours, 44); // 10.5 + 20.7 + 12.9, truncated once
    EXPECT_EQ(insights.averageRatingText, "87.5");
    ASSERT_TRUE(insights.biggestTimeSink);
    EXPECT_EQ(insights.biggestTimeSink->gameTitle, "Game 2");
    EXPECT_EQ(insights.biggestTimeSink->detail, "20 hours to beat");
    ASSERT_TRUE(insights.topMasterpiece);
    EXPECT_EQ(insights.topMasterpiece->gameTitle, "Game 3");
    EXPECT_EQ(insights.topMasterpiece->detail, "Score: 95");
    ASSERT_EQ(insights.bars.size(), 2);
    EXPECT_EQ(insights.bars[1].name, "Column 2");
    EXPECT_EQ(insights.bars[1].count, 1);
    // Bars scale to the largest column, which gets 160: Column 1 holds 3 games and Column 2 one,
    // so 160 × 1 / 3.
    EXPECT_NEAR(insights.bars[1].height, 160.0 / 3, 1e-9);
}

TEST(CatalogInsights, FallbacksAndBars)
{
    const CatalogInsights none = catalogInsights(ExportSnapshot());
    EXPECT_EQ(none.gameCount, 0);
    EXPECT_EQ(none.totalHours, 0);
    EXPECT_EQ(none.averageRatingText, "N/A");
    EXPECT_FALSE(none.biggestTimeSink);
    EXPECT_FALSE(none.topMasterpiece);
    EXPECT_TRUE(none.bars.isEmpty());

    // No times at all, then a first game without one and zeros after it: no pick. An
    // explicit 0 first is one.
    const ExportSnapshot untimed = SnapshotBuilder().column(C::Backlog, {rated(0), rated(0, 0.0)}).snapshot();
    EXPECT_FALSE(catalogInsights(untimed).biggestTimeSink);
    const ExportSnapshot zero = SnapshotBuilder().column(C::Backlog, {rated(0, 0.0), rated(0)}).snapshot();
    ASSERT_TRUE(catalogInsights(zero).biggestTimeSink);
    EXPECT_EQ(catalogInsights(zero).biggestTimeSink->detail, "0 hours to beat");

    // Times beyond the integers stop at their end.
    const ExportSnapshot huge = SnapshotBuilder().column(C::Backlog, {rated(0, 1e300)}).snapshot();
    // 1e300 cannot fit a qint64, so the total saturates at its maximum.
    EXPECT_EQ(catalogInsights(huge).totalHours, std::numeric_limits<qint64>::max());

    SnapshotBuilder counted;
    for (const int count : {40, 10, 1, 0})
        counted.columnOf(C::Backlog, count, [](ExportGame&, int) {});
    // Counts 40, 10, 1 and 0 against the largest, 40, give 160 and 40; the 4 and the 0 are both
    // raised to the floor of 10.
    EXPECT_EQ(barHeights(catalogInsights(counted.snapshot())), (QList<qreal>{160, 40, 10, 10}));
    SnapshotBuilder empty;
    empty.column(C::Backlog).column(C::Wishlist);
    // With two empty columns there is no count to scale by, and both bars still get the floor of
    // 10.
    EXPECT_EQ(barHeights(catalogInsights(empty.snapshot())), (QList<qreal>{10, 10}));
}

TEST(CatalogGameCell, ShowsTheCoverOrThePlaceholderAndOnlyTheStatsItHas)
{
    QImage cover(CatalogGameCell::coverPixels, QImage::Format_RGB32);
    cover.fill(Qt::red);
    // The cover area is inset 10 pixels past the 12-pixel offset, so only pixels well inside the
    // cover are sampled.
    const QRectF frame(0, 0, 266, CatalogGameCell::height);
    const QRectF coverArea(12 + 10, 12 + 10, CatalogGameCell::coverSize.width() - 20,
                           CatalogGameCell::coverSize.height() - 20);
    const QRectF statsArea(101, 40, 153, 60);
    const QColor yellow(0xFF, 0xD6, 0x0A);

    const struct
    {
        qint64 rating;
        bool withCover;
        bool star;
    } cases[] = {{100, true, true}, {0, false, false}, {1, false, true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.rating);
        ExportGame game;
        game.title = QStringLiteral("A game");
        game.platforms = QStringLiteral("PC");
        game.myRating = test.rating;
        QImage image(frame.size().toSize(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        CatalogGameCell::paint(painter, frame, game, Qt::blue, test.withCover ? cover : QImage());
        painter.end();
        EXPECT_EQ(shows(image, coverArea, Qt::red), test.withCover);
        EXPECT_EQ(shows(image, statsArea, yellow), test.star);
    }
}

TEST(CatalogCover, TheIconComesFromOurDrawingElseTheWindowIcon)
{
    EXPECT_FALSE(loadAppIcon(64).isNull());
    const QIcon before = QGuiApplication::windowIcon();
    const QString missing = QStringLiteral(":/icons/NoSuchIcon.svg");
    QGuiApplication::setWindowIcon(QIcon());
    EXPECT_TRUE(loadAppIcon(64, missing).isNull());

    QPixmap window(64, 64);
    window.fill(Qt::green);
    QGuiApplication::setWindowIcon(QIcon(window));
    const QImage fallback = loadAppIcon(64, missing);
    // The window icon is put back before the ASSERT, which would otherwise return early and leave
    // the green icon for later tests.
    QGuiApplication::setWindowIcon(before);
    ASSERT_FALSE(fallback.isNull());
    // The missing path falls back to the window icon, drawn at the asked 64 pixels, so its middle
    // is the green fill.
    EXPECT_EQ(fallback.pixelColor(32, 32), QColor(Qt::green));

    // Without an icon the cover still paints, with the folder in its place.
    QImage page(612, 792, QImage::Format_RGB32);
    QPainter painter(&page);
    // Nothing is checked afterwards: the test passes as long as painting with a null icon
    // completes.
    paintCatalogCover(painter, 1, QImage());
}

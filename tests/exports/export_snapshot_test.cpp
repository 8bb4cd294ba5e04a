/*
 * Tests that takeExportSnapshot copies the given columns and their games into plain values, in the
 * order the columns are passed, and that computePosterStatistics reads only those values. Each
 * test builds a fresh library in a temporary folder, adds columns and games, takes a snapshot, and
 * then checks the snapshot or the statistics drawn from it.
 */
#include "exports/export_snapshot.h"
#include "exports/poster_statistics.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class ExportSnapshotTest : public ::testing::Test
{
protected:
    // The library is opened for each test inside that test's own temporary folder, so no test sees
    // another's columns or games.
    void SetUp() override { context = openLibrary(dir.filePath(QStringLiteral("default.store"))); }

    TempDir dir;
    std::unique_ptr<ModelContext> context;
};

} // namespace

TEST_F(ExportSnapshotTest, ColumnsKeepTheirOrderAndTheirGamesFollowEachOther)
{
    BoardColumn* done = addColumn(*context, QStringLiteral("Completed"), 0, ColumnCategory::Finished);
    BoardColumn* empty = addColumn(*context, QStringLiteral("Empty"), 1, ColumnCategory::Wishlist);
    BoardColumn* backlog = addColumn(*context, QStringLiteral("Backlog"), 2, ColumnCategory::Backlog);
    addGame(*context, backlog, QStringLiteral("B1"));
    addGame(*context, done, QStringLiteral("D1"));
    addGame(*context, backlog, QStringLiteral("B2"));
    done->setColorHex(QStringLiteral("#30D158"));

    // Passing the columns as backlog, empty, done gives them snapshot positions 0, 1, 2 whatever
    // their board indices 2, 1, 0. Each game's column field holds that snapshot position.
    const ExportSnapshot snapshot = takeExportSnapshot({backlog, empty, done});
    ASSERT_EQ(snapshot.columns.size(), 3);
    EXPECT_EQ(snapshot.columns[0].name, "Backlog");
    EXPECT_EQ(snapshot.columns[1].gameCount, 0);
    EXPECT_EQ(snapshot.columns[2].colorHex, "#30D158");
    EXPECT_EQ(snapshot.columns[2].category, ColumnCategory::Finished);
    QStringList titles;
    for (const ExportColumn& column : snapshot.columns)
        for (const ExportGame& game : snapshot.gamesOf(column))
            titles << QStringLiteral("%1:%2").arg(game.column).arg(game.title);
    // Games are grouped under their column in the passed order and keep their order of addition
    // within it. So B1 and B2 come before D1, although D1 was added between them.
    EXPECT_EQ(titles, (QStringList{"0:B1", "0:B2", "2:D1"}));
    EXPECT_EQ(snapshot.games[2].category, ColumnCategory::Finished);

    // The category counts, not the name: a "Completed" column still uncategorized is no
    // finished column.
    BoardColumn* named = addColumn(*context, QStringLiteral("Completed"), 3);
    addGame(*context, named, QStringLiteral("N1"));
    // There are four games in all (B1, B2, D1, N1), and only D1 sits in a Finished column, which
    // gives 1 of 4, or 25 percent.
    EXPECT_EQ(computePosterStatistics(takeExportSnapshot({backlog, empty, done, named})).completedPercent, 25);
}

TEST_F(ExportSnapshotTest, HoldsPlainValuesThatOutliveTheRecords)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"), 0, ColumnCategory::Backlog);
    Game* game = addGame(*context, column, QStringLiteral("Okami"));
    game->setVerticalCoverURL(QStringLiteral("file:///x/Media/A.png#custom"));
    game->setCoverURL(QStringLiteral("https://covers/1.jpg"));
    game->setReleaseDate(QDateTime(QDate(2006, 4, 20), QTime(12, 0)));
    game->setSortIndex(3);
    game->setPurchasePrice(0.0);
    Game* plain = addGame(*context, column, QStringLiteral("Plain"));
    plain->setVerticalCoverURL(QString());
    plain->setCoverURL(QStringLiteral("https://covers/2.jpg#custom"));
    plain->setReleaseDate(QDateTime(QDate(2010, 6, 1), QTime(12, 0)));

    // The snapshot is taken before the title change and the column's removal, so the checks below
    // read values as they were when it was taken.
    const ExportSnapshot snapshot = takeExportSnapshot({column});
    game->setTitle(QStringLiteral("Changed"));
    context->remove(column);
    endTurn();

    ASSERT_EQ(snapshot.games.size(), 2u);
    const ExportGame& okami = snapshot.games[0];
    EXPECT_EQ(okami.title, "Okami");
    // The vertical cover wins over the other one, and its "#custom" fragment is dropped from the
    // text.
    EXPECT_EQ(okami.coverText, "file:///x/Media/A.png");
    EXPECT_EQ(okami.sortIndex, 3);
    EXPECT_EQ(okami.releaseYear, 2006);
    EXPECT_EQ(okami.collectionValue, 0); // a price of 0 is a price
    EXPECT_EQ(snapshot.games[1].coverText, "https://covers/2.jpg"); // an empty vertical cover gives way
    EXPECT_EQ(snapshot.games[1].collectionValue, 60);                // the estimate for 2010
    // Both games sit in the Backlog column: 0 for Okami plus the estimated 60 for Plain gives 60.
    EXPECT_DOUBLE_EQ(computePosterStatistics(snapshot).backlogValueAtRisk, 60);
}

TEST_F(ExportSnapshotTest, TimesThatAreNotFiniteCountNowhere)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("Playing"), 0, ColumnCategory::Playing);
    const double times[] = {std::numeric_limits<double>::quiet_NaN(), 5, std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (const double hours : times)
        addGame(*context, column, QStringLiteral("%1h").arg(hours))->setTimeToBeat(hours);

    const ExportSnapshot snapshot = takeExportSnapshot({column});
    // NaN and positive infinity leave timeToBeat empty. The negative infinity at index 3 isn't
    // checked here, but it must add nothing for the total to come out at 5.
    EXPECT_FALSE(snapshot.games[0].timeToBeat);
    EXPECT_FALSE(snapshot.games[2].timeToBeat);
    const PosterStatistics stats = computePosterStatistics(snapshot);
    EXPECT_EQ(stats.totalHours, 5);
    // Only the 5-hour game is counted, so it is both the largest and the smallest, and both
    // statistics point at snapshot index 1.
    EXPECT_EQ(stats.biggestTimeSink, 1);
    EXPECT_EQ(stats.smallestGame, 1);
}

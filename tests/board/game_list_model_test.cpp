/*
 * Tests how GameListModel reports changes to its rows and how it loads covers. Covers load only
 * for visible rows, through its own BrindleImageCache, and each one passes from Empty, while
 * loading, to Success or Failure. The fixture shows four games of one column and marks rows
 * visible from 0, so asking for a row's cover starts its load. Tests watch dataChanged and
 * modelReset with signal spies and wait on the cover's phase.
 */
#include "board/game_list_model.h"
#include "support/hang_guard.h"
#include "support/library_fixture.h"
#include "support/solid_png.h"
#include "support/temp_dir.h"
#include "widgets/brindle_image_cache.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

using Phase = GameListModel::CoverPhase;

class GameList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The temp folder must be a local folder of the cache before covers written there can
        // load.
        cache.setLocalFolders({dir.path()});
        context = openLibrary(dir.filePath(QStringLiteral("default.store")));
        column = addColumn(*context, QStringLiteral("Backlog"));
        for (int i = 0; i < 4; ++i)
            games << addGame(*context, column, QStringLiteral("Game %1").arg(i), i);
        // Pending library work is flushed before the model takes the games.
        endTurn();
        model.setGames(games);
        // Only rows marked visible load covers.
        model.setVisibleRows(0, 3);
    }

    // Paints the row until its cover leaves the loading phase.
    Phase settledPhase(int row)
    {
        Phase phase = model.cover(row).phase;
        // The phase is stored inside the lambda, so the last value seen is returned; on time-out
        // the check fails and Empty comes back.
        EXPECT_TRUE(QTest::qWaitFor([&] { return (phase = model.cover(row).phase) != Phase::Empty; }, HangGuardMs));
        return phase;
    }

    TempDir dir;
    std::unique_ptr<ModelContext> context;
    BoardColumn* column = nullptr;
    QList<Game*> games;
    // The cache is declared before the model, so it is built first, before the model keeps a
    // reference to it.
    BrindleImageCache cache;
    GameListModel model{cache};
};

} // namespace

TEST_F(GameList, ResetsOnlyWhenTheOrderChanges)
{
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    // Same games in the same order: no reset, only one dataChanged running from row 0 to row 3.
    model.setGames(games); // same order: every row repaints in place
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changes[0][1].toModelIndex().row(), 3);

    QList<Game*> reversed(games.rbegin(), games.rend());
    // A new order resets the model, and games[0] moves from row 0 to row 3.
    model.setGames(reversed);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowOf(games[0]), 3);
    EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral("Game 3"));

    // An edited game repaints its own row only.
    changes.clear();
    // In the reversed list games[1] stands in row 2, and only that row is changed.
    model.refreshGames({games[1]});
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 2);
}

TEST_F(GameList, ACoverLoadsOnceAndItsRowRepaintsWhenItArrives)
{
    const QString url = dir.writeUrl(QStringLiteral("cover.png"), solidPng({8, 6}, Qt::blue));
    games[0]->setCoverURL(url);
    // Rows 0 and 2 share one URL.
    games[2]->setCoverURL(url);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    // Asking for a cover starts its load, and the row stays Empty until the load ends.
    EXPECT_EQ(model.cover(0).phase, Phase::Empty);
    EXPECT_EQ(model.cover(2).phase, Phase::Empty);
    EXPECT_TRUE(model.isAnyCoverLoading());
    // One dataChanged comes per arriving cover; the rows are sorted because the order of arrival
    // is not fixed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.count() == 2; }, HangGuardMs));
    QList<int> rows{changes[0][0].toModelIndex().row(), changes[1][0].toModelIndex().row()};
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (QList<int>{0, 2}));
    EXPECT_FALSE(model.isAnyCoverLoading());

    const GameListModel::Cover cover = model.cover(0);
    EXPECT_EQ(cover.phase, Phase::Success);
    EXPECT_EQ(cover.image.size(), QSize(8, 6));
}

TEST_F(GameList, AFailureStaysWhileInViewAndIsTriedAgainAfterwards)
{
    games[1]->setCoverURL(dir.writeUrl(QStringLiteral("broken.png"), "not a picture"));
    // An empty URL fails at once, without loading.
    games[3]->setCoverURL(QString()); // no URL fails at once
    EXPECT_EQ(model.cover(3).phase, Phase::Failure);
    EXPECT_EQ(settledPhase(1), Phase::Failure);
    // Asking again while the row stays in view starts no new load.
    EXPECT_EQ(model.cover(1).phase, Phase::Failure); // no new load while it stays in view

    // The reload glyph: the row loads again, and fails again.
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // A retry marks the row changed and puts it back to Empty while it loads.
    model.retryCover(1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(model.cover(1).phase, Phase::Empty);
    EXPECT_EQ(settledPhase(1), Phase::Failure);

    // Scrolled out of view and back: it tries again.
    model.setVisibleRows(2, 3);
    model.setVisibleRows(0, 3);
    EXPECT_EQ(model.cover(1).phase, Phase::Empty);
    EXPECT_EQ(settledPhase(1), Phase::Failure);

    // A new cover replaces the failure.
    games[1]->setCoverURL(dir.writeUrl(QStringLiteral("fixed.png"), solidPng({8, 6}, Qt::blue)));
    EXPECT_EQ(settledPhase(1), Phase::Success);
}

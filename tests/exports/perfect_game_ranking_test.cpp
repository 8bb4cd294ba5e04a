/*
 * Tests the perfect game ranking. perfectGamesInRankOrder and PerfectGameRankingModel keep only
 * games rated exactly 100 and order them by sortIndex, with ties kept in library order. A row move
 * renumbers every row from 1 and saves the context once. The model takes its rows when it is
 * built, keeps them when a rating changes, and drops a game that is no longer live.
 */
#include "exports/perfect_game_ranking.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

class PerfectGameRankingTest : public ::testing::Test
{
protected:
    PerfectGameRankingTest()
        : context(openLibrary(dir.filePath(QStringLiteral("default.store"))))
        , column(addColumn(*context, QStringLiteral("Completed")))
    {
    }

    // Each game goes into the "Completed" column, which has no category. A sortIndex of 999 is the
    // default here and sorts after any smaller index.
    Game* rated(const QString& title, qint64 rating, qint64 sortIndex = 999)
    {
        Game* game = addGame(*context, column, title);
        game->setMyRating(rating);
        game->setSortIndex(sortIndex);
        return game;
    }

    static QStringList titlesOf(const QList<Game*>& games)
    {
        QStringList titles;
        for (const Game* game : games)
            titles << game->title();
        return titles;
    }

    static QList<qint64> positionsOf(const QList<Game*>& games)
    {
        QList<qint64> positions;
        for (const Game* game : games)
            positions << game->sortIndex();
        return positions;
    }

    TempDir dir;
    std::unique_ptr<ModelContext> context;
    BoardColumn* column;
};

} // namespace

TEST_F(PerfectGameRankingTest, RankedGamesComeFirstAndUnrankedOnesKeepTheLibraryOrder)
{
    rated(QStringLiteral("Unranked A"), 100);
    rated(QStringLiteral("Almost"), 99, 1);
    rated(QStringLiteral("Unranked B"), 100);
    rated(QStringLiteral("Beyond"), 101, 1);
    rated(QStringLiteral("Second"), 100, 2);
    rated(QStringLiteral("Unrated"), 0, 1);
    endTurn();
    // The ratings 99, 101 and 0 are left out. Second, at index 2, comes before the two games at
    // 999, which stay in the order they were added.
    EXPECT_EQ(titlesOf(perfectGamesInRankOrder(context->games())),
              (QStringList{"Second", "Unranked A", "Unranked B"}));
    const PerfectGameRankingModel model(*context);
    EXPECT_EQ(titlesOf(model.games()), (QStringList{"Second", "Unranked A", "Unranked B"}));
    EXPECT_EQ(model.data(model.index(0)).toString(), "Second");
    // Nothing is written by opening the sheet.
    EXPECT_FALSE(context->hasUnsavedChanges());
}

TEST_F(PerfectGameRankingTest, EveryMoveRenumbersAllRowsAndSavesOnce)
{
    rated(QStringLiteral("A"), 100, 999);
    rated(QStringLiteral("B"), 100, 999);
    rated(QStringLiteral("C"), 100, 3);
    rated(QStringLiteral("D"), 100, 0);
    Game* other = rated(QStringLiteral("Ninety-nine"), 99, 7);
    endTurn();
    PerfectGameRankingModel model(*context);
    // D at 0 and C at 3 come before A and B at 999, which keep their order of addition.
    ASSERT_EQ(titlesOf(model.games()), (QStringList{"D", "C", "A", "B"}));
    QSignalSpy saves(context.get(), &ModelContext::saveSucceeded);

    // The last row to the top.
    EXPECT_TRUE(model.moveRows(QModelIndex(), 3, 1, QModelIndex(), 0));
    EXPECT_EQ(titlesOf(model.games()), (QStringList{"B", "D", "C", "A"}));
    EXPECT_EQ(positionsOf(model.games()), (QList<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(saves.size(), 1);
    EXPECT_FALSE(context->hasUnsavedChanges());
    endTurn();
    EXPECT_EQ(saves.size(), 1);
    // The game rated 99 isn't on the sheet, so renumbering leaves its 7 alone.
    EXPECT_EQ(other->sortIndex(), 7);

    // One step down, past the next row.
    EXPECT_TRUE(model.moveRows(QModelIndex(), 0, 1, QModelIndex(), 2));
    EXPECT_EQ(titlesOf(model.games()), (QStringList{"D", "B", "C", "A"}));
    EXPECT_EQ(positionsOf(model.games()), (QList<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(saves.size(), 2);

    // A drop in its own place changes nothing and saves nothing.
    EXPECT_FALSE(model.moveRows(QModelIndex(), 1, 1, QModelIndex(), 2));
    EXPECT_FALSE(model.moveRows(QModelIndex(), 1, 1, QModelIndex(), 9));
    EXPECT_EQ(saves.size(), 2);
}

TEST_F(PerfectGameRankingTest, AGameDeletedWhileTheSheetIsOpenLosesItsRowAndIsNeverWritten)
{
    rated(QStringLiteral("A"), 100);
    rated(QStringLiteral("B"), 100);
    endTurn();
    Game* added = rated(QStringLiteral("Added last"), 100);
    endTurn();
    PerfectGameRankingModel model(*context);
    ASSERT_EQ(model.rowCount(), 3);

    // The rating changes elsewhere: the rows stay as they were.
    added->setMyRating(90);
    endTurn();
    EXPECT_EQ(model.rowCount(), 3);
    added->setMyRating(100);
    endTurn();

    // Each undo reverts one earlier turn, so the third takes back the game's addition and leaves
    // the game no longer live.
    context->undo(); // the rating back to 90
    context->undo(); // back to 100
    context->undo(); // the game's addition
    ASSERT_FALSE(added->isLive());
    EXPECT_EQ(titlesOf(model.games()), (QStringList{"A", "B"}));
    EXPECT_TRUE(model.moveRows(QModelIndex(), 1, 1, QModelIndex(), 0));
    EXPECT_EQ(titlesOf(model.games()), (QStringList{"B", "A"}));
    EXPECT_EQ(positionsOf(model.games()), (QList<qint64>{1, 2}));
    // The dead game kept its 999, while the two live rows were renumbered.
    EXPECT_EQ(added->sortIndex(), 999);
}

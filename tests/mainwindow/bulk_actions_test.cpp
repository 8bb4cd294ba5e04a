/*
 * Tests the bulk actions on selected games: moving them into a target column and deleting them,
 * through the shared window-state fixture's context and state. Each test builds columns and games
 * and calls endTurn so the store settles. It then puts the state in select mode with a set of IDs
 * and calls moveSelectedGames or deleteSelectedGames. The checks cover the games' columns and
 * orders, how often the callback runs, the cleared selection and the named undo step. Selections
 * may hold IDs that name no game, and the actions are expected to pass over them.
 */
#include "mainwindow/bulk_actions.h"
#include "support/column_ends.h"
#include "window_state_fixture.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

using BulkActionsTest = WindowStateTest;

// Gathers the games' IDs into the set that setSelectedGameIDs takes; a game listed twice yields
// one entry.
QSet<QUuid> idsOf(const QList<Game*>& games)
{
    QSet<QUuid> ids;
    for (const Game* game : games)
        ids.insert(game->id());
    return ids;
}

} // namespace

// Five games from three columns go to Done in one move, and the callback given as the third
// argument runs once for the whole move, not once per game.
TEST_F(BulkActionsTest, MoveAppendsEachGameAfterTheTargetsGamesAndRaisesTheGooseOnce)
{
    BoardColumn* playing = addColumn(*context, QStringLiteral("Playing"), 0, ColumnCategory::Playing);
    BoardColumn* done = addColumn(*context, QStringLiteral("Done"), 1, ColumnCategory::Finished);
    BoardColumn* beaten = addColumn(*context, QStringLiteral("Beaten"), 2, ColumnCategory::Finished);
    Game* already = addGame(*context, done, QStringLiteral("Already"), 7);
    Game* a = addGame(*context, playing, QStringLiteral("A"), 0);
    Game* b = addGame(*context, playing, QStringLiteral("B"), 1);
    Game* c = addGame(*context, playing, QStringLiteral("C"), 2);
    Game* d = addGame(*context, beaten, QStringLiteral("D"), 0);
    Game* stays = addGame(*context, playing, QStringLiteral("Stays"), 3);
    // Settling the inserts first makes the move its own undo step, so undo returns to exactly this
    // layout.
    endTurn();
    state->setSelectModeActive(true);
    // The fresh UUID matches no game; the move has to skip it.
    state->setSelectedGameIDs(idsOf({already, a, b, c, d}) + QSet<QUuid>{QUuid::createUuid()}); // one of a deleted game
    // stays is inspected but not selected, so it should still be the selected game after the move.
    state->setSelectedGame(stays);

    int geese = 0;
    moveSelectedGames(*state, done, [&] { ++geese; });

    EXPECT_EQ(geese, 1);
    for (Game* game : {already, a, b, c, d})
        EXPECT_EQ(game->column(), done) << game->title().toStdString();
    // The newcomers go after every game there, one after the other, in the order the
    // selection yields them; the game that was already there keeps its place.
    EXPECT_EQ(already->order(), 7);
    // Done's highest order is 7, held by already, so the four newcomers take 7+1 through 7+4, that
    // is 8 to 11.
    EXPECT_EQ((QList<qint64>{a->order(), b->order(), c->order(), d->order()}), (QList<qint64>{8, 9, 10, 11}));
    EXPECT_EQ(stays->order(), 3); // the source column is not renumbered
    EXPECT_FALSE(state->isSelectModeActive());
    EXPECT_TRUE(state->selectedGameIDs().isEmpty());
    EXPECT_EQ(state->selectedGame(), stays);

    // The step is named Move Games, and undoing it puts a back at order 0 in Playing and d back in
    // Beaten.
    endTurn();
    EXPECT_EQ(undoText(), QStringLiteral("Move Games"));
    context->undo();
    EXPECT_EQ(a->column(), playing);
    EXPECT_EQ(a->order(), 0);
    EXPECT_EQ(d->column(), beaten);
}

// Orders have gaps where cards left: the newcomers go above every order of the target, not
// to its count, which another card may hold. A restored package may hold any order, the
// largest included: there the newcomers count up to it and share it, none wrapping round
// to the lowest order (a card shown first).
TEST_F(BulkActionsTest, MovedGamesGoAfterEveryGameOfTheTargetWhateverItsOrders)
{
    // The largest qint64; the first three cases push the newcomers against it.
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    struct Case
    {
        std::string name;
        QList<qint64> orders;
        QList<qint64> moved;
    };
    // With {0, top} no order above the target is free, so all three share top; with {top - 2} they
    // take top - 1, then top, then stay at top instead of wrapping round.
    std::vector<Case> cases = {
        {"the top held", {0, top}, {top, top, top}},
        {"one below the top held", {0, top - 1}, {top, top, top}},
        {"two below the top held", {top - 2}, {top - 1, top, top}},
    };
    // Each further case gives a target layout and the order the first newcomer should get; the
    // other two follow it by one each.
    for (const ColumnEndCase& c : columnEndCases())
        cases.push_back({c.name, c.orders, {c.movedIn, c.movedIn + 1, c.movedIn + 2}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardColumn* from = addColumn(*context, QStringLiteral("From"), 0);
        BoardColumn* target = addColumn(*context, QStringLiteral("Target"), 1);
        fillColumn(*context, target, c.orders);
        QList<Game*> moved;
        for (qint64 order : {1000, 1001, 1002})
            moved << addGame(*context, from, QStringLiteral("Moved %1").arg(order), order);
        endTurn();
        state->setSelectModeActive(true);
        state->setSelectedGameIDs(idsOf(moved));

        moveSelectedGames(*state, target, {});
        // Sorting by the new orders makes the check independent of the order in which the set
        // yields the games.
        std::sort(moved.begin(), moved.end(), [](const Game* a, const Game* b) { return a->order() < b->order(); });
        EXPECT_EQ((QList<qint64>{moved[0]->order(), moved[1]->order(), moved[2]->order()}), c.moved);
        // When the newcomers share top, isAtColumnEnd is not checked; it is checked only for cases
        // that end below the top.
        if (c.moved.back() < top) {
            EXPECT_TRUE(isAtColumnEnd(*moved[2]));
        }
        // Both columns are removed and the turn ended so that each case starts from fresh columns.
        context->remove(from);
        context->remove(target);
        endTurn();
    }
}

// The goose follows the columns' categories, not their names.
TEST_F(BulkActionsTest, TheGooseComesOnlyFromAnUnfinishedColumnIntoAFinishedOne)
{
    struct Case
    {
        const char* name;
        ColumnCategory from;
        QString targetName;
        ColumnCategory target;
        bool selectGame;
        int geese;
    };
    // Only the first case goes from an unfinished column into a Finished one. Completed is named
    // like a finished column but stays Uncategorized. With nothing selected, no game moves and no
    // callback runs, yet select mode still ends.
    const Case cases[] = {
        {"playing into finished", ColumnCategory::Playing, QStringLiteral("Done"), ColumnCategory::Finished, true, 1},
        {"finished into finished", ColumnCategory::Finished, QStringLiteral("Done"), ColumnCategory::Finished, true, 0},
        {"into an uncategorized Completed", ColumnCategory::Playing, QStringLiteral("Completed"),
         ColumnCategory::Uncategorized, true, 0},
        {"nothing selected", ColumnCategory::Playing, QStringLiteral("Done"), ColumnCategory::Finished, false, 0},
    };
    for (const Case& test : cases) {
        BoardColumn* from = addColumn(*context, QStringLiteral("From"), 0, test.from);
        BoardColumn* target = addColumn(*context, test.targetName, 1, test.target);
        Game* game = addGame(*context, from, QStringLiteral("Game"));
        endTurn();
        state->setSelectModeActive(true);
        state->setSelectedGameIDs(test.selectGame ? QSet<QUuid>{game->id()} : QSet<QUuid>{});

        int geese = 0;
        moveSelectedGames(*state, target, [&] { ++geese; });
        EXPECT_EQ(geese, test.geese) << test.name;
        EXPECT_EQ(game->column(), test.selectGame ? target : from) << test.name;
        EXPECT_FALSE(state->isSelectModeActive()) << test.name;
        context->remove(from);
        context->remove(target);
        endTurn();
    }
}

// The unknown ID is skipped and only a and b are removed; because the inspected game a is gone,
// the selection clears and the inspector closes.
TEST_F(BulkActionsTest, DeleteRemovesTheSelectedGamesAndClearsTheInspectedOne)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    Game* a = addGame(*context, column, QStringLiteral("A"));
    Game* b = addGame(*context, column, QStringLiteral("B"));
    Game* kept = addGame(*context, column, QStringLiteral("Kept"));
    endTurn();
    state->setSelectModeActive(true);
    state->setSelectedGameIDs(idsOf({a, b}) + QSet<QUuid>{QUuid::createUuid()});
    state->setSelectedGame(a);
    state->setInspectorVisible(true);

    deleteSelectedGames(*state);

    EXPECT_EQ(context->games(), QList<Game*>{kept});
    EXPECT_EQ(state->selectedGame(), nullptr);
    EXPECT_FALSE(state->isInspectorVisible());
    EXPECT_FALSE(state->isSelectModeActive());
    EXPECT_TRUE(state->selectedGameIDs().isEmpty());

    // Both removals are undone as one step named Delete Games, giving back all three games.
    endTurn();
    EXPECT_EQ(undoText(), QStringLiteral("Delete Games"));
    context->undo();
    EXPECT_EQ(context->games().size(), 3);
}

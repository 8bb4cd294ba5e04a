/*
 * Checks the board's card actions against a fresh library store: moving, rating and deleting
 * games, tapping cards, how a card looks, and the test for a column named completed. The fixture
 * opens a store in a temporary directory, adds one playing column and two finished ones, and
 * builds a ContentViewState over that context. Most actions are followed by endTurn() before their
 * effects or the undo stack are read, and undo runs through the context.
 */
#include "board/card_actions.h"
#include "mainwindow/content_view_state.h"
#include "support/default_locale.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

class CardActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The store lives inside the temporary directory, and dir is declared before context, so
        // the store is destroyed before the directory.
        context = openLibrary(dir.filePath(QStringLiteral("default.store")));
        playing = addColumn(*context, QStringLiteral("Playing"), 0, ColumnCategory::Playing);
        completed = addColumn(*context, QStringLiteral("Completed"), 1, ColumnCategory::Finished);
        done = addColumn(*context, QStringLiteral("Done"), 2, ColumnCategory::Finished);
        endTurn();
        // The view state borrows the context through get(). It is declared last, so it is
        // destroyed before the context it points into.
        state = std::make_unique<ContentViewState>(context.get());
    }

    QUndoStack& undo() { return *context->undoStack(); }

    TempDir dir;
    std::unique_ptr<ModelContext> context;
    BoardColumn* playing = nullptr;
    BoardColumn* completed = nullptr;
    BoardColumn* done = nullptr;
    std::unique_ptr<ContentViewState> state;
};

} // namespace

TEST_F(CardActions, MoveGoesAfterTheTargetsGamesAndLeavesGapsBehind)
{
    Game* moved = addGame(*context, playing, QStringLiteral("Moved"), 0);
    Game* stays = addGame(*context, playing, QStringLiteral("Stays"), 1);
    for (int order : {0, 1, 2})
        addGame(*context, completed, QStringLiteral("Old %1").arg(order), order);
    endTurn();

    // The count read after the game joined: three games give order 4, not 3.
    EXPECT_TRUE(moveGame(*moved, *completed));
    endTurn();
    EXPECT_EQ(moved->column(), completed);
    EXPECT_EQ(moved->order(), 4);
    EXPECT_EQ(stays->order(), 1); // the source column is not renumbered
    EXPECT_EQ(undo().undoText(), QStringLiteral("Move Game"));

    context->undo();
    EXPECT_EQ(moved->column(), playing);
    EXPECT_EQ(moved->order(), 0);
    EXPECT_EQ(completed->games().size(), 3);
}

TEST_F(CardActions, TheGooseGoesByCategoryAndAMoveHomeDoesNothing)
{
    Game* game = addGame(*context, playing, QStringLiteral("Game"));
    Game* loose = addGame(*context, nullptr, QStringLiteral("No column"));
    endTurn();
    // The count taken here leaves out the setup steps, so later checks count only the moves.
    const int steps = undo().count();

    EXPECT_TRUE(moveGame(*game, *completed)); // playing to finished
    endTurn();
    // This move returns false because the category does not change, yet it still adds an undo
    // step: the three moves above add three.
    EXPECT_FALSE(moveGame(*game, *done)); // finished to finished ("Done" is finished too)
    endTurn();
    EXPECT_TRUE(moveGame(*loose, *done)); // no column to finished
    endTurn();
    EXPECT_EQ(undo().count(), steps + 3);

    // Into its own column: nothing changes and no step is named or recorded.
    const qint64 order = game->order();
    // After the move at 70 the game sits in done, so this is a move into its own column.
    EXPECT_FALSE(moveGame(*game, *done));
    endTurn();
    EXPECT_EQ(game->order(), order);
    EXPECT_EQ(undo().count(), steps + 3);
}

TEST_F(CardActions, QuickRateGivesTwentyAStar)
{
    Game* game = addGame(*context, playing, QStringLiteral("Game"));
    endTurn();
    // Each star is worth twenty: one star gives 20 and five give 100.
    for (int stars = 1; stars <= 5; ++stars) {
        rateGame(*game, stars);
        endTurn();
        EXPECT_EQ(game->myRating(), stars * 20);
        EXPECT_EQ(undo().undoText(), QStringLiteral("Rate Game"));
    }
    // Undoing the five-star rating brings back the four-star value, 4 × 20 = 80.
    context->undo();
    EXPECT_EQ(game->myRating(), 80);
}

TEST_F(CardActions, DeletingTheSelectedGameClearsTheSelectionAndUndoBringsItBack)
{
    Game* selected = addGame(*context, playing, QStringLiteral("Selected"));
    Game* other = addGame(*context, playing, QStringLiteral("Other"));
    endTurn();
    state->setSelectedGame(selected);
    state->setInspectorVisible(true);

    deleteGame(*state, *other);
    endTurn();
    EXPECT_EQ(state->selectedGame(), selected); // another game leaves the selection alone
    EXPECT_FALSE(other->isLive());

    deleteGame(*state, *selected);
    endTurn();
    EXPECT_EQ(state->selectedGame(), nullptr);
    EXPECT_FALSE(state->isInspectorVisible());
    EXPECT_EQ(undo().undoText(), QStringLiteral("Delete Game"));

    // Only the second delete is undone; the other game stays deleted, so playing holds one game.
    context->undo();
    EXPECT_TRUE(selected->isLive());
    EXPECT_EQ(selected->column(), playing);
    EXPECT_EQ(playing->games().size(), 1);
}

TEST_F(CardActions, ATapSelectsOrTogglesInSelectMode)
{
    Game* game = addGame(*context, playing, QStringLiteral("Game"));
    endTurn();
    // The flag is set first, so the check below shows that a plain tap clears it.
    state->setReturnToInsights(true);
    handleCardTap(*state, *game);
    EXPECT_EQ(state->selectedGame(), game);
    EXPECT_TRUE(state->isInspectorVisible());
    EXPECT_FALSE(state->returnToInsights());
    EXPECT_TRUE(state->isBoardFocused());

    // The selection is cleared first, so the checks at the end show that select mode did not set
    // it.
    state->setSelectedGame(nullptr);
    state->setSelectModeActive(true);
    handleCardTap(*state, *game);
    EXPECT_EQ(state->selectedGameIDs(), QSet<QUuid>{game->id()});
    handleCardTap(*state, *game);
    EXPECT_TRUE(state->selectedGameIDs().isEmpty());
    EXPECT_EQ(state->selectedGame(), nullptr); // select mode never opens the inspector
    EXPECT_FALSE(state->isInspectorVisible());
}

TEST(CardLook, DimmedBeatsSelectedAndTheCompletedFadeNeedsNoFilter)
{
    struct Case
    {
        bool dimmed, selected, completed, filterActive;
        CardLook look;
    };
    // Each row is dimmed, selected, completed, filterActive and then the expected look. Dimmed
    // gives 0.25 and true whatever else is set; completed alone fades to 0.6, but only when no
    // filter is active.
    const Case cases[] = {
        {false, false, false, false, {1, false}},
        {true, false, false, false, {0.25, true}},
        {true, true, true, true, {0.25, true}},
        {false, true, true, false, {1, false}},
        {false, false, true, false, {0.6, false}},
        {false, false, true, true, {1, false}},
    };
    for (const Case& c : cases) {
        // The four flags are streamed so that a failing row can be identified.
        EXPECT_EQ(cardLook(c.dimmed, c.selected, c.completed, c.filterActive), c.look)
            << c.dimmed << c.selected << c.completed << c.filterActive;
    }
}

TEST_F(CardActions, CompletedGoesByTheColumnNameWhateverItsCase)
{
    const std::pair<const char*, bool> cases[] = {
        {"Completed", true}, {"completed", true}, {"COMPLETED", true},
        {"Completed ", false}, {"Complete", false}, {"Done", false},
    };
    // Each locale in turn becomes the default for one pass. German is among them so the case
    // checks are shown not to depend on the default locale.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        const DefaultLocale scoped(locale);
        // A trailing space or a shorter word fails, so the whole name must match, with only its
        // case ignored.
        for (const auto& [name, expected] : cases) {
            done->setName(QString::fromLatin1(name));
            EXPECT_EQ(isNamedCompleted(done), expected) << name << " " << locale.name().toStdString();
        }
    }
    // A null column is never named completed.
    EXPECT_FALSE(isNamedCompleted(nullptr));
}

/*
 * Checks GameShowSequence, whose mode comes from the ContentViewState flags alone and whose
 * curtain specs carry the callbacks that move the state on. The fixture opens a library in a
 * temporary folder with one column and two games, then builds the state and the sequence over it.
 * The modes run Normal, then Opening once the intro curtain drops, OpeningShowBehind once the show
 * is active, Show after the intro completes, Closing after exitShow, ClosingWindowBehind once the
 * exit curtain is down, and Normal again after it completes.
 */
#include "mainwindow/content_view_state.h"
#include "mainwindow/game_show_sequence.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

class GameShowSequenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        context = openLibrary(store.filePath(QStringLiteral("default.store")));
        BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
        previous = addGame(*context, column, QStringLiteral("Previous"));
        winner = addGame(*context, column, QStringLiteral("Winner"));
        endTurn();
        state = std::make_unique<ContentViewState>(context.get());
        // The sequence holds the state by reference; it is declared after the state, so it is
        // destroyed first.
        sequence = std::make_unique<GameShowSequence>(*state);
    }

    // The mode is read from the state each time, so every step below can check it at once.
    std::optional<GameShowMode> mode() const { return GameShowSequence::mode(*state); }

    // The toolbar's start, then the opening curtain lifting over the show.
    void runUntilTheShowEnds(Game* chosen)
    {
        state->setIntroCurtainDropping(true);
        EXPECT_EQ(mode(), GameShowMode::Opening);
        state->setGameShowActive(true);
        EXPECT_EQ(mode(), GameShowMode::OpeningShowBehind);
        const CurtainSpec intro = sequence->introCurtain();
        EXPECT_EQ(intro.titleText, QStringLiteral("CALCULATING FATE"));
        EXPECT_EQ(intro.subtitleText, QStringLiteral("SPINNING UP FATE ENGINE..."));
        // The intro has no curtain-down step; only its completion moves the mode on.
        EXPECT_FALSE(intro.onCurtainDown);
        intro.onComplete();
        EXPECT_EQ(mode(), GameShowMode::Show);

        sequence->exitShow(chosen);
        EXPECT_EQ(mode(), GameShowMode::Closing);
    }

    TempDir store;
    std::unique_ptr<ModelContext> context;
    std::unique_ptr<ContentViewState> state;
    std::unique_ptr<GameShowSequence> sequence;
    Game* previous = nullptr;
    Game* winner = nullptr;
};

} // namespace

TEST_F(GameShowSequenceTest, TheWinnerIsSelectedOnceTheClosingCurtainIsDown)
{
    EXPECT_EQ(mode(), GameShowMode::Normal);
    runUntilTheShowEnds(winner);
    // The winner is chosen, but it is not selected while the exit curtain is still falling.
    EXPECT_EQ(state->selectedGame(), nullptr); // not while the curtain falls

    const CurtainSpec exit = sequence->exitCurtain();
    EXPECT_EQ(exit.titleText, QStringLiteral("UNCALCULATING FATE"));
    EXPECT_EQ(exit.subtitleText, QStringLiteral("SPINNING DOWN THE FATE ENGINE..."));
    // Only at curtain-down is the winner selected, the inspector shown and the board focused; the
    // winner stays recorded as the exit winner until the curtain completes.
    exit.onCurtainDown();
    EXPECT_EQ(mode(), GameShowMode::ClosingWindowBehind);
    EXPECT_EQ(state->selectedGame(), winner);
    EXPECT_TRUE(state->isInspectorVisible());
    EXPECT_TRUE(state->isBoardFocused());
    EXPECT_EQ(state->exitWinningGame(), winner);

    exit.onComplete();
    EXPECT_EQ(mode(), GameShowMode::Normal);
    EXPECT_EQ(state->exitWinningGame(), nullptr);
    EXPECT_EQ(state->selectedGame(), winner);
}

TEST_F(GameShowSequenceTest, WithoutAWinnerTheSelectionStaysAsItWas)
{
    state->setSelectedGame(previous);
    // With no winner, curtain-down keeps the earlier selection and neither shows the inspector nor
    // focuses the board.
    runUntilTheShowEnds(nullptr);

    const CurtainSpec exit = sequence->exitCurtain();
    exit.onCurtainDown();
    EXPECT_EQ(mode(), GameShowMode::ClosingWindowBehind);
    EXPECT_EQ(state->selectedGame(), previous);
    EXPECT_FALSE(state->isInspectorVisible());
    EXPECT_FALSE(state->isBoardFocused());
    exit.onComplete();
    EXPECT_EQ(mode(), GameShowMode::Normal);
}

TEST_F(GameShowSequenceTest, AWinnerDeletedDuringTheShowSelectsNothing)
{
    runUntilTheShowEnds(winner);
    // The winner leaves the library before the curtain comes down, so curtain-down selects
    // nothing, yet the mode still moves on.
    context->remove(winner);
    endTurn();
    sequence->exitCurtain().onCurtainDown();
    EXPECT_EQ(state->selectedGame(), nullptr);
    EXPECT_EQ(mode(), GameShowMode::ClosingWindowBehind);
}

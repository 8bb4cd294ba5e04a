/*
 * Tests handleBoardKey. It steps the selection of a ContentViewState through the cards of a board
 * column with Up and Down, opens and hides the inspector with Space and Escape, and returns
 * whether it handled the key. The fixture opens a library in a temporary directory, puts four
 * games in one column and one game in another, and builds the view state over them. Walks compare
 * the titles met against the order the column shows for each sort option and search.
 */
#include "mainwindow/board_keys.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "model/game.h"
#include "support/default_locale.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// One column of four games whose sort keys put them in a different order for each
// sort option, and a second column that the arrows never reach.
class BoardKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        context = openLibrary(dir.filePath(QStringLiteral("default.store")));
        column = addColumn(*context, QStringLiteral("Backlog"));
        other = addColumn(*context, QStringLiteral("Playing"), 1);
        // Custom orders 0 to 3, release years 2001, none, 2010 and 1995, and added days 3, 1, 4
        // and 2 give each sort option its own order. Mixed-case titles show that Name sorts alpha,
        // bravo, Charlie, Delta regardless of case.
        add(QStringLiteral("Delta"), 0, QDate(2001, 5, 1), 3);
        add(QStringLiteral("alpha"), 1, std::nullopt, 1);
        add(QStringLiteral("Charlie"), 2, QDate(2010, 5, 1), 4);
        add(QStringLiteral("bravo"), 3, QDate(1995, 5, 1), 2);
        // Elsewhere is the only game in the second column, and no arrow walk may reach it.
        addGame(*context, other, QStringLiteral("Elsewhere"));
        endTurn();
        // The state is built only after the turn ends, then its filter caches are computed. The
        // board is focused because no key acts otherwise.
        state = std::make_unique<ContentViewState>(context.get());
        state->recomputeFilterCaches();
        state->setBoardFocused(true);
    }

    void add(const QString& title, qint64 order, std::optional<QDate> released, int addedDay)
    {
        Game* game = addGame(*context, column, title, order, QDateTime(QDate(2024, 1, addedDay), QTime(9, 0)));
        // A release date is stored at that day's 00:00 only when one is given; alpha keeps none.
        if (released)
            game->setReleaseDate(QDateTime(*released, QTime()));
        byTitle.insert(title, game);
    }

    std::string selectedTitle() const
    {
        // An empty string stands for no selection, so the steps can expect "".
        return state->selectedGame() ? state->selectedGame()->title().toStdString() : std::string();
    }

    // The titles met by pressing `key` until the selection stops moving, from `start`:
    // "A, B, C".
    std::string walk(const QString& start, int key)
    {
        state->setSelectedGame(byTitle.value(start));
        QStringList met{start};
        // A press that leaves the same title selected means the edge is reached, since arrows do
        // not wrap, and the walk stops there. Every press, the last included, must still report
        // the key handled.
        for (int step = 0; step < 10; ++step) {
            EXPECT_TRUE(handleBoardKey(*state, key));
            const QString title = state->selectedGame()->title();
            if (title == met.constLast())
                break;
            met << title;
        }
        return met.join(", ").toStdString();
    }

    DefaultLocale locale{QLocale(QLocale::English, QLocale::UnitedStates)};
    TempDir dir;
    std::unique_ptr<ModelContext> context;
    BoardColumn* column = nullptr;
    BoardColumn* other = nullptr;
    QHash<QString, Game*> byTitle;
    std::unique_ptr<ContentViewState> state;
};

struct WalkCase
{
    const char* sortOptionRaw;
    QString search;
    QStringList shown; // the column's cards top to bottom
};

} // namespace

TEST_F(BoardKeysTest, ArrowsWalkTheColumnInCardOrderWithoutWrapping)
{
    // Release Date and Date Added both put the newest first: Charlie (2010, day 4), then Delta
    // (2001, day 3), then bravo (1995, day 2).
    const WalkCase cases[] = {
        {"Custom Order", {}, {"Delta", "alpha", "Charlie", "bravo"}},
        {"Name", {}, {"alpha", "bravo", "Charlie", "Delta"}},
        // Without a release date last.
        {"Release Date", {}, {"Charlie", "Delta", "bravo", "alpha"}},
        {"Date Added", {}, {"Charlie", "Delta", "bravo", "alpha"}},
        // "ha" matches alpha and Charlie: they come first, the others follow in the
        // column's order.
        {"Custom Order", "ha", {"alpha", "Charlie", "Delta", "bravo"}},
        {"Name", "ha", {"alpha", "Charlie", "bravo", "Delta"}},
        {"Release Date", "ha", {"Charlie", "alpha", "Delta", "bravo"}},
        {"Date Added", "ha", {"Charlie", "alpha", "Delta", "bravo"}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(std::string(c.sortOptionRaw) + " / search \"" + c.search.toStdString() + "\"");
        column->setSortOptionRaw(QString::fromLatin1(c.sortOptionRaw));
        state->setSearchText(c.search);
        state->recomputeFilterCaches();

        // Down from the top card must meet every card in order and stop at the bottom. Up from the
        // bottom card meets them in reverse.
        EXPECT_EQ(walk(c.shown.constFirst(), Qt::Key_Down), c.shown.join(", ").toStdString());
        QStringList upwards = c.shown;
        std::reverse(upwards.begin(), upwards.end());
        EXPECT_EQ(walk(c.shown.constLast(), Qt::Key_Up), upwards.join(", ").toStdString());
    }
}

TEST_F(BoardKeysTest, ArrowsLeaveTheInspectorAsItIsAndEndTheReturnToInsights)
{
    // Selected from the insights sheet with the inspector hidden again: stepping clears
    // the flag without showing the inspector.
    state->setSelectedGame(byTitle.value("Delta"));
    state->setReturnToInsights(true);
    state->setInspectorVisible(false);
    handleBoardKey(*state, Qt::Key_Down);
    EXPECT_EQ(selectedTitle(), "alpha");
    EXPECT_FALSE(state->returnToInsights());
    EXPECT_FALSE(state->isInspectorVisible());

    // With the inspector shown, a step keeps it shown.
    state->setInspectorVisible(true);
    handleBoardKey(*state, Qt::Key_Up);
    EXPECT_EQ(selectedTitle(), "Delta");
    EXPECT_TRUE(state->isInspectorVisible());
}

TEST_F(BoardKeysTest, ArrowsWithoutAPlaceToGoChangeNothing)
{
    // No selection.
    EXPECT_TRUE(handleBoardKey(*state, Qt::Key_Down));
    // With no selection the key still counts as handled, but nothing gets selected.
    EXPECT_EQ(state->selectedGame(), nullptr);

    // A game that has no column.
    Game* loose = byTitle.value("alpha");
    state->setSelectedGame(loose);
    // A game without a column has nowhere to step, so the selection and the insights flag both
    // stay as they were.
    loose->setColumn(nullptr);
    state->setReturnToInsights(true);
    EXPECT_TRUE(handleBoardKey(*state, Qt::Key_Down));
    EXPECT_EQ(state->selectedGame(), loose);
    EXPECT_TRUE(state->returnToInsights());

    // Left and Right are not the board's.
    state->setSelectedGame(byTitle.value("Delta"));
    EXPECT_FALSE(handleBoardKey(*state, Qt::Key_Left));
    EXPECT_FALSE(handleBoardKey(*state, Qt::Key_Right));
    EXPECT_EQ(selectedTitle(), "Delta");
}

TEST_F(BoardKeysTest, GamesSharingAnIdEachStepFromTheirOwnPlace)
{
    Game* twin = byTitle.value("bravo");
    // bravo takes alpha's id. Stepping Up from bravo reaches Charlie, the card above bravo, not
    // Delta, the card above alpha, so the place is found from the game itself rather than its id.
    twin->setId(byTitle.value("alpha")->id());
    // Custom order: Delta, alpha, Charlie, bravo.
    state->setSelectedGame(twin);
    handleBoardKey(*state, Qt::Key_Up);
    EXPECT_EQ(selectedTitle(), "Charlie");
}

TEST_F(BoardKeysTest, SpaceAndEscapeDriveTheInspectorThenTheSelection)
{
    struct Step
    {
        Qt::Key key;
        bool handled;
        bool inspectorVisible;
        const char* selected;
    };
    // Space opens, Space again is ignored, Escape hides, Escape clears, Escape is ignored.
    const Step steps[] = {
        {Qt::Key_Space, true, true, "Charlie"},   {Qt::Key_Space, false, true, "Charlie"},
        {Qt::Key_Escape, true, false, "Charlie"}, {Qt::Key_Escape, true, false, ""},
        {Qt::Key_Escape, false, false, ""},       {Qt::Key_Space, false, false, ""},
    };
    // Charlie starts selected with the inspector hidden. The last step shows that Space with no
    // selection is not handled either.
    state->setSelectedGame(byTitle.value("Charlie"));
    for (int i = 0; i < int(std::size(steps)); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        EXPECT_EQ(handleBoardKey(*state, step.key), step.handled);
        EXPECT_EQ(state->isInspectorVisible(), step.inspectorVisible);
        EXPECT_EQ(selectedTitle(), step.selected);
    }
}

TEST_F(BoardKeysTest, NoKeyActsWhileTheBoardIsNotFocused)
{
    state->setSelectedGame(byTitle.value("Delta"));
    // With the board unfocused, every key returns false and neither the selection nor the
    // inspector changes.
    state->setBoardFocused(false);
    for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Space, Qt::Key_Escape})
        EXPECT_FALSE(handleBoardKey(*state, key)) << key;
    EXPECT_EQ(selectedTitle(), "Delta");
    EXPECT_FALSE(state->isInspectorVisible());
}

/*
 * Tests the column commands and board geometry helpers. A fixture library holds a Backlog column
 * of five games and an Other column with one game. The column commands are checked against a
 * ContentViewState: counting and selecting matched games, lighting drop targets, deleting,
 * renaming and one-step undoable changes. Free-standing cases then trace the pixel rules of column
 * widths, row geometry and drag scrolling. After changing the model, tests call endTurn before
 * reading undo text or results.
 */
#include "board/board_metrics.h"
#include "board/column_commands.h"
#include "mainwindow/content_view_state.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

class ColumnCommands : public ::testing::Test
{
protected:
    // Backlog's games take orders 0 to 4 so that ids can name them by index. Elsewhere lets tests
    // tell a game outside the column from one inside it. The filter caches are computed before any
    // test reads the matched games.
    void SetUp() override
    {
        context = openLibrary(dir.filePath(QStringLiteral("default.store")));
        backlog = addColumn(*context, QStringLiteral("Backlog"), 0, ColumnCategory::Backlog);
        other = addColumn(*context, QStringLiteral("Other"), 1);
        for (int i = 0; i < 5; ++i)
            games << addGame(*context, backlog, QStringLiteral("Game %1").arg(i), i);
        elsewhere = addGame(*context, other, QStringLiteral("Elsewhere"));
        endTurn();
        state = std::make_unique<ContentViewState>(context.get());
        state->recomputeFilterCaches();
    }

    // Turns fixture indexes into the set of those games' ids, for comparing selections.
    QSet<QUuid> ids(std::initializer_list<int> indexes) const
    {
        QSet<QUuid> result;
        for (int i : indexes)
            result.insert(games[i]->id());
        return result;
    }

    TempDir dir;
    std::unique_ptr<ModelContext> context;
    BoardColumn* backlog = nullptr;
    BoardColumn* other = nullptr;
    QList<Game*> games;
    Game* elsewhere = nullptr;
    std::unique_ptr<ContentViewState> state;
};

} // namespace

TEST_F(ColumnCommands, TheCountTakesOnlyMatchedGames)
{
    EXPECT_EQ(matchedCount(*backlog, state->cachedMatchedGames()), 5);
    // Elsewhere's id is in the set, but its game lies in Other, so only games 1 and 3 are counted.
    EXPECT_EQ(matchedCount(*backlog, ids({1, 3}) + QSet<QUuid>{elsewhere->id()}), 2);
    EXPECT_EQ(matchedCount(*backlog, {}), 0);
}

TEST_F(ColumnCommands, SelectAllInColumnAddsOnlyMatchedIdsAndKeepsEarlierOnes)
{
    // The caches are recomputed after each change of search text, so that the command sees the new
    // matches; here only game 1 matches.
    state->setSearchText(QStringLiteral("Game 1"));
    state->recomputeFilterCaches();
    state->setSelectedGame(games[0]);
    state->setInspectorVisible(true);
    state->setSelectedGameIDs({elsewhere->id()});

    selectAllInColumn(*state, *backlog);
    EXPECT_TRUE(state->isSelectModeActive());
    EXPECT_EQ(state->selectedGame(), nullptr);
    EXPECT_FALSE(state->isInspectorVisible());
    EXPECT_EQ(state->selectedGameIDs(), ids({1}) + QSet<QUuid>{elsewhere->id()});

    // A filter that matches none of the column's games still turns select mode on.
    state->setSelectModeActive(false);
    state->setSearchText(QStringLiteral("nothing like it"));
    state->recomputeFilterCaches();
    selectAllInColumn(*state, *backlog);
    EXPECT_TRUE(state->isSelectModeActive());
    EXPECT_EQ(state->selectedGameIDs(), ids({1}) + QSet<QUuid>{elsewhere->id()});
}

TEST_F(ColumnCommands, TheWholeColumnLightsUpUnlessItsCardsShowTheLine)
{
    auto* empty = addColumn(*context, QStringLiteral("Empty"), 2);
    endTurn();
    // A card from Other is being dragged; the state's drop target column decides which column may
    // light up.
    state->setDraggedGame(elsewhere);

    // Custom order with games: the cards show an insertion line instead.
    state->setDropTargetColumn(backlog);
    EXPECT_FALSE(isGameDropTarget(*backlog, *state));
    EXPECT_TRUE(isCollapsedGameDropTarget(*backlog, *state));
    // Sorted by name, the cards draw no insertion line, so the whole column lights up instead.
    backlog->setSortOption(SortOption::Name);
    EXPECT_TRUE(isGameDropTarget(*backlog, *state));
    EXPECT_FALSE(isGameDropTarget(*other, *state)); // not the column under the card

    state->setDropTargetColumn(empty);
    EXPECT_TRUE(isGameDropTarget(*empty, *state));

    // A column drag lights up nothing.
    state->setDraggedColumn(other);
    EXPECT_FALSE(isGameDropTarget(*empty, *state));
    EXPECT_FALSE(isCollapsedGameDropTarget(*empty, *state));
}

TEST_F(ColumnCommands, DeleteIsOfferedForAllButTheStarterNames)
{
    // Only exact, case-sensitive matches of the three starter names are kept from deletion;
    // another case, a suffix or a trailing space makes the name deletable.
    const std::pair<const char*, bool> cases[] = {
        {"Backlog", false}, {"Playing", false}, {"Completed", false},
        {"backlog", true},  {"Backlog 2", true}, {"Completed ", true},
    };
    for (const auto& [name, deletable] : cases) {
        other->setName(QString::fromLatin1(name));
        EXPECT_EQ(canDeleteColumn(*other), deletable) << name;
    }
}

TEST_F(ColumnCommands, DeletingTheSelectedGamesColumnClearsItAndUndoRestoresEverything)
{
    state->setSelectedGame(games[2]);
    state->setSelectModeActive(true);
    state->setSelectedGameIDs(ids({2, 3}));

    // Deleting Backlog removes its five games with it, leaving only Elsewhere in the library. It
    // is one undo step that brings back the column and every game in it.
    deleteColumn(*state, *backlog);
    endTurn();
    EXPECT_FALSE(backlog->isLive());
    EXPECT_EQ(state->selectedGame(), nullptr);
    EXPECT_EQ(state->selectedGameIDs(), ids({2, 3})); // the multi-selection stays
    EXPECT_TRUE(state->isSelectModeActive());
    EXPECT_EQ(context->games().size(), 1);
    EXPECT_EQ(context->undoStack()->undoText(), QStringLiteral("Delete Column"));

    context->undo();
    EXPECT_TRUE(backlog->isLive());
    EXPECT_EQ(backlog->games().size(), 5);
    for (Game* game : std::as_const(games))
        EXPECT_EQ(game->column(), backlog);
}

TEST_F(ColumnCommands, EachCommandIsOneNamedStep)
{
    // Reads the name of the top undo step after ending the turn.
    const auto lastStep = [this] {
        endTurn();
        return context->undoStack()->undoText();
    };
    setColumnCollapsed(*backlog, true);
    EXPECT_EQ(lastStep(), QStringLiteral("Collapse Column"));
    setColumnCollapsed(*backlog, false);
    EXPECT_EQ(lastStep(), QStringLiteral("Expand Column"));
    changeSortOrder(*backlog, SortOption::ReleaseDate);
    EXPECT_EQ(lastStep(), QStringLiteral("Change Sort Order"));
    // The stored raw values are display strings: Release Date with a space, and Finished for the
    // category.
    EXPECT_EQ(backlog->sortOptionRaw(), QStringLiteral("Release Date"));
    changeCategory(*backlog, ColumnCategory::Finished);
    EXPECT_EQ(lastStep(), QStringLiteral("Change Category"));
    EXPECT_EQ(backlog->categoryRaw(), QStringLiteral("Finished"));

    // Half transparent: only red, green and blue are kept.
    changeColumnColor(*backlog, QColor(0x12, 0xAB, 0xEF, 128));
    EXPECT_EQ(lastStep(), QStringLiteral("Change Column Color"));
    EXPECT_EQ(backlog->colorHex(), QStringLiteral("#12ABEF"));

    // Undo walks back one command at a time.
    context->undo();
    EXPECT_EQ(backlog->colorHex(), QStringLiteral("#5E5CE6"));
    context->undo();
    EXPECT_EQ(backlog->category(), ColumnCategory::Backlog);
    context->undo();
    EXPECT_EQ(backlog->sortOption(), SortOption::Manual);
    context->undo();
    EXPECT_TRUE(backlog->isCollapsed());
    context->undo();
    EXPECT_FALSE(backlog->isCollapsed());
}

TEST_F(ColumnCommands, RenameFillsTheAlertsState)
{
    beginRenameColumn(*state, *other);
    EXPECT_EQ(state->columnToRename(), other);
    EXPECT_EQ(state->renameInput(), QStringLiteral("Other"));
    EXPECT_TRUE(state->isShowingRenameAlert());
}

TEST(BoardColumnWidths, ShareTheRowAndNeverGoBelowTwoHundred)
{
    struct Case
    {
        double board;
        int columns, collapsed;
        double raw, expanded;
        bool scrollBar;
    };
    // Raw width is what each expanded column gets from the board after 40 of margins, 16 per gap
    // and 64 per collapsed strip. For example, 900 with five expanded columns gives (900 − 40 −
    // 64) / 5 = 159.2, which is raised to 200 and so needs a scroll bar. 800 with two of four
    // collapsed gives (800 − 40 − 48 − 128) / 2 = 292. With no expanded column, both widths are
    // 200.
    const Case cases[] = {
        {1000, 1, 0, 960, 960, false},
        {700, 3, 0, (700 - 40 - 32) / 3.0, (700 - 40 - 32) / 3.0, false},
        {900, 5, 0, 159.2, 200, true},
        {800, 4, 2, 292, 292, false},
        {800, 3, 3, 200, 200, false}, // all collapsed
        {800, 0, 0, 200, 200, false}, // no column
    };
    for (const Case& c : cases) {
        const BoardColumnWidths widths = boardColumnWidths(c.board, c.columns, c.collapsed);
        EXPECT_NEAR(widths.raw, c.raw, 1e-9) << c.board << " " << c.columns;
        EXPECT_NEAR(widths.expanded, c.expanded, 1e-9) << c.board << " " << c.columns;
        EXPECT_EQ(widths.showsScrollBar, c.scrollBar) << c.board << " " << c.columns;
    }
}

// Columns 200, 64 and 200 wide stand at 20, 236 and 316; the row ends at 536.
TEST(BoardRowGeometry, FindsTheColumnsThatReachIntoAStretchOfTheRow)
{
    BoardRowGeometry row;
    // An empty row is just its two 20-wide margins and has no columns to find.
    EXPECT_EQ(row.totalWidth(), 40);
    EXPECT_EQ(row.columnsWithin(0, 1000), std::make_pair(0, 0));

    row.setWidths({200, 64, 200});
    EXPECT_EQ(row.left(1), 236);
    EXPECT_EQ(row.left(2), 316);
    EXPECT_EQ(row.totalWidth(), 536);
    struct Case
    {
        int from, to, first, last;
    };
    // Results are a half-open range of column indexes, with last excluded. A stretch over only a
    // margin or a gap gives an empty range such as (1, 1), and 250 to 251 inside the 64-wide strip
    // gives (1, 2).
    const Case cases[] = {
        {0, 536, 0, 3},     // the whole row
        {0, 20, 0, 0},      // the leading margin only
        {0, 21, 0, 1},      // the first pixel of the first column
        {220, 236, 1, 1},   // the gap between two columns
        {219, 237, 0, 2},   // a pixel of each side of the gap
        {250, 251, 1, 2},   // inside the strip
        {516, 536, 3, 3},   // the trailing margin only
        {-500, 10000, 0, 3}, // beyond both ends
        {300, 300, 0, 0},   // an empty stretch
    };
    for (const Case& c : cases)
        EXPECT_EQ(row.columnsWithin(c.from, c.to), std::make_pair(c.first, c.last)) << c.from << " " << c.to;
}

// The same row, 300 tall: its margins are before the first column, after the last (as far
// as the row goes) and above and below the columns; a point anywhere has a nearest column.
TEST(BoardRowGeometry, TellsTheMarginsAndTheNearestColumn)
{
    BoardRowGeometry row;
    EXPECT_EQ(row.nearestColumn(100), -1);
    row.setWidths({200, 64, 200});
    struct Case
    {
        int x, y;
        bool margin;
        int nearest;
    };
    // The 16-wide gap from 220 to 235 is split at 228: up to 227 the left column is nearest, and
    // from 228 the right one. With a height of 300, the top and bottom margins are y below 20 and
    // y from 280. Side margins are x below 20 or from 516, and points beyond either end go to the
    // outer columns.
    const Case cases[] = {
        {0, 150, true, 0},     {19, 150, true, 0},    {20, 150, false, 0},  {219, 150, false, 0},
        {220, 150, false, 0},  {227, 150, false, 0},  {228, 150, false, 1}, {235, 150, false, 1},
        {250, 150, false, 1},  {310, 150, false, 2},  {515, 150, false, 2}, {516, 150, true, 2},
        {900, 150, true, 2},   {100, 19, true, 0},    {100, 20, false, 0},  {250, 280, true, 1},
        {100, 279, false, 0},  {-50, 150, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(row.isInMargin(c.x, c.y, 300), c.margin) << c.x << ", " << c.y;
        EXPECT_EQ(row.nearestColumn(c.x), c.nearest) << c.x;
    }
}

TEST(BoardDragScroll, OnlyTheEdgesScrollTheRow)
{
    struct Case
    {
        int x, width, step;
    };
    // Within 40 of the left edge the row scrolls by −12, within 40 of the right edge by 12, and
    // elsewhere not at all. At width 60 the two edge bands would overlap, so nothing scrolls.
    const Case cases[] = {
        {0, 800, -12},   {39, 800, -12}, {40, 800, 0}, {400, 800, 0},
        {759, 800, 0},   {760, 800, 12}, {799, 800, 12},
        {10, 60, 0}, // too narrow for two edges: no way is right
    };
    for (const Case& c : cases)
        EXPECT_EQ(dragScrollStep(c.x, c.width), c.step) << c.x << " of " << c.width;
}

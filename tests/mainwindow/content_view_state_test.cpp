/*
 * Tests ContentViewState, the window state built over a ModelContext. It covers its starting
 * values, its settings held in QSettings, and above all when it rebuilds its filter caches:
 * matched games, unique platforms and genres, and duplicate IDs. Rebuilds are counted through
 * filterCachesRecomputed. A TestClock drives the search wait of SearchDebounceMs after the last
 * keystroke and the SettleDelayMs wait after a sheet closes. A new filter, an undo, or the end of
 * a turn that edits what the caches read each rebuild once. The tests also check that the state
 * lets go of games and columns taken away by a delete, a column cascade or an undo.
 */
#include "mainwindow/content_view_state.h"
#include "store/model_context.h"
#include "support/library_fixture.h"
#include "support/sample_library.h"
#include "support/test_clock.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>

#include <algorithm>
#include <functional>

namespace {

class ContentViewStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clearing stored settings lets each test see the defaults, untouched by settings that an
        // earlier test wrote.
        QSettings().clear();
        auto result = ModelContext::open(dir.filePath(QStringLiteral("default.store")));
        ASSERT_TRUE(result.context);
        context = std::move(result.context);
    }

    // Builds a sample library and lets its turn end, so the state starts from a settled store.
    void fill(int gameCount)
    {
        SampleLibraryOptions options;
        options.gameCount = gameCount;
        SampleLibrary::build(*context, options);
        endTurn();
    }

    // Lets the event loop close the current turn, which announces its changes.
    static void endTurn() { QCoreApplication::processEvents(); }

    // Inserts a game that has only a title, a column and the current time as its date added; the
    // caller ends the turn.
    Game* addGame(BoardColumn* column, const QString& title)
    {
        Game::Init init;
        init.title = title;
        init.dateAdded = QDateTime::currentDateTime();
        init.column = column;
        auto* game = new Game(init);
        context->insert(game);
        return game;
    }

    TempDir dir;
    std::unique_ptr<ModelContext> context;
};

} // namespace

TEST_F(ContentViewStateTest, StartsWithTheInitialValuesAndTheLiveQueries)
{
    fill(20);
    // The first column, which the expected names show is Backlog, moves to order 7 and so sorts
    // last.
    context->columns().first()->setOrder(7); // now the last by position
    endTurn();
    ContentViewState state(context.get());

    EXPECT_EQ(state.selectedFilter(), SmartFilter(SmartFilter::Kind::All));
    EXPECT_TRUE(state.cachedMatchedGames().isEmpty()); // until the first rebuild
    EXPECT_FALSE(state.isFilterActiveCache());
    EXPECT_EQ(state.exportFilename(), QStringLiteral("Brindlemoor_Backup"));
    EXPECT_EQ(state.gooseOffset(), 800.0);
    EXPECT_EQ(state.currentGooseImage(), QStringLiteral("Goose_01"));
    EXPECT_EQ(state.undoManager(), context->undoStack());
    EXPECT_EQ(state.allGames(), context->games());

    QStringList names;
    for (const BoardColumn* column : state.columns())
        names << column->name();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Playing"), QStringLiteral("Completed"), QStringLiteral("Abandoned"),
                                  QStringLiteral("Wishlist"), QStringLiteral("Backlog")}));

    // A column reordered after the state exists must reach it as one columnsChanged once the turn
    // ends; at -1, Backlog comes first.
    QSignalSpy columnsChanged(&state, &ContentViewState::columnsChanged);
    context->columns().first()->setOrder(-1);
    endTurn();
    EXPECT_EQ(columnsChanged.count(), 1);
    EXPECT_EQ(state.columns().first()->name(), QStringLiteral("Backlog"));

    // With the default All filter and no search text, the rebuild matches all 20 games.
    state.recomputeFilterCaches();
    EXPECT_EQ(state.cachedMatchedGames().size(), 20);
}

TEST_F(ContentViewStateTest, SettingsHaveTheirDefaultsAndPersist)
{
    {
        ContentViewState state(context.get());
        EXPECT_TRUE(state.showHistoryOnStartup());
        EXPECT_EQ(state.lastHistoryShownDate(), 0.0);
        EXPECT_TRUE(state.isFunEnabled());
        EXPECT_EQ(state.selectedViewMode(), QStringLiteral("board"));

        QSignalSpy funChanged(&state, &ContentViewState::isFunEnabledChanged);
        // Setting the same value a second time emits no second change signal.
        state.setFunEnabled(false);
        state.setFunEnabled(false);
        EXPECT_EQ(funChanged.count(), 1);
        state.setSelectedViewMode(QStringLiteral("collection"));
        state.setLastHistoryShownDate(1742000000.5);
        state.setShowHistoryOnStartup(false);
    }
    // Another window, and the history sheet writing its key directly.
    QSettings().setValue(QStringLiteral("showHistoryOnStartup"), true);
    // The new state reads back what the first one stored, except showHistoryOnStartup, where the
    // value written straight into QSettings wins.
    ContentViewState state(context.get());
    EXPECT_FALSE(state.isFunEnabled());
    EXPECT_EQ(state.selectedViewMode(), QStringLiteral("collection"));
    EXPECT_EQ(state.lastHistoryShownDate(), 1742000000.5);
    EXPECT_TRUE(state.showHistoryOnStartup());
}

TEST_F(ContentViewStateTest, QuickKeystrokesRebuildOnceAfterTheLast)
{
    fill(10);
    TestClock clock;
    ContentViewState state(context.get(), nullptr, clock);
    QSignalSpy rebuilt(&state, &ContentViewState::filterCachesRecomputed);
    // The constant is in milliseconds and the clock counts seconds.
    const double pause = ContentViewState::SearchDebounceMs / 1000.0;

    // The three keystrokes come a quarter pause apart, and each one restarts the wait, so the only
    // rebuild comes a full pause after the last keystroke.
    for (const char* text : {"s", "sh", "sha"}) {
        clock.advance(pause / 4);
        state.setSearchText(QString::fromLatin1(text));
    }
    const double lastKey = clock.now();
    clock.advanceTo(lastKey + pause - 0.001);
    EXPECT_EQ(rebuilt.count(), 0) << "never before the pause after the last keystroke";
    clock.advanceTo(lastKey + pause);
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_TRUE(state.isFilterActiveCache());
    // Ten more pauses bring no second rebuild; the wait ends in one rebuild only.
    clock.advance(10 * pause);
    EXPECT_EQ(rebuilt.count(), 1);

    // Clearing the field rebuilds again, after the same pause.
    state.setSearchText(QString());
    clock.advance(pause - 0.001);
    EXPECT_EQ(rebuilt.count(), 1);
    clock.advance(0.001);
    EXPECT_EQ(rebuilt.count(), 2);
    EXPECT_FALSE(state.isFilterActiveCache());
    EXPECT_EQ(state.cachedMatchedGames().size(), 10);
}

TEST_F(ContentViewStateTest, ANewFilterRebuildsAtOnceAndTheSameFilterNotAtAll)
{
    fill(50);
    ContentViewState state(context.get());
    QSignalSpy rebuilt(&state, &ContentViewState::filterCachesRecomputed);
    QSignalSpy matchedChanged(&state, &ContentViewState::cachedMatchedGamesChanged);

    // A filter change rebuilds at once, without the search wait. Choosing the same filter again
    // does nothing. nullopt clears the filter, so all 50 games match again.
    state.setSelectedFilter(SmartFilter::Kind::Unrated);
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_EQ(matchedChanged.count(), 1);
    EXPECT_TRUE(state.isFilterActiveCache());
    state.setSelectedFilter(SmartFilter::Kind::Unrated);
    EXPECT_EQ(rebuilt.count(), 1);
    state.setSelectedFilter(std::nullopt);
    EXPECT_EQ(rebuilt.count(), 2);
    EXPECT_FALSE(state.isFilterActiveCache());
    EXPECT_EQ(state.cachedMatchedGames().size(), 50);
}

TEST_F(ContentViewStateTest, AThousandDeletesInOneTurnRebuildOnce)
{
    fill(1200);
    ContentViewState state(context.get());
    QSignalSpy rebuilt(&state, &ContentViewState::filterCachesRecomputed);

    const QList<Game*> games = context->games();
    // A thousand removals in one turn yield one rebuild at the turn's end, leaving 1200 - 1000 =
    // 200 games.
    for (int i = 0; i < 1000; ++i)
        context->remove(games[i]);
    endTurn();
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_EQ(state.cachedMatchedGames().size(), 200);

    // Undo brings back all 1000 removed games with a single rebuild, without needing an endTurn.
    context->undo();
    EXPECT_EQ(rebuilt.count(), 2);
    EXPECT_EQ(state.cachedMatchedGames().size(), 1200);
}

// After a turn that edits what the caches are made from, the window shows what a fresh
// rebuild gives, and so it does after the edit's undo and redo.
TEST_F(ContentViewStateTest, AnEditTheCachesReadRebuildsThemAfterItsTurn)
{
    struct Case
    {
        const char* name;
        std::optional<SmartFilter> filter;
        // Edits the library; true when the caches read what it edits.
        std::function<bool(const QList<Game*>&, const QList<BoardColumn*>&)> edit;
    };
    const QList<Case> cases{
        {"a dimmed game rated a favourite", SmartFilter::Kind::Favorites,
         [](const QList<Game*>& games, const auto&) {
             // Raises a game rated below 80 to 90; this case expects the Favorites caches to
             // change.
             Game* unrated = *std::find_if(games.cbegin(), games.cend(), [](Game* g) { return g->myRating() < 80; });
             unrated->setMyRating(90);
             return true;
         }},
        {"a genre typed in", SmartFilter::Kind::All,
         [](const QList<Game*>& games, const auto&) {
             games[3]->setGenres(QStringLiteral("Action, Deckbuilder"));
             return true;
         }},
        {"the chosen platform given", SmartFilter::platform(QStringLiteral("Amiga")),
         [](const QList<Game*>& games, const auto&) {
             games[5]->setPlatforms(QStringLiteral("Amiga, PC"));
             return true;
         }},
        {"a title that makes a duplicate", SmartFilter::Kind::Duplicates,
         [](const QList<Game*>& games, const auto&) {
             games[7]->setTitle(games[8]->title());
             return true;
         }},
        {"a cover cleared", SmartFilter::Kind::MissingCover,
         [](const QList<Game*>& games, const auto&) {
             games[9]->setCoverURL(QString());
             return true;
         }},
        {"a game moved to another column, and notes", SmartFilter::Kind::Favorites,
         [](const QList<Game*>& games, const QList<BoardColumn*>& columns) {
             Game* game = games[2];
             // Moves game 2 into whichever of the first two columns it is not in. Neither the
             // column nor the notes is read by the caches, so no rebuild is expected.
             columns[columns.indexOf(game->column()) == 0 ? 1 : 0]->appendGame(game);
             games[4]->setPersonalNotes(QStringLiteral("Replay on hard."));
             return false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        // Each case gets its own store in its own directory, so one case's edits and undo history
        // never reach the next.
        context = ModelContext::open(caseDir.filePath(QStringLiteral("default.store"))).context;
        fill(40);
        auto state = std::make_unique<ContentViewState>(context.get());
        state->setSelectedFilter(c.filter);
        state->recomputeFilterCaches();
        const auto shown = [&] {
            // Gathers the shown caches into the same FilterCaches shape that computeFilterCaches
            // returns, so the two compare whole.
            return FilterCaches{state->cachedUniquePlatforms(), state->cachedUniqueGenres(), state->cachedDupIDs(),
                                state->cachedMatchedGames(), state->isFilterActiveCache()};
        };
        const auto fresh = [&] {
            return computeFilterCaches(context->games(), state->searchText(), state->selectedFilter(),
                                       QDateTime::currentDateTime());
        };
        const FilterCaches before = shown();
        QSignalSpy rebuilt(state.get(), &ContentViewState::filterCachesRecomputed);

        const bool read = c.edit(context->games(), context->columns());
        endTurn();
        // The rebuild count follows read: one after the turn, or none for an edit the caches
        // ignore.
        EXPECT_EQ(rebuilt.count(), read ? 1 : 0);
        EXPECT_EQ(shown(), fresh());
        EXPECT_EQ(shown() != before, read) << "the case edits what it means to";

        // Undo rebuilds again and must give back exactly the caches from before the edit; redo
        // must again agree with a fresh computation.
        context->undo();
        EXPECT_EQ(rebuilt.count(), read ? 2 : 0);
        EXPECT_EQ(shown(), fresh());
        EXPECT_EQ(shown(), before);
        context->redo();
        EXPECT_EQ(shown(), fresh());

        // The state is dropped first, so it never outlives the context whose pointer it was given.
        state.reset();
        context.reset();
    }
}

TEST_F(ContentViewStateTest, ATurnOfManyEditsRebuildsOnce)
{
    fill(200);
    ContentViewState state(context.get());
    state.setSelectedFilter(SmartFilter::Kind::Favorites);
    QSignalSpy rebuilt(&state, &ContentViewState::filterCachesRecomputed);

    // 400 edits across 200 games in one turn still give a single rebuild at the turn's end.
    for (Game* game : context->games()) {
        game->setMyRating(95);
        game->setGenres(game->genres() + QStringLiteral(", Classic"));
    }
    endTurn();
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_EQ(state.cachedMatchedGames().size(), 200);
    EXPECT_TRUE(state.cachedUniqueGenres().contains(QStringLiteral("Classic")));

    // Many turns of edits nobody filters by: not one rebuild.
    for (int turn = 0; turn < 20; ++turn) {
        // Notes and purchase price feed no cache, so twenty turns of such edits add no rebuild.
        context->games()[turn]->setPersonalNotes(QStringLiteral("Note %1").arg(turn));
        context->games()[turn]->setPurchasePrice(turn);
        endTurn();
    }
    EXPECT_EQ(rebuilt.count(), 1);
}

// After the first frame the caches are completed on a worker: they come out as a rebuild
// on this thread makes them, and an edit made meanwhile is not lost.
TEST_F(ContentViewStateTest, TheFirstFramesCachesAreCompletedAsARebuildMakesThem)
{
    fill(400);
    BoardColumn* column = context->columns().first();
    // The two titles differ only in case and surrounding spaces; the assertion below makes sure a
    // fresh computation counts them as duplicates.
    addGame(column, QStringLiteral("Twice"));
    addGame(column, QStringLiteral(" twice "));
    endTurn();
    const FilterCaches expected = computeFilterCaches(context->games(), QString(),
                                                      SmartFilter(SmartFilter::Kind::All), QDateTime::currentDateTime());
    ASSERT_EQ(expected.dupIDs.size(), 2);

    ContentViewState state(context.get());
    // The first-frame rebuild leaves the platform list empty; completeFilterCaches then fills in
    // the rest, and here that work is finished on this thread.
    state.recomputeFilterCachesForFirstFrame();
    EXPECT_TRUE(state.cachedUniquePlatforms().isEmpty());
    state.completeFilterCaches();
    ASSERT_TRUE(finishOnThisThread(state.filterCachesCompletion()));
    EXPECT_EQ(state.cachedUniquePlatforms(), expected.uniquePlatforms);
    EXPECT_EQ(state.cachedUniqueGenres(), expected.uniqueGenres);
    EXPECT_EQ(state.cachedDupIDs(), expected.dupIDs);
    EXPECT_EQ(state.cachedMatchedGames(), expected.matchedGames);

    ContentViewState edited(context.get());
    edited.recomputeFilterCachesForFirstFrame();
    edited.completeFilterCaches();
    // This edit comes while the completion is still pending, and processPendingChanges announces
    // it before the completion finishes; the result must still hold the new platform.
    context->games().first()->setPlatforms(QStringLiteral("Amiga"));
    context->processPendingChanges();
    ASSERT_TRUE(finishOnThisThread(edited.filterCachesCompletion()));
    EXPECT_TRUE(edited.cachedUniquePlatforms().contains(QStringLiteral("Amiga")));
}

TEST_F(ContentViewStateTest, SheetClosesAndImportEndsEachRebuildLater)
{
    fill(5);
    TestClock clock;
    ContentViewState state(context.get(), nullptr, clock);
    QSignalSpy rebuilt(&state, &ContentViewState::filterCachesRecomputed);
    BoardColumn* column = context->columns().first();
    const double settle = ContentViewState::SettleDelayMs / 1000.0;

    // Two quick closes of the add-game sheet, one end of an import, one close of the
    // Steam sheet: four rebuilds, none of them cancelled; the openings rebuild nothing.
    state.setTargetColumn(column);
    state.setTargetColumn(nullptr);
    state.setTargetColumn(column);
    state.setTargetColumn(nullptr);
    state.setImporting(true);
    state.setImporting(false);
    state.setShowingSteamImportSheet(true);
    state.setShowingSteamImportSheet(false);
    EXPECT_EQ(rebuilt.count(), 0);
    // Each of the four rebuilds waits one settle delay from its trigger, so one millisecond short
    // of that delay none has run yet.
    clock.advance(settle - 0.001);
    EXPECT_EQ(rebuilt.count(), 0);
    clock.advance(0.001);
    EXPECT_EQ(rebuilt.count(), 4);
    clock.advance(10 * settle);
    EXPECT_EQ(rebuilt.count(), 4);
    EXPECT_EQ(state.cachedMatchedGames().size(), 5);
}

TEST_F(ContentViewStateTest, SelectionDecidesTheInspectorOnlyWhenClearedOrReturningToInsights)
{
    fill(3);
    ContentViewState state(context.get());
    Game* game = context->games().first();

    state.setSelectedGame(game);
    EXPECT_FALSE(state.isInspectorVisible()); // the caller decides
    state.setInspectorVisible(true);
    // Clearing the selection hides the inspector that was shown.
    state.setSelectedGame(nullptr);
    EXPECT_FALSE(state.isInspectorVisible());

    state.setReturnToInsights(true);
    // With returnToInsights set, selecting a game shows the inspector by itself.
    state.setSelectedGame(game);
    EXPECT_TRUE(state.isInspectorVisible());
}

TEST_F(ContentViewStateTest, ADeletedRecordIsLetGoByDeleteCascadeAndUndo)
{
    fill(0);
    ContentViewState state(context.get());
    BoardColumn* backlog = context->columns().at(0);
    BoardColumn* playing = context->columns().at(1);
    Game* a = addGame(backlog, QStringLiteral("A"));
    Game* b = addGame(playing, QStringLiteral("B"));
    endTurn();

    // A plain delete.
    state.setSelectedGame(a);
    state.setInspectorVisible(true);
    state.setDropTargetGame(a);
    // b survives the delete, so exitWinningGame should keep pointing at it.
    state.setExitWinningGame(b);
    context->remove(a);
    endTurn();
    EXPECT_EQ(state.selectedGame(), nullptr);
    EXPECT_FALSE(state.isInspectorVisible());
    EXPECT_EQ(state.dropTargetGame(), nullptr);
    EXPECT_EQ(state.exitWinningGame(), b);

    // A column's cascade takes its games along.
    state.setSelectedGame(b);
    state.setDraggedGame(b);
    state.setTargetColumn(playing);
    state.setColumnToRename(playing);
    state.setColumnForColorPicker(playing);
    state.setDraggedColumn(playing);
    state.setDropTargetColumn(backlog);
    // Removing playing takes b along, so every pointer to b or to playing clears, while
    // dropTargetColumn, which points at backlog, stays.
    context->remove(playing);
    endTurn();
    EXPECT_EQ(state.selectedGame(), nullptr);
    EXPECT_EQ(state.draggedGame(), nullptr);
    EXPECT_EQ(state.exitWinningGame(), nullptr);
    EXPECT_EQ(state.targetColumn(), nullptr);
    EXPECT_EQ(state.columnToRename(), nullptr);
    EXPECT_EQ(state.columnForColorPicker(), nullptr);
    EXPECT_EQ(state.draggedColumn(), nullptr);
    EXPECT_EQ(state.dropTargetColumn(), backlog);

    // Undoing the insertion of a game deletes it too.
    Game* c = addGame(backlog, QStringLiteral("C"));
    endTurn();
    state.setSelectedGame(c);
    state.setInspectorVisible(true);
    // Undoing the insert removes c at once, without an endTurn, and the state must drop it
    // straight away.
    context->undo();
    EXPECT_FALSE(c->isLive());
    EXPECT_EQ(state.selectedGame(), nullptr);
    EXPECT_FALSE(state.isInspectorVisible());
}

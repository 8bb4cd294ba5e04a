/*
 * Tests what the start-up tasks do around a window's first appearance. onAppear does only what the
 * first frame needs, and afterFirstFrame starts the rest: platform caches, the sweep of the
 * Documents folder, cover locks and adoption, and callbacks queued for the first frame. The
 * fixture gives StartupTasks a clock that reads the member now and a history delay of zero.
 * appear() runs a whole appearance and waits for its background work, so each test can check the
 * result. Other tests cover the starter board, column category inference, the daily history sheet
 * and the key monitor's lifetime.
 */
#include "mainwindow/column_setup.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/startup_tasks.h"
#include "window_state_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QUrl>

namespace {

// A fixed instant, so that decisions about the history sheet, which depend on the day, come out
// the same on every run.
const QDateTime Noon(QDate(2025, 6, 15), QTime(12, 0));

class StartupTasksTest : public WindowStateTest
{
protected:
    void SetUp() override
    {
        WindowStateTest::SetUp();
        startup = std::make_unique<StartupTasks>(*state, documents());
        // The lambda reads the member on each call, so a test moves the clock just by assigning to
        // now.
        startup->setClock([this] { return now; });
        // With no delay, the history sheet opens on the turn after onAppear instead of after a
        // timer.
        startup->setHistoryDelayMs(0);
    }

    // Shows the window, puts its first frame on screen and lets the start-up's turn end.
    void appear()
    {
        // 1024 is the width handed to the key monitor installer; the key monitor test sees it come
        // back.
        startup->onAppear(1024);
        startup->afterFirstFrame();
        afterFirstFrameTurns();
        // Waits for the sweep's future and finishes the cache and adoption results on this thread,
        // so later checks see their effects.
        startup->lastSweep().waitForFinished();
        EXPECT_TRUE(finishOnThisThread(state->filterCachesCompletion()));
        EXPECT_TRUE(finishOnThisThread(startup->lastCoverAdoption()));
        // A final turn applies whatever the finished work queued.
        endTurn();
    }

    // The turns the work after the first frame takes.
    static void afterFirstFrameTurns()
    {
        // The two turns the post-frame work takes; one turn fewer leaves the callbacks for the
        // first frame not yet posted.
        endTurn();
        endTurn();
    }

    // The folder that the sweep clears and that cover files are written under.
    QString documents() const { return files.filePath(QStringLiteral("Documents")); }

    TempDir files;
    // Key monitors alive. Declared before the start-up tasks, which may still hold a
    // monitor counting here when they are destroyed.
    int aliveMonitors = 0;
    std::unique_ptr<StartupTasks> startup;
    // Starts at Noon; the history test moves it by the hour and by the day.
    QDateTime now = Noon;
};

// Counts the monitors alive, so a test sees when one is removed.
struct FakeKeyMonitor : KeyMonitor
{
    // Counts itself on creation and uncounts itself on destruction, through a reference, so the
    // counter must outlive every monitor.
    explicit FakeKeyMonitor(int& alive) : alive(alive) { ++alive; }
    ~FakeKeyMonitor() override { --alive; }
    int& alive;
};

} // namespace

TEST_F(StartupTasksTest, AnEmptyStoreGetsTheStarterBoardOnce)
{
    appear();
    // The second appearance must not add a second starter board: the store is no longer empty, so
    // the count stays at 3.
    appear();

    ASSERT_EQ(state->columns().size(), 3);
    const struct
    {
        QString name;
        QString color;
        ColumnCategory category;
    } expected[] = {
        {QStringLiteral("Backlog"), QStringLiteral("#FF453A"), ColumnCategory::Backlog},
        {QStringLiteral("Playing"), QStringLiteral("#FFD60A"), ColumnCategory::Playing},
        {QStringLiteral("Completed"), QStringLiteral("#30D158"), ColumnCategory::Finished},
    };
    for (int i = 0; i < 3; ++i) {
        const BoardColumn* column = state->columns()[i];
        EXPECT_EQ(column->name(), expected[i].name);
        // Starter columns are ordered 0, 1 and 2 in the order listed, each sorted by "Custom
        // Order", expanded and empty.
        EXPECT_EQ(column->order(), i);
        EXPECT_EQ(column->colorHex(), expected[i].color);
        EXPECT_EQ(column->category(), expected[i].category);
        EXPECT_EQ(column->sortOptionRaw(), QStringLiteral("Custom Order"));
        EXPECT_FALSE(column->isCollapsed());
        EXPECT_TRUE(column->games().isEmpty());
    }
    EXPECT_TRUE(state->isBoardFocused());
    EXPECT_FALSE(context->undoStack()->canUndo()) << "the start's own work is no step to undo";
    // Building the starter board leaves no undo step and no unsaved changes.
    EXPECT_FALSE(context->hasUnsavedChanges());
}

TEST_F(StartupTasksTest, AnExistingBoardIsNeverCompleted)
{
    addColumn(*context, QStringLiteral("Todo"));
    endTurn();
    appear();
    ASSERT_EQ(context->columns().size(), 1);
    EXPECT_EQ(context->columns()[0]->category(), ColumnCategory::Uncategorized);
}

TEST(ColumnCategoryInference, KeywordsInTheNameChooseTheCategory)
{
    // Matching ignores case ("WISHLIST") and finds keywords inside words ("Replaying", "Display
    // Case"). When both kinds of keyword appear, Finished wins: "Play when finished" is Finished.
    // A name with no keyword, or an empty one, gives no category.
    const std::pair<const char*, std::optional<ColumnCategory>> cases[] = {
        {"Completed Games", ColumnCategory::Finished},
        {"Finished", ColumnCategory::Finished},
        {"Now Playing", ColumnCategory::Playing},
        {"Replaying", ColumnCategory::Playing},
        {"Display Case", ColumnCategory::Playing},
        {"Dropped", ColumnCategory::Abandoned},
        {"Nope", ColumnCategory::Abandoned},
        {"Wish List", ColumnCategory::Wishlist},
        {"Backburner", ColumnCategory::Backlog},
        {"My Backlog", ColumnCategory::Backlog},
        {"Play when finished", ColumnCategory::Finished},
        {"WISHLIST", ColumnCategory::Wishlist},
        {"Todo", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, category] : cases)
        EXPECT_EQ(categoryForColumnName(QString::fromUtf8(name)), category) << name;
}

TEST_F(StartupTasksTest, OnlyUncategorizedColumnsAreInferred)
{
    // A set category is kept even when the name suggests another: "Playing" stays Wishlist.
    BoardColumn* wishlist = addColumn(*context, QStringLiteral("Playing"), 0, ColumnCategory::Wishlist);
    BoardColumn* unknown = addColumn(*context, QStringLiteral("To Play"), 1);
    // An unknown raw category counts as uncategorized, so "To Play" is inferred and its raw value
    // becomes "Playing".
    unknown->setCategoryRaw(QStringLiteral("Someday"));
    BoardColumn* missing = addColumn(*context, QStringLiteral("Dropped"), 2);
    // A missing raw category is inferred too: "Dropped" becomes "Abandoned".
    missing->setCategoryRaw(std::nullopt);
    endTurn();

    inferColumnCategories(context->columns());

    EXPECT_EQ(wishlist->category(), ColumnCategory::Wishlist);
    EXPECT_EQ(unknown->categoryRaw(), QStringLiteral("Playing"));
    EXPECT_EQ(missing->categoryRaw(), QStringLiteral("Abandoned"));
}

// The first appearance locks every cover; later ones lock only local covers (through
// the adoption), never a game added in between.
TEST_F(StartupTasksTest, TheOneTimeCoverLockRunsOnce)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    Game* first = addGame(*context, column, QStringLiteral("First"));
    endTurn();
    // Counted before the first appearance; by the end only the test's own later edits may have
    // added to it.
    const int steps = context->undoStack()->count();
    appear();
    EXPECT_EQ(first->isCustomMainCoverLockedRaw(), true);
    EXPECT_EQ(first->isCustomVerticalCoverLockedRaw(), true);
    // The settings key records that the lock for all covers has run, which is what keeps it from
    // running again.
    EXPECT_TRUE(QSettings().value(QLatin1String(StartupTasks::HasLockedAllCoversOnceKey)).toBool());

    // Unlocked by hand so the second appearance shows whether the lock for all covers runs again;
    // it does not.
    first->setIsCustomMainCoverLockedRaw(false);
    Game* remote = addGame(*context, column, QStringLiteral("Remote"));
    remote->setCoverURL(QStringLiteral("https://example.com/cover.png"));
    Game* local = addGame(*context, column, QStringLiteral("Local"));
    // The cover points at a file written under Documents, so this game counts as local; the remote
    // one has a web address.
    local->setCoverURL(QUrl::fromLocalFile(files.write(QStringLiteral("Documents/local.png"), "x")).toString());
    endTurn();
    appear();

    EXPECT_EQ(first->isCustomMainCoverLockedRaw(), false);
    EXPECT_EQ(remote->isCustomMainCoverLockedRaw(), false);
    EXPECT_EQ(remote->isCustomVerticalCoverLockedRaw(), false);
    EXPECT_EQ(local->isCustomMainCoverLockedRaw(), true);
    // Adoption puts the game's own cover URL into its custom covers and locks only the main cover.
    EXPECT_EQ(local->customCovers(), QStringList{local->coverURL()});
    EXPECT_EQ(local->isCustomVerticalCoverLockedRaw(), false);
    // Since the locks and the adoption add no step, the one extra step comes from the test's own
    // edits before the second appearance.
    EXPECT_EQ(context->undoStack()->count(), steps + 1) << "the locks and the adoption are no steps to undo";
}

// The first frame shows the board: the games all matched (no search or filter yet) and
// no more. The platform list, the sweep and the cover lock come after it.
TEST_F(StartupTasksTest, WhatTheFirstFrameDoesNotShowWaitsForIt)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    Game* game = addGame(*context, column, QStringLiteral("Celeste"));
    game->setPlatforms(QStringLiteral("PC, Switch"));
    // A file that no game points at, which the sweep should remove after the first frame.
    files.write(QStringLiteral("Documents/stray.png"), "x");
    endTurn();
    // A window opened on the library as it was loaded.
    ContentViewState window(context.get());
    StartupTasks tasks(window, documents());

    tasks.onAppear(1024);
    // Before the first frame the matched set is already filled, here the one game, with no filter
    // active.
    EXPECT_EQ(window.cachedMatchedGames(), QSet<QUuid>{game->id()});
    EXPECT_FALSE(window.isFilterActiveCache());
    EXPECT_TRUE(window.cachedUniquePlatforms().isEmpty());
    // Compared against true rather than false, since before any lock the raw value need not be
    // false.
    EXPECT_NE(game->isCustomMainCoverLockedRaw(), true);
    EXPECT_TRUE(QFileInfo::exists(documents() + QStringLiteral("/stray.png")));

    tasks.afterFirstFrame();
    StartupTasksTest::afterFirstFrameTurns();
    tasks.lastSweep().waitForFinished();
    ASSERT_TRUE(finishOnThisThread(window.filterCachesCompletion()));
    // Platforms are split from "PC, Switch" and listed once the cache rebuild finishes.
    EXPECT_EQ(window.cachedUniquePlatforms(), (QStringList{QStringLiteral("PC"), QStringLiteral("Switch")}));
    EXPECT_EQ(game->isCustomMainCoverLockedRaw(), true);
    EXPECT_FALSE(QFileInfo::exists(documents() + QStringLiteral("/stray.png")));
}

// What waits for the first frame runs once, after the start-up's own turns, in the
// order asked, a turn each; asked for after that frame, it runs on the next turn. A
// later appearance runs nothing again.
TEST_F(StartupTasksTest, TasksForTheFirstFrameRunOnceEachOnATurnOfTheirOwn)
{
    QStringList ran;
    // Queued before the window appears, in this order.
    startup->whenFirstFrameShown([&] { ran << QStringLiteral("first"); });
    startup->whenFirstFrameShown([&] { ran << QStringLiteral("second"); });
    startup->onAppear(1024);
    endTurn();
    EXPECT_TRUE(ran.isEmpty());

    startup->afterFirstFrame();
    afterFirstFrameTurns();
    // Even after the post-frame turns, neither callback has run, because they are still posted
    // events.
    EXPECT_TRUE(ran.isEmpty());
    QCoreApplication::sendPostedEvents();
    // Each delivery of posted events runs exactly one callback, in the order they were queued.
    EXPECT_EQ(ran, QStringList{QStringLiteral("first")});
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    startup->lastSweep().waitForFinished();
    EXPECT_TRUE(finishOnThisThread(startup->lastCoverAdoption()));

    // Queued after the first frame, the callback is not run at once but on the next turn.
    startup->whenFirstFrameShown([&] { ran << QStringLiteral("late"); });
    EXPECT_EQ(ran.size(), 2);
    endTurn();
    EXPECT_EQ(ran.last(), QStringLiteral("late"));

    startup->onDisappear();
    appear();
    // After a hide and a new appearance, no queued callback runs a second time, so the count stays
    // at 3.
    EXPECT_EQ(ran.size(), 3);
}

TEST_F(StartupTasksTest, SweepsTheDocumentsFolderUnlessAnImportRuns)
{
    files.write(QStringLiteral("Documents/import-in-progress.png"), "x");
    // While an import runs, its file in Documents must survive the sweep.
    state->setImporting(true);
    appear();
    EXPECT_TRUE(QFileInfo::exists(documents() + QStringLiteral("/import-in-progress.png")));

    state->setImporting(false);
    appear();
    // Once the import has ended, the next appearance sweeps the same file away.
    EXPECT_FALSE(QFileInfo::exists(documents() + QStringLiteral("/import-in-progress.png")));
}

TEST(HistoryOnStartup, OpensOnceADayInFunModeWhenWanted)
{
    // One minute past midnight, so two minutes earlier falls on the day before.
    const QDateTime now(QDate(2025, 6, 15), QTime(0, 1));
    const auto seconds = [](const QDateTime& when) { return double(when.toMSecsSinceEpoch()) / 1000; };
    const struct
    {
        bool fun;
        bool onStartup;
        double lastShown;
        // The sheet opens only with Fun Mode and the start-up option both on, and only when the
        // last showing falls on another calendar day than now, before or after it. 0 and NaN both
        // count as never shown.
        bool opens;
    } cases[] = {
        {true, true, seconds(now.addSecs(-120)), true}, // 23:59 yesterday
        {true, true, seconds(now.addSecs(60)), false},  // later the same day
        {true, true, seconds(QDateTime(now.date(), QTime(0, 0))), false},
        {true, true, 0.0, true}, // never shown: an instant in 1970
        {true, true, seconds(now.addDays(3)), true},
        {true, true, std::numeric_limits<double>::quiet_NaN(), true},
        {false, true, 0.0, false},
        {true, false, 0.0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shouldShowHistoryOnStartup(c.fun, c.onStartup, c.lastShown, now), c.opens) << c.lastShown;
}

TEST_F(StartupTasksTest, TheHistorySheetOpensAfterTheDelayAndRecordsTheTime)
{
    // Last shown at noon the day before, a different day, so this appearance should open the
    // sheet.
    state->setLastHistoryShownDate(double(Noon.addDays(-1).toMSecsSinceEpoch()) / 1000);
    startup->onAppear(1024);
    // The opening is scheduled, not done inside onAppear, even with a delay of zero.
    EXPECT_FALSE(state->isShowingHistorySheet()); // not before the delay
    endTurn();
    EXPECT_TRUE(state->isShowingHistorySheet());
    // The time of opening is recorded in seconds, taken from the injected clock.
    EXPECT_EQ(state->lastHistoryShownDate(), double(Noon.toMSecsSinceEpoch()) / 1000);

    // Later the same day: nothing.
    state->setShowingHistorySheet(false);
    // An hour later on the same day: the recorded date blocks a second showing.
    now = Noon.addSecs(3600);
    appear();
    EXPECT_FALSE(state->isShowingHistorySheet());

    // Fun Mode off: nothing is scheduled, even on a new day.
    state->setFunEnabled(false);
    now = Noon.addDays(1);
    appear();
    EXPECT_FALSE(state->isShowingHistorySheet());
}

TEST_F(StartupTasksTest, TheKeyMonitorLivesFromEachShowToTheNextHide)
{
    QList<double> widths;
    startup->setKeyMonitorInstaller([this, &widths](double width) -> std::unique_ptr<KeyMonitor> {
        // Each new monitor is asked for only after the earlier one has been destroyed.
        EXPECT_EQ(aliveMonitors, 0) << "the earlier monitor is removed first";
        widths << width;
        return std::make_unique<FakeKeyMonitor>(aliveMonitors);
    });

    appear();
    EXPECT_EQ(aliveMonitors, 1);
    EXPECT_EQ(widths, QList<double>{1024});
    startup->onDisappear();
    EXPECT_EQ(aliveMonitors, 0);
    // A hide with no monitor installed does nothing.
    startup->onDisappear(); // nothing installed: no effect
    EXPECT_FALSE(startup->hasKeyMonitor());

    appear();
    appear(); // shown again without a hide in between
    EXPECT_EQ(aliveMonitors, 1);
    // Appearing twice without a hide installs a new monitor each time, replacing the old one, so
    // one stays alive after three installs.
    EXPECT_EQ(widths.size(), 3);
}

TEST_F(StartupTasksTest, WithoutAnInstallerNoKeyMonitorIsInstalled)
{
    appear();
    // With no installer set, an appearance installs nothing.
    EXPECT_FALSE(startup->hasKeyMonitor());
}

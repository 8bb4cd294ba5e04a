/*
 * Drives the insights sheet inside a full main window, end to end. openSheet stores the wanted tab
 * in QSettings, builds and shows the window with its subsystems plugged in, clicks the toolbar's
 * Insights button and waits for the sheet to show a tab. Each test then clicks a game in that tab
 * and hands the game to expectInspectorWithWayBack. That helper checks that the sheet has closed
 * onto the inspector with the return flag set, then clicks the back button and checks that a fresh
 * sheet opens and calculates. The fixture's members are initialised in declaration order, so dir
 * must come before library and paths, which both use it.
 */
#include "app/main_window.h"
#include "app/subsystem_wiring.h"
#include "insights/insights_tabs.h"
#include "insightsview/insights_leaderboards_tab.h"
#include "insightsview/insights_sheet.h"
#include "insightsview/insights_timeline_tab.h"
#include "insightsview/leaderboard_panel.h"
#include "insightsview/timeline_scroll_area.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/modal_presenter.h"
#include "model/game.h"
#include "services/service_test_support.h"
#include "store/app_paths.h"
#include "support/hang_guard.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

#include <QAbstractButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

class InsightsRoundTripTest : public ServiceTest
{
protected:
    // The window over the library, its parts plugged in, with the insights sheet opened
    // from the toolbar on the tab of that title.
    InsightsSheet* openSheet(const QString& tab)
    {
        // The tab is chosen before the window exists by storing its title under the key the sheet
        // reads; the string must match a segment title such as "Top 100".
        QSettings().setValue(QLatin1String(InsightsTabState::SelectedTabKey), tab);
        // Applies the changes the test body made to the library before the window is built on it.
        library->processPendingChanges();
        window = std::make_unique<MainWindow>(*library, paths, environment);
        plugInSubsystems(*window, paths, {});
        // The window is sized, shown and its exposure awaited before any lookup, because
        // shownButton only returns buttons whose isVisible is true.
        window->resize(1400, 900);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get(), HangGuardMs));
        QAbstractButton* insights = shownButton(QStringLiteral("Insights"));
        // With no visible Insights button the helper returns null, which the callers'
        // ASSERT_TRUE(sheet) turns into a failure.
        if (!insights)
            return nullptr;
        QTest::mouseClick(insights, Qt::LeftButton);
        // The sheet is taken from the window's modal presenter; qobject_cast yields null if that
        // slot holds no dialog or another kind.
        auto* sheet = qobject_cast<InsightsSheet*>(window->modals().dialog(Modal::InsightsSheet));
        // The sheet first shows its calculating page with shownTab() empty, so a held tab means
        // the calculation is done and the stored tab's page is current. A timeout also returns
        // null.
        if (sheet && !QTest::qWaitFor([sheet] { return sheet->shownTab().has_value(); }, HangGuardMs))
            return nullptr;
        return sheet;
    }

    // The sheet has closed on the game, which the inspector shows with its way back; the
    // way back opens a new sheet.
    void expectInspectorWithWayBack(Game* game)
    {
        // A closed sheet leaves the presenter's slot empty, so a null dialog there marks the
        // dismissal; the test stops if that does not happen within the guard time.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->modals().dialog(Modal::InsightsSheet); }, HangGuardMs));
        ContentViewState& state = window->state();
        EXPECT_FALSE(state.isShowingInsights());
        EXPECT_EQ(state.selectedGame(), game);
        EXPECT_TRUE(state.isInspectorVisible());
        // returnToInsights is the flag behind the inspector's way back; it must already be set
        // alongside the selection.
        EXPECT_TRUE(state.returnToInsights());

        QAbstractButton* back = nullptr;
        // The back button may only appear once the inspector is laid out, hence the wait; the
        // lambda keeps the found button in back for the click.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (back = shownButton(QStringLiteral("Back to Insights"))); }, HangGuardMs));
        QTest::mouseClick(back, Qt::LeftButton);
        // These checks run straight after the click with no wait, so the back button must switch
        // state, clear the flag and the selection, and present the new sheet before the click
        // returns.
        EXPECT_TRUE(state.isShowingInsights());
        EXPECT_FALSE(state.returnToInsights());
        EXPECT_EQ(state.selectedGame(), nullptr);
        auto* reopened = qobject_cast<InsightsSheet*>(window->modals().dialog(Modal::InsightsSheet));
        ASSERT_TRUE(reopened);
        // The reopened sheet calculates again rather than reusing the earlier result: it starts in
        // the calculating state and shows a tab only later.
        EXPECT_TRUE(reopened->tabState().isCalculating());
        ASSERT_TRUE(QTest::qWaitFor([reopened] { return reopened->shownTab().has_value(); }, HangGuardMs));
    }

    // Returns the first visible QAbstractButton under the window, in findChildren order, whose
    // text or tooltip equals the argument exactly; null when none matches.
    QAbstractButton* shownButton(const QString& textOrTip) const
    {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->isVisible() && (button->text() == textOrTip || button->toolTip() == textOrTip))
                return button;
        return nullptr;
    }

    // Holds the store file and paths for one test; declared first because library and paths read
    // it in their initialisers.
    TempDir dir;
    // Opened on a store file inside dir when the fixture is built, so each test starts with its
    // own library.
    std::unique_ptr<ModelContext> library = openLibrary(dir.filePath(QStringLiteral("default.store")));
    const AppPaths paths{dir.path()};
    // Built in openSheet rather than in the fixture, so each test can fill the library before the
    // window reads it.
    std::unique_ptr<MainWindow> window;
};

} // namespace

// The toolbar opens the sheet; a Top 100 row opens its game in the inspector and closes
// the sheet; the inspector's back button opens a new sheet.
TEST_F(InsightsRoundTripTest, ARowOpensTheInspectorWhoseBackButtonReopensTheSheet)
{
    // One game rated 90 is the whole library, so it is row 0 of the My Top panel that the click
    // below targets.
    Game* hades = addGame(*library, addColumn(*library, "Backlog"), "Hades");
    hades->setMyRating(90);
    InsightsSheet* sheet = openSheet(QStringLiteral("Top 100"));
    ASSERT_TRUE(sheet);
    auto* top = qobject_cast<InsightsLeaderboardsTab*>(sheet->currentPage());
    ASSERT_TRUE(top);
    LeaderboardListView& list = top->myTopPanel().list();
    // Clicks the centre of row 0's title, in viewport coordinates; that click opens the game.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.titleRect(0).center());
    expectInspectorWithWayBack(hades);
}

// The same from the release timeline: a click on a game's cover.
TEST_F(InsightsRoundTripTest, ATimelineCoverOpensTheInspectorWhoseBackButtonReopensTheSheet)
{
    Game* hades = addGame(*library, addColumn(*library, "Backlog"), "Hades");
    // The release date is what puts the game on the timeline strip.
    hades->setReleaseDate(QDateTime(QDate(2020, 9, 17), QTime(0, 0)));
    InsightsSheet* sheet = openSheet(QStringLiteral("Release Timeline"));
    ASSERT_TRUE(sheet);
    auto* timeline = qobject_cast<InsightsTimelineTab*>(sheet->currentPage());
    ASSERT_TRUE(timeline);
    // Under the All filter the strip also holds console launches, so the node for Hades has to be
    // searched for.
    EXPECT_EQ(timeline->filter(), TimelineFilter::All);
    TimelineScrollArea& line = *timeline->timeline();
    const TimelineStrip& strip = line.strip();
    int node = 0;
    while (node < strip.count() && strip.item(node).game() != hades)
        ++node;
    ASSERT_LT(node, strip.count());
    // Scrolled into view first, because coverRect is in viewport coordinates and a click outside
    // the visible area would miss.
    line.scrollToNode(node);
    QTest::mouseClick(line.viewport(), Qt::LeftButton, {}, line.coverRect(node).center());
    expectInspectorWithWayBack(hades);
}

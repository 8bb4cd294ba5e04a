#include "app/main_window.h"
#include "app/subsystem_wiring.h"
#include "insights/insights_tabs.h"
#include "insightsview/insights_leaderboards_tab.h"
#include "insightsview/insights_sheet.h"
#include "insightsview/leaderboard_panel.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/modal_presenter.h"
#include "model/game.h"
#include "services/service_test_support.h"
#include "store/app_paths.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

#include <QAbstractButton>
#include <QTest>
#include <QToolButton>

namespace {

class InsightsRoundTripTest : public ServiceTest
{
protected:
    TempDir dir;
    std::unique_ptr<ModelContext> library = openLibrary(dir.filePath(QStringLiteral("default.store")));
};

QAbstractButton* shownButton(const QWidget& window, const QString& textOrTip)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisible() && (button->text() == textOrTip || button->toolTip() == textOrTip))
            return button;
    return nullptr;
}

} // namespace

// The toolbar opens the sheet; a Top 100 row opens its game in the inspector and closes
// the sheet; the inspector's back button opens a new sheet.
TEST_F(InsightsRoundTripTest, ARowOpensTheInspectorWhoseBackButtonReopensTheSheet)
{
    QSettings().setValue(QLatin1String(InsightsTabState::SelectedTabKey), QStringLiteral("Top 100"));
    Game* hades = addGame(*library, addColumn(*library, "Backlog"), "Hades");
    hades->setMyRating(90);
    library->processPendingChanges();
    const AppPaths paths(dir.path());
    MainWindow window(*library, paths, environment);
    plugInSubsystems(window, paths, {});
    window.resize(1400, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QAbstractButton* insights = shownButton(window, "Insights");
    ASSERT_TRUE(insights);
    QTest::mouseClick(insights, Qt::LeftButton);
    auto* sheet = qobject_cast<InsightsSheet*>(window.modals().dialog(Modal::InsightsSheet));
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->shownTab() == BacklogInsightsTab::Leaderboards; }, 20000));
    auto* top = qobject_cast<InsightsLeaderboardsTab*>(sheet->currentPage());
    ASSERT_TRUE(top);
    LeaderboardListView& list = top->myTopPanel().list();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.titleRect(0).center());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.modals().dialog(Modal::InsightsSheet); }, 10000));
    ContentViewState& state = window.state();
    EXPECT_FALSE(state.isShowingInsights());
    EXPECT_EQ(state.selectedGame(), hades);
    EXPECT_TRUE(state.isInspectorVisible());
    EXPECT_TRUE(state.returnToInsights());

    QAbstractButton* back = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (back = shownButton(window, "Back to Insights")); }, 10000));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(state.isShowingInsights());
    EXPECT_FALSE(state.returnToInsights());
    EXPECT_EQ(state.selectedGame(), nullptr);
    auto* reopened = qobject_cast<InsightsSheet*>(window.modals().dialog(Modal::InsightsSheet));
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->tabState().isCalculating());
    ASSERT_TRUE(QTest::qWaitFor([reopened] { return reopened->shownTab().has_value(); }, 20000));
}

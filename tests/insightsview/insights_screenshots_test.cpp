#include "insightsview/insights_charts_tab.h"
#include "insightsview/insights_leaderboards_tab.h"
#include "insightsview/insights_tab_bar.h"
#include "insightsview/leaderboard_model.h"
#include "insightsview/leaderboard_panel.h"
#include "support/sample_library.h"

#include "insights_view_fixture.h"

#include <QDir>
#include <QPushButton>

namespace {

// Pictures of the sheet for looking at, written only when BRINDLEMOOR_SHOTS names a
// folder: `BRINDLEMOOR_SHOTS=/tmp/shots xvfb-run -a ./test_insightsview --gtest_filter='InsightsShots.*'`.
class InsightsShots : public InsightsViewTest
{
protected:
    void SetUp() override
    {
        m_folder = qEnvironmentVariable("BRINDLEMOOR_SHOTS");
        if (m_folder.isEmpty())
            GTEST_SKIP() << "BRINDLEMOOR_SHOTS names no folder";
        QDir().mkpath(m_folder);
        InsightsViewTest::SetUp();
    }

    void save(QWidget& widget, const QString& name)
    {
        EXPECT_TRUE(widget.grab().save(QDir(m_folder).filePath(name + QStringLiteral(".png"))));
    }

    // Waits until the rows' covers are in.
    static void waitForCovers(InsightsLeaderboardsTab& tab)
    {
        for (LeaderboardPanel* panel : {&tab.myTopPanel(), &tab.metacriticPanel()}) {
            panel->list().viewport()->repaint();
            EXPECT_TRUE(QTest::qWaitFor([panel] { return !panel->model().isAnyCoverLoading(); }, 10000));
        }
        QTest::qWait(50);
    }

    QString m_folder;
};

} // namespace

TEST_F(InsightsShots, SampleLibrary)
{
    SampleLibrary::build(*context, {.gameCount = 200, .mediaFolder = store.filePath("covers"), .localCoverCount = 200});
    storeSetting(InsightsTabState::SelectedTabKey, "Charts");
    auto sheet = showSheet();
    save(*sheet, "calculating");

    clock.advance(InsightsSheet::CalculationDelaySeconds);
    ASSERT_EQ(sheet->shownTab(), BacklogInsightsTab::Charts);
    QTest::qWait(50);
    save(*sheet, "charts");
    auto* charts = qobject_cast<InsightsChartsTab*>(sheet->currentPage());
    ASSERT_TRUE(charts);
    save(*charts->widget(), "charts-whole-page");

    QTest::mouseClick(sheet->tabBar().segment(BacklogInsightsTab::Leaderboards), Qt::LeftButton);
    auto* top = qobject_cast<InsightsLeaderboardsTab*>(sheet->currentPage());
    ASSERT_TRUE(top);
    waitForCovers(*top);
    save(*sheet, "top100-all-games");
    top->setFilter(LeaderboardFilter::completed());
    waitForCovers(*top);
    save(*sheet, "top100-completed-only");
    top->setFilter(LeaderboardFilter::onPlatform("SNES"));
    waitForCovers(*top);
    save(*sheet, "top100-snes-only");
}

TEST_F(InsightsShots, EmptyLibrary)
{
    column("Backlog");
    column("Playing", ColumnCategory::Playing);
    auto sheet = calculatedSheet();
    save(*sheet, "empty-library");
}

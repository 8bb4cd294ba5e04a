#include "insightsview/insights_charts_tab.h"
#include "insightsview/insights_leaderboards_tab.h"
#include "insightsview/insights_tab_bar.h"
#include "insightsview/insights_timeline_tab.h"
#include "insightsview/leaderboard_model.h"
#include "insightsview/leaderboard_panel.h"
#include "insightsview/timeline_scroll_area.h"
#include "support/sample_library.h"
#include "support/shots_folder.h"
#include "widgets/brindle_image_cache.h"

#include "insights_view_fixture.h"

#include <QPushButton>
#include <QScrollBar>

namespace {

// Pictures of the sheet for looking at, written only when BRINDLEMOOR_SHOTS names a
// folder (see ShotsFolder).
class InsightsShots : public InsightsViewTest
{
protected:
    void SetUp() override
    {
        if (!m_shots.isSet())
            GTEST_SKIP() << "BRINDLEMOOR_SHOTS names no folder";
        InsightsViewTest::SetUp();
        // The sample library's covers lie in the store's folder.
        BrindleImageCache::shared().setLocalFolders({store.path()});
    }

    void save(QWidget& widget, const QString& name)
    {
        EXPECT_TRUE(m_shots.save(widget, name));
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

    ShotsFolder m_shots;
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

// The release timeline under each filter, at the start of the line and in its middle;
// two games in three have a vertical cover.
TEST_F(InsightsShots, ReleaseTimeline)
{
    SampleLibrary::build(*context, {.gameCount = 300, .mediaFolder = store.filePath("covers"), .localCoverCount = 300});
    const QList<Game*> games = context->games();
    for (qsizetype i = 0; i < games.size(); ++i)
        if (i % 3 != 2)
            games[i]->setVerticalCoverURL(games[i]->coverURL() + (i % 2 ? QStringLiteral("#custom") : QString()));
    storeSetting(InsightsTabState::SelectedTabKey, "Release Timeline");
    auto sheet = calculatedSheet();
    auto* tab = qobject_cast<InsightsTimelineTab*>(sheet->currentPage());
    ASSERT_TRUE(tab);
    const char* const names[] = {"all-consoles", "my-consoles", "games-only"};
    for (TimelineFilter filter : allTimelineFilters) {
        tab->setFilter(filter);
        QScrollBar* bar = tab->timeline()->horizontalScrollBar();
        for (const bool middle : {false, true}) {
            bar->setValue(middle ? bar->maximum() / 2 : 0);
            tab->timeline()->viewport()->repaint();
            QTest::qWait(300); // the covers in view arrive
            save(*sheet, QStringLiteral("timeline-%1-%2").arg(names[int(filter)], middle ? "middle" : "start"));
        }
    }
}

/*
 * Writes PNG pictures of the insights sheet and its tabs for a person to look at; the tests check
 * little beyond the saves succeeding. Every test is skipped unless BRINDLEMOOR_SHOTS holds a
 * folder. SetUp creates that folder, runs the shared fixture and points the image cache at the
 * store's folder. Each test then builds a library, stores the tab to open, gets a sheet from the
 * fixture and calls save after each state. Before a save the tests wait, either for the
 * leaderboards' covers or for a fixed time, so the pictures are drawn with their images.
 */
#include "insights/insights_view_model.h"
#include "insightsview/insights_archetype_tab.h"
#include "insightsview/insights_brindle_facts_tab.h"
#include "insightsview/insights_charts_tab.h"
#include "insightsview/insights_financials_tab.h"
#include "insightsview/insights_leaderboards_tab.h"
#include "insightsview/insights_tab_bar.h"
#include "insightsview/insights_timeline_tab.h"
#include "insightsview/leaderboard_model.h"
#include "insightsview/leaderboard_panel.h"
#include "insightsview/timeline_scroll_area.h"
#include "store/fun_mode_setting.h"
#include "support/hang_guard.h"
#include "support/sample_library.h"
#include "widgets/brindle_image_cache.h"

#include "insights_view_fixture.h"

#include <QDir>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Pictures of the sheet for looking at, written only when BRINDLEMOOR_SHOTS names a
// folder: `BRINDLEMOOR_SHOTS=/tmp/shots xvfb-run -a ./test_insightsview --gtest_filter='InsightsShots.*'`.
class InsightsShots : public InsightsViewTest
{
protected:
    void SetUp() override
    {
        // Read before the base SetUp so a skipped test does no setup work; GTEST_SKIP inside SetUp
        // returns from it and the test body is not run.
        m_folder = qEnvironmentVariable("BRINDLEMOOR_SHOTS");
        if (m_folder.isEmpty())
            GTEST_SKIP() << "BRINDLEMOOR_SHOTS names no folder";
        // mkpath makes any missing parent folders and also succeeds when the folder already
        // exists.
        QDir().mkpath(m_folder);
        InsightsViewTest::SetUp();
        // The sample library's covers lie in the store's folder.
        BrindleImageCache::shared().setLocalFolders({store.path()});
    }

    void save(QWidget& widget, const QString& name)
    {
        // grab renders the widget and its children into a pixmap; the file is the name plus .png
        // in the folder, replacing any earlier picture of that name. A failed write only fails the
        // expectation.
        EXPECT_TRUE(widget.grab().save(QDir(m_folder).filePath(name + QStringLiteral(".png"))));
    }

    // Waits until the rows' covers are in.
    static void waitForCovers(InsightsLeaderboardsTab& tab)
    {
        // The repaint comes before the wait so that the rows drawn now start loading their covers
        // before isAnyCoverLoading is polled.
        for (LeaderboardPanel* panel : {&tab.myTopPanel(), &tab.metacriticPanel()}) {
            panel->list().viewport()->repaint();
            EXPECT_TRUE(QTest::qWaitFor([panel] { return !panel->model().isAnyCoverLoading(); }, HangGuardMs));
        }
        // A short pause lets the loaded covers be painted before the grab.
        QTest::qWait(50);
    }

    QString m_folder;
};

} // namespace

TEST_F(InsightsShots, SampleLibrary)
{
    // 200 games, all with local covers, written under the store's covers folder that SetUp gave to
    // the cache.
    SampleLibrary::build(*context, {.gameCount = 200, .mediaFolder = store.filePath("covers"), .localCoverCount = 200});
    storeSetting(InsightsTabState::SelectedTabKey, "Charts");
    auto sheet = showSheet();
    // Saved before the clock advances, so this picture shows the calculating page.
    save(*sheet, "calculating");

    // Advancing the clock by the sheet's own delay finishes the calculation and shows the stored
    // Charts tab.
    clock.advance(InsightsSheet::CalculationDelaySeconds);
    ASSERT_EQ(sheet->shownTab(), BacklogInsightsTab::Charts);
    QTest::qWait(50);
    save(*sheet, "charts");
    auto* charts = qobject_cast<InsightsChartsTab*>(sheet->currentPage());
    ASSERT_TRUE(charts);
    // A second picture of the page's own widget, apart from the sheet around it.
    save(*charts->widget(), "charts-whole-page");

    // A segment click replaces the current page, so the tab is fetched again after each switch.
    QTest::mouseClick(sheet->tabBar().segment(BacklogInsightsTab::Leaderboards), Qt::LeftButton);
    auto* top = qobject_cast<InsightsLeaderboardsTab*>(sheet->currentPage());
    ASSERT_TRUE(top);
    waitForCovers(*top);
    save(*sheet, "top100-all-games");
    // Each filter change fills the rows with other games, so the covers are waited for again
    // before every save.
    top->setFilter(LeaderboardFilter::completed());
    waitForCovers(*top);
    save(*sheet, "top100-completed-only");
    top->setFilter(LeaderboardFilter::onPlatform("SNES"));
    waitForCovers(*top);
    save(*sheet, "top100-snes-only");
}

TEST_F(InsightsShots, CharacterFinancialsAndFacts)
{
    // No local covers: these tabs are pictured from the library's data alone.
    SampleLibrary::build(*context, {.gameCount = 200, .mediaFolder = store.filePath("covers"), .localCoverCount = 0});
    storeSetting(InsightsTabState::SelectedTabKey, "Character Sheet");
    // Fun Mode on, so the Brindle Facts segment exists for the click further down.
    storeSetting(FunModeSettingKey, true);
    // calculatedSheet, unlike showSheet above, gives a sheet whose calculation is done, so the
    // stored tab is shown at once.
    auto sheet = calculatedSheet();
    ASSERT_EQ(sheet->shownTab(), BacklogInsightsTab::Archetype);
    QTest::qWait(50);
    save(*sheet, "character-sheet");

    QTest::mouseClick(sheet->tabBar().segment(BacklogInsightsTab::Financials), Qt::LeftButton);
    auto* financials = qobject_cast<InsightsFinancialsTab*>(sheet->currentPage());
    ASSERT_TRUE(financials);
    QTest::qWait(50);
    save(*sheet, "financials");
    save(*financials->widget(), "financials-whole-page");

    QTest::mouseClick(sheet->tabBar().segment(BacklogInsightsTab::BrindleFacts), Qt::LeftButton);
    auto* facts = qobject_cast<InsightsBrindleFactsTab*>(sheet->currentPage());
    ASSERT_TRUE(facts);
    QTest::qWait(50);
    save(*sheet, "brindle-facts");
    save(*facts->widget(), "brindle-facts-whole-page");
}

TEST_F(InsightsShots, EmptyLibrary)
{
    // Columns but no games, so the sheet calculates over an empty library.
    column("Backlog");
    column("Playing", ColumnCategory::Playing);
    auto sheet = calculatedSheet();
    save(*sheet, "empty-library");

    // The sheet shows its notice on every tab; the character sheet of a library without
    // games, as the tab itself draws it.
    sheet->tabState().select(BacklogInsightsTab::Archetype);
    save(*sheet, "empty-library-on-character-sheet");
    // Built straight from the view model's profile and shown in its own window at the sheet's
    // width, so the picture shows what the tab draws on its own, apart from the sheet's notice.
    InsightsArchetypeTab tab(sheet->viewModel().archetypeProfile());
    tab.resize(InsightsSheet::Width, 400);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab, HangGuardMs));
    save(tab, "character-sheet-empty-library");
}

// The release timeline under each filter, at the start of the line and in its middle;
// two games in three have a vertical cover.
TEST_F(InsightsShots, ReleaseTimeline)
{
    SampleLibrary::build(*context, {.gameCount = 300, .mediaFolder = store.filePath("covers"), .localCoverCount = 300});
    const QList<Game*> games = context->games();
    // Every third game (i % 3 == 2) gets no vertical cover. Of the rest, odd indices get the cover
    // URL with #custom appended and even ones the plain URL. For i = 0 to 5 this gives plain,
    // custom, none, custom, plain, none.
    for (qsizetype i = 0; i < games.size(); ++i)
        if (i % 3 != 2)
            games[i]->setVerticalCoverURL(games[i]->coverURL() + (i % 2 ? QStringLiteral("#custom") : QString()));
    storeSetting(InsightsTabState::SelectedTabKey, "Release Timeline");
    auto sheet = calculatedSheet();
    auto* tab = qobject_cast<InsightsTimelineTab*>(sheet->currentPage());
    ASSERT_TRUE(tab);
    // Indexed by int(filter), so its order must follow TimelineFilter's values as
    // allTimelineFilters yields them.
    const char* const names[] = {"all-consoles", "my-consoles", "games-only"};
    for (TimelineFilter filter : allTimelineFilters) {
        tab->setFilter(filter);
        QScrollBar* bar = tab->timeline()->horizontalScrollBar();
        for (const bool middle : {false, true}) {
            // For each filter, one picture at the start of the line and one at half the scroll
            // range.
            bar->setValue(middle ? bar->maximum() / 2 : 0);
            tab->timeline()->viewport()->repaint();
            QTest::qWait(300); // the covers in view arrive
            save(*sheet, QStringLiteral("timeline-%1-%2").arg(names[int(filter)], middle ? "middle" : "start"));
        }
    }
}

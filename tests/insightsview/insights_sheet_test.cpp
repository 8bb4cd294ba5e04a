/*
 * Tests the insights sheet on its own, through the shared view fixture. Each test has two games in
 * a Backlog column, a tab title stored in QSettings before the sheet is shown, and a clock the
 * test advances to let the calculation finish. The helpers read the tab bar's segment buttons in
 * allInsightsTabs order and skip tabs that have no segment. storedTab reads the same settings key
 * the sheet writes when a segment is clicked. The tests follow the sheet's order: it shows,
 * calculates once after its delay, and only then shows a page and accepts segment clicks.
 */
#include "insights/insights_view_model.h"
#include "insightsview/insights_charts_tab.h"
#include "insightsview/insights_leaderboards_tab.h"
#include "insightsview/insights_tab_bar.h"
#include "insightsview/leaderboard_model.h"
#include "insightsview/leaderboard_panel.h"
#include "store/fun_mode_setting.h"

#include "insights_view_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using Tab = BacklogInsightsTab;

class InsightsSheetTest : public InsightsViewTest
{
protected:
    void SetUp() override
    {
        InsightsViewTest::SetUp();
        BoardColumn* backlog = column("Backlog");
        game(backlog, "Outer Wilds", 95, 85);
        game(backlog, "Celeste", 90, 92);
    }

    // Tabs without a segment are skipped, so with Fun Mode off the list holds five titles rather
    // than six.
    static QStringList segmentTitles(const InsightsSheet& sheet)
    {
        QStringList titles;
        for (Tab tab : allInsightsTabs())
            if (QPushButton* segment = sheet.tabBar().segment(tab))
                titles << segment->text();
        return titles;
    }

    // Titles of the checked segments only; empty while no tab has been chosen yet.
    static QStringList checkedSegments(const InsightsSheet& sheet)
    {
        QStringList titles;
        for (Tab tab : allInsightsTabs())
            if (QPushButton* segment = sheet.tabBar().segment(tab); segment && segment->isChecked())
                titles << segment->text();
        return titles;
    }

    // Returns an empty string when nothing is stored under the key.
    static QString storedTab() { return QSettings().value(QLatin1String(InsightsTabState::SelectedTabKey)).toString(); }
};

} // namespace

TEST_F(InsightsSheetTest, CalculatesOnceAfterItShowsAndLocksTheTabsUntilThen)
{
    storeSetting(InsightsTabState::SelectedTabKey, "Top 100");
    auto sheet = showSheet();
    EXPECT_EQ(sheet->size(), QSize(950, 700));
    EXPECT_EQ(sheet->windowTitle(), "Backlog Insights");
    // The row takes its stated width, more where six titles need it.
    EXPECT_GE(sheet->tabBar().segment(Tab::Charts)->parentWidget()->width(), InsightsTabBar::SegmentsWidth);
    EXPECT_EQ(segmentTitles(*sheet), QStringList({"Charts", "Top 100", "Release Timeline", "Character Sheet",
                                                   "Financials", "Brindle Facts"}));

    // While calculating: the progress, and segments that take no clicks.
    clock.advance(0.3);
    // At 0.3 seconds the calculation has not run yet: the view model has no games, no tab is shown
    // and the page is the progress indicator.
    EXPECT_TRUE(sheet->viewModel().allGames().isEmpty());
    EXPECT_EQ(sheet->shownTab(), std::nullopt);
    EXPECT_EQ(sheet->currentPage()->accessibleName(), "Crunching the numbers...");
    QPushButton* charts = sheet->tabBar().segment(Tab::Charts);
    EXPECT_FALSE(charts->isEnabled());
    // A click on a disabled button does nothing, so the stored tab and the checked segment both
    // stay Top 100.
    QTest::mouseClick(charts, Qt::LeftButton);
    EXPECT_EQ(storedTab(), "Top 100");
    EXPECT_EQ(checkedSegments(*sheet), QStringList({"Top 100"}));

    // A further 0.05 seconds, 0.35 in total, passes the delay: the two games arrive, the segments
    // are enabled and the stored Top 100 tab is shown.
    clock.advance(0.05);
    EXPECT_EQ(sheet->viewModel().allGames().size(), 2);
    EXPECT_TRUE(charts->isEnabled());
    EXPECT_EQ(sheet->shownTab(), Tab::Leaderboards);
    EXPECT_TRUE(qobject_cast<InsightsLeaderboardsTab*>(sheet->currentPage()));

    // A segment stores its tab and shows it; nothing calculates again.
    QSignalSpy recalculated(&sheet->viewModel(), &InsightsViewModel::allGamesChanged);
    QTest::mouseClick(charts, Qt::LeftButton);
    EXPECT_EQ(storedTab(), "Charts");
    EXPECT_EQ(checkedSegments(*sheet), QStringList({"Charts"}));
    EXPECT_TRUE(qobject_cast<InsightsChartsTab*>(sheet->currentPage()));
    // Ten more seconds still bring no second calculation.
    clock.advance(10);
    EXPECT_EQ(recalculated.count(), 0);
}

// Fun Mode off with the fun tab stored: five segments and none chosen while
// calculating, then "Charts", shown and stored.
TEST_F(InsightsSheetTest, AStoredFunTabGivesWayToChartsWithoutFunMode)
{
    // Cleared so that only the two settings below are stored.
    QSettings().clear();
    storeSetting(FunModeSettingKey, false);
    storeSetting(InsightsTabState::SelectedTabKey, "Brindle Facts");
    auto sheet = showSheet();
    EXPECT_EQ(segmentTitles(*sheet).size(), 5);
    // No segment is checked before the calculation, even though a tab title is stored.
    EXPECT_TRUE(checkedSegments(*sheet).isEmpty());
    clock.advance(InsightsSheet::CalculationDelaySeconds);
    EXPECT_EQ(checkedSegments(*sheet), QStringList({"Charts"}));
    EXPECT_EQ(sheet->shownTab(), Tab::Charts);
    // The fallback to Charts is also written back to settings.
    EXPECT_EQ(storedTab(), "Charts");
}

// A fresh install: Fun Mode was never stored, the window shows it on, and so does the
// sheet, with the fun tab there to pick.
TEST_F(InsightsSheetTest, AFreshSettingsStoreShowsBrindleFacts)
{
    QSettings().clear();
    // Fun Mode reads as enabled when nothing is stored for it.
    ASSERT_TRUE(window().isFunEnabled());
    auto sheet = calculatedSheet();
    EXPECT_EQ(segmentTitles(*sheet).last(), "Brindle Facts");
    QTest::mouseClick(sheet->tabBar().segment(Tab::BrindleFacts), Qt::LeftButton);
    EXPECT_EQ(sheet->shownTab(), Tab::BrindleFacts);
}

TEST_F(InsightsSheetTest, FunModeFromTheMainWindowReachesTheOpenSheet)
{
    storeSetting(FunModeSettingKey, true);
    storeSetting(InsightsTabState::SelectedTabKey, "Brindle Facts");
    auto sheet = calculatedSheet();
    EXPECT_EQ(segmentTitles(*sheet).size(), 6);
    EXPECT_EQ(sheet->shownTab(), Tab::BrindleFacts);

    // Turning Fun Mode off while Brindle Facts is shown removes its segment, falls back to Charts
    // and stores that.
    window().setFunEnabled(false);
    EXPECT_EQ(segmentTitles(*sheet).size(), 5);
    EXPECT_EQ(sheet->shownTab(), Tab::Charts);
    EXPECT_EQ(storedTab(), "Charts");

    window().setFunEnabled(true);
    EXPECT_EQ(segmentTitles(*sheet).size(), 6);
    QTest::mouseClick(sheet->tabBar().segment(Tab::Financials), Qt::LeftButton);
    // Turning it off while a tab other than the fun one is shown keeps that tab and its checked
    // segment.
    window().setFunEnabled(false);
    EXPECT_EQ(sheet->shownTab(), Tab::Financials);
    EXPECT_EQ(checkedSegments(*sheet), QStringList({"Financials"}));
}

// Only the chosen tab exists, built anew each time: the Top 100 filter starts over.
TEST_F(InsightsSheetTest, EachChoiceBuildsTheTabAnew)
{
    auto sheet = calculatedSheet();
    QTest::mouseClick(sheet->tabBar().segment(Tab::Leaderboards), Qt::LeftButton);
    auto* top = qobject_cast<InsightsLeaderboardsTab*>(sheet->currentPage());
    ASSERT_TRUE(top);
    top->setFilter(LeaderboardFilter::completed());
    QTest::mouseClick(sheet->tabBar().segment(Tab::Archetype), Qt::LeftButton);
    EXPECT_EQ(sheet->shownTab(), Tab::Archetype);
    QTest::mouseClick(sheet->tabBar().segment(Tab::Leaderboards), Qt::LeftButton);
    top = qobject_cast<InsightsLeaderboardsTab*>(sheet->currentPage());
    ASSERT_TRUE(top);
    EXPECT_EQ(top->filter(), LeaderboardFilter::all());
    // Processes deferred deletions, so a replaced page scheduled with deleteLater is gone before
    // the children are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheet->findChildren<InsightsLeaderboardsTab*>().size(), 1);
}

TEST_F(InsightsSheetTest, AnEmptyLibraryShowsTheNoticeOnEveryTab)
{
    // A new store file replaces the fixture's library, so this sheet sees none of the games from
    // SetUp.
    context = openLibrary(store.filePath(QStringLiteral("empty.store")));
    column("Backlog");
    auto sheet = calculatedSheet();
    const auto showsNotice = [&sheet] {
        const QList<QLabel*> labels = sheet->currentPage()->findChildren<QLabel*>();
        // The notice is found by its label text anywhere under the current page.
        return std::any_of(labels.cbegin(), labels.cend(), [](QLabel* l) { return l->text() == "No Data Available"; });
    };
    EXPECT_TRUE(showsNotice());
    // The segments stay enabled and clicks still store the tab, but shownTab stays empty because
    // only the notice is shown.
    for (Tab tab : {Tab::Leaderboards, Tab::Financials, Tab::Charts}) {
        QPushButton* segment = sheet->tabBar().segment(tab);
        ASSERT_TRUE(segment->isEnabled());
        QTest::mouseClick(segment, Qt::LeftButton);
        EXPECT_EQ(storedTab(), insightsTabTitle(tab));
        EXPECT_TRUE(showsNotice());
        EXPECT_EQ(sheet->shownTab(), std::nullopt);
    }
}

// Return belongs to a Top 100 rating field; elsewhere it is "Done".
TEST_F(InsightsSheetTest, DoneClosesTheSheetButNotFromTheRatingField)
{
    storeSetting(InsightsTabState::SelectedTabKey, "Top 100");
    auto sheet = calculatedSheet();
    QSignalSpy finished(sheet.get(), &QDialog::finished);
    auto* top = qobject_cast<InsightsLeaderboardsTab*>(sheet->currentPage());
    ASSERT_TRUE(top);
    LeaderboardListView& list = top->myTopPanel().list();
    // Row 1 must be Celeste, as asserted, for the badge click below to edit that game's rating.
    Game* celeste = top->myTopPanel().model().gameAt(1);
    ASSERT_EQ(celeste->title(), "Celeste");
    // Clicking row 1's badge opens an inline editor named ratingField inside the viewport.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.badgeRect(1).center());
    auto* field = list.viewport()->findChild<QLineEdit*>("ratingField");
    ASSERT_TRUE(field);
    QTest::keyClicks(field, "99");
    // Return commits the rating, and processEvents lets the commit land before the checks. The
    // sheet's finished signal must not fire from this key.
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(celeste->myRating(), 99);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(sheet->isVisible());

    // The Done button is found by its object name; one click finishes the dialog once and hides
    // it.
    QTest::mouseClick(sheet->findChild<QPushButton*>("doneButton"), Qt::LeftButton);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(sheet->isVisible());
}

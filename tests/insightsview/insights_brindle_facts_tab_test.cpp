/*
 * Checks the Fun Mode facts tab of the insights sheet. It covers which cards the calculation
 * yields and their figures, how the metric card steps through its metrics and starts again on a
 * new visit, and how big figures and long sentences are fitted. The fixture stores Fun Mode and
 * the selected tab before calculatedSheet builds the sheet, so the sheet opens on this page.
 * factsTab then reads the current page and yields null when another page is current.
 */
#include "insightsview/brindle_card.h"
#include "insightsview/insights_brindle_facts_tab.h"
#include "insightsview/insights_tab_bar.h"
#include "store/fun_mode_setting.h"
#include "widgets/fitting_label.h"
#include "widgets/wrapped_lines.h"

#include "insights_view_fixture.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>

namespace {

class InsightsBrindleFactsTabTest : public InsightsViewTest
{
protected:
    // The sheet in Fun Mode, open on the fun tab.
    std::unique_ptr<InsightsSheet> factsSheet()
    {
        // Both settings are stored before the sheet is built, so the sheet it returns opens on the
        // facts tab.
        storeSetting(FunModeSettingKey, true);
        storeSetting(InsightsTabState::SelectedTabKey, "Brindle Facts");
        return calculatedSheet();
    }

    static InsightsBrindleFactsTab* factsTab(const InsightsSheet& sheet)
    {
        // qobject_cast gives null if the current page is not the facts tab, which is why each test
        // asserts on the result.
        return qobject_cast<InsightsBrindleFactsTab*>(sheet.currentPage());
    }

    static QStringList titles(const InsightsBrindleFactsTab& tab)
    {
        QStringList result;
        for (const BrindleCard* card : tab.cards())
            result << card->title();
        return result;
    }
};

} // namespace

// One dated game and one undated game. The dated game adds the "Oldest Dust-Gatherer" card, making
// six cards.
TEST_F(InsightsBrindleFactsTabTest, CardsFromTheCalculationWithTheOldestGameFifth)
{
    BoardColumn* backlog = column("Backlog");
    game(backlog, "Pong", 0, std::nullopt, [](Game& g) {
        g.setReleaseDate(QDateTime(QDate(1972, 11, 29), QTime(12, 0)));
        g.setTimeToBeat(100);
    });
    game(backlog, "Undated");
    auto sheet = factsSheet();
    InsightsBrindleFactsTab* tab = factsTab(*sheet);
    ASSERT_TRUE(tab);

    // Both games count, including the one without a release date.
    EXPECT_EQ(tab->sourceLabel()->text(), "Calculated from 2 games");
    EXPECT_EQ(titles(*tab), QStringList({"No-Sleep Marathon", "The Geese Height Metric", "Critical Bias Index",
                                         "Caffeine Fuel", "Oldest Dust-Gatherer", "Lifetime Horizon"}));
    const BrindleCard* oldest = tab->cards()[4];
    EXPECT_EQ(oldest->bigStat(), "1972");
    // The age is worked out from today's year, so the expected text does not go stale.
    EXPECT_EQ(oldest->description(), QStringLiteral("'Pong' is your oldest game, released %1 years ago!")
                                         .arg(QDate::currentDate().year() - 1972));
    // 100 hours of time to beat divided by 24 is about 4.17 days, shown as "4.2 Days".
    EXPECT_EQ(tab->cards()[0]->bigStat(), "4.2 Days");
    // Only the metric card has an action.
    for (const BrindleCard* card : tab->cards())
        EXPECT_EQ(card->actionButton() != nullptr, card == tab->metricCard());
    EXPECT_EQ(tab->metricCard()->actionButton()->cursor().shape(), Qt::PointingHandCursor);
    // Each card is at least MinimumHeight tall, whatever its text.
    for (const BrindleCard* card : tab->cards())
        EXPECT_GE(card->height(), BrindleCard::MinimumHeight);
}

// Twelve undated games give a fixed collection, so the metric figures below are known in advance.
TEST_F(InsightsBrindleFactsTabTest, TheArrowStepsTheMetricAndANewTabStartsAgain)
{
    BoardColumn* backlog = column("Backlog");
    for (int i = 0; i < 12; ++i)
        game(backlog, QStringLiteral("Game %1").arg(i));
    auto sheet = factsSheet();
    InsightsBrindleFactsTab* tab = factsTab(*sheet);
    ASSERT_TRUE(tab);
    // No dated game: five cards, "Lifetime Horizon" fifth.
    EXPECT_EQ(titles(*tab).size(), 5);
    EXPECT_EQ(titles(*tab).last(), "Lifetime Horizon");

    // Three metrics and then the first two again: the shown metric wraps after the third, while
    // currentMetricIndex keeps counting with each press.
    const QStringList expected[] = {
        {"The Geese Height Metric", "3 Geese", "Stacked vertically, your collection is roughly 3 geese tall."},
        {"The Grass Snake Metric", "3 Grass Snakes", "Laid end-to-end, your collection is roughly 3 grass snakes long."},
        {"The Arby's Sandwich Metric", "15 Arby's Sandwiches",
         "Lined up side-by-side, your collection is roughly 15 arby's sandwiches wide."},
        {"The Geese Height Metric", "3 Geese", "Stacked vertically, your collection is roughly 3 geese tall."},
        {"The Grass Snake Metric", "3 Grass Snakes", "Laid end-to-end, your collection is roughly 3 grass snakes long."},
    };
    for (int presses = 0; presses < 5; ++presses) {
        SCOPED_TRACE(presses);
        const BrindleCard* metric = tab->metricCard();
        EXPECT_EQ(tab->currentMetricIndex(), presses);
        EXPECT_EQ(QStringList({metric->title(), metric->bigStat(), metric->description()}), expected[presses]);
        // Each click on the metric card's action button moves it to the next metric.
        QTest::mouseClick(metric->actionButton(), Qt::LeftButton);
    }
    // After five steps the metric card is still the second card in the list.
    EXPECT_EQ(tab->cards()[1], tab->metricCard());

    // Leaving the tab and coming back shows the geese again.
    QTest::mouseClick(sheet->tabBar().segment(BacklogInsightsTab::Charts), Qt::LeftButton);
    QTest::mouseClick(sheet->tabBar().segment(BacklogInsightsTab::BrindleFacts), Qt::LeftButton);
    // The page is read again after switching, not taken from the pointer held before.
    tab = factsTab(*sheet);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->currentMetricIndex(), 0);
    EXPECT_EQ(tab->metricCard()->title(), "The Geese Height Metric");
}

// A big figure too long for its card shrinks to 80 % on one line and is then cut.
TEST_F(InsightsBrindleFactsTabTest, ABigFigureShrinksThenIsCut)
{
    // A time to beat of 1e300 hours makes the day figure far too long for its card.
    game(column("Backlog"), "Endless", 0, std::nullopt, [](Game& g) { g.setTimeToBeat(1e300); });
    auto sheet = factsSheet();
    InsightsBrindleFactsTab* tab = factsTab(*sheet);
    ASSERT_TRUE(tab);
    const FittingLabel* days = tab->cards()[0]->bigStatLabel();
    // 80 % of 24 is 19.2, which is 19 in whole pixels.
    EXPECT_EQ(days->fittedPixelSize(), 19); // 24 at 80 %, whole pixels
    ASSERT_EQ(days->shownLines().size(), 1);
    EXPECT_TRUE(days->shownLines().first().endsWith(QChar(0x2026)));
    // 9223372036854775807 is the largest signed 64-bit value, so the huge count stops at that
    // limit.
    EXPECT_EQ(tab->cards()[3]->bigStat(), "9223372036854775807 Shots");
}

// The oldest game's title may be of any length: its sentence stops after a few lines with
// an ellipsis, and the tab measures no more of the text than those lines show.
TEST_F(InsightsBrindleFactsTabTest, AHugeTitleIsCutAfterAFewLinesAndCostsOnlyWhatTheyShow)
{
    // A 100,000-character title goes into the oldest-game sentence.
    const QString title(100000, u'a');
    game(column("Backlog"), title, 0, std::nullopt,
         [](Game& g) { g.setReleaseDate(QDateTime(QDate(1972, 11, 29), QTime(12, 0))); });
    // The counter is read before the sheet is built, so only the characters measured for this
    // sheet are counted.
    const qint64 measuredBefore = measuredCharacters();
    auto sheet = factsSheet();
    InsightsBrindleFactsTab* tab = factsTab(*sheet);
    ASSERT_TRUE(tab);
    QCoreApplication::processEvents();
    // Processing events and grabbing the sheet forces layout and painting, so any measuring is
    // done before the count is read.
    sheet->grab();
    const BrindleCard* oldest = tab->cards()[4];
    ASSERT_EQ(oldest->title(), "Oldest Dust-Gatherer");
    const QStringList lines = oldest->descriptionLabel()->shownLines();
    EXPECT_EQ(lines.size(), BrindleCard::DescriptionLineLimit);
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
    EXPECT_LT(oldest->height(), 2 * BrindleCard::MinimumHeight);
    // 100000 / 5 is 20000: the tab must measure less than a fifth of the title.
    EXPECT_LT(measuredCharacters() - measuredBefore, title.size() / 5);
}

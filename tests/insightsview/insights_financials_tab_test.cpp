/*
 * Checks the financials tab in US English: the four value cards, the cost per hour of play and its
 * sentence, and the platform bar chart. The fixture's DefaultLocale member fixes the currency sign
 * and digit grouping for every test. financialsTab settles the board, calculates the shared model
 * from the window's columns, and only then builds and shows the tab from that model. The helpers
 * read back the card texts, the single bar series and the platform rows of the vertical axis.
 */
#include "insights/insights_view_model.h"
#include "insightsview/financial_card.h"
#include "insightsview/insights_financials_tab.h"
#include "support/default_locale.h"
#include "support/hang_guard.h"
#include "widgets/fitting_label.h"

#include "insights_view_fixture.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalBarSeries>

namespace {

class InsightsFinancialsTabTest : public InsightsViewTest
{
protected:
    std::unique_ptr<InsightsFinancialsTab> financialsTab()
    {
        settle();
        model.calculate(window().columns());
        auto tab = std::make_unique<InsightsFinancialsTab>(model);
        tab->resize(950, 640);
        tab->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tab.get(), HangGuardMs));
        return tab;
    }

    // One "title: amount" string per card, in card order.
    static QStringList amounts(const InsightsFinancialsTab& tab)
    {
        QStringList texts;
        for (const FinancialCard* card : tab.cards())
            texts << card->title() + ": " + card->amountLabel()->text();
        return texts;
    }

    // Gives null unless the chart holds exactly one series and that series is a horizontal bar
    // series.
    static QHorizontalBarSeries* bars(const InsightsFinancialsTab& tab)
    {
        const QList<QAbstractSeries*> series = tab.platformChart()->chart()->series();
        return series.size() == 1 ? qobject_cast<QHorizontalBarSeries*>(series.first()) : nullptr;
    }

    // Returns the categories of the first bar category axis on the vertical side, or an empty list
    // when the chart has none, as on an empty board.
    static QStringList rowsBottomUp(const InsightsFinancialsTab& tab)
    {
        for (QAbstractAxis* axis : tab.platformChart()->chart()->axes(Qt::Vertical))
            if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis))
                return categories->categories();
        return {};
    }

    // Declared before the model, so the locale is in place before anything is calculated or
    // formatted.
    DefaultLocale us{QLocale(QLocale::English, QLocale::UnitedStates)};
    InsightsViewModel model;
};

} // namespace

// Prices of 7.6 in the backlog, 5 in a finished column and 0 in the wishlist.
TEST_F(InsightsFinancialsTabTest, AmountsInWholeDollarsAndTheHourInCents)
{
    BoardColumn* backlog = column("Backlog");
    BoardColumn* completed = column("Completed", ColumnCategory::Finished);
    BoardColumn* wishlist = column("Wishlist", ColumnCategory::Wishlist);
    game(backlog, "Priced", 0, std::nullopt, [](Game& g) {
        g.setPurchasePrice(7.6);
        g.setPlatforms("PC");
    });
    game(completed, "Beaten", 0, std::nullopt, [](Game& g) {
        g.setPurchasePrice(5);
        g.setTimeToBeat(2);
        g.setPlatforms("SNES");
    });
    game(wishlist, "Free", 0, std::nullopt, [](Game& g) {
        g.setPurchasePrice(0);
        g.setPlatforms("Game Boy");
    });
    auto tab = financialsTab();

    // 12.6 in all rounds to $13.
    EXPECT_EQ(amounts(*tab), QStringList({"Total Collection Value: $13", "Backlog Value At Risk: $8",
                                          "Completed Value: $5", "Graveyard Cost: $0"}));
    // Only the completed game has a time: $5 over 2 hours gives $2.50 an hour, shown in cents.
    EXPECT_EQ(tab->costFigure()->text(), "$2.50");
    EXPECT_EQ(tab->costSentence()->text(), "Based on your completed games, you pay $2.50 for every hour of entertainment.");
    for (const FinancialCard* card : tab->cards())
        EXPECT_GE(card->height(), FinancialCard::MinimumHeight);

    // The list's first platform at the top: the axis runs upwards, so it comes last; the
    // platform of no value keeps its row.
    EXPECT_EQ(rowsBottomUp(*tab), QStringList({"Game Boy", "SNES", "PC"}));
    QHorizontalBarSeries* series = bars(*tab);
    ASSERT_TRUE(series);
    ASSERT_EQ(series->count(), 1);
    const QBarSet* set = series->barSets().first();
    // One value per platform row, listed bottom to top like the axis.
    ASSERT_EQ(set->count(), 3);
    EXPECT_EQ(set->at(0), 0.0);
    EXPECT_EQ(set->at(1), 5.0);
    // 7.6 has no exact binary form, so it is compared as a double rather than with exact equality.
    EXPECT_DOUBLE_EQ(set->at(2), 7.6);
}

// With no games, every figure reads zero and the chart has no platform rows.
TEST_F(InsightsFinancialsTabTest, AnEmptyBoardShowsZerosAndNoBars)
{
    column("Backlog");
    auto tab = financialsTab();
    EXPECT_EQ(amounts(*tab), QStringList({"Total Collection Value: $0", "Backlog Value At Risk: $0",
                                          "Completed Value: $0", "Graveyard Cost: $0"}));
    EXPECT_EQ(tab->costFigure()->text(), "$0.00");
    EXPECT_EQ(tab->costSentence()->text(), "Based on your completed games, you pay $0.00 for every hour of entertainment.");
    EXPECT_TRUE(rowsBottomUp(*tab).isEmpty());
}

// An amount too long for its card shrinks to 80 % on its one line, then is cut short.
TEST_F(InsightsFinancialsTabTest, ALongAmountShrinksThenIsCut)
{
    // 1.5e15 dollars produces an amount long enough to overflow a card.
    game(column("Backlog"), "Hoard", 0, std::nullopt, [](Game& g) { g.setPurchasePrice(1.5e15); });
    auto tab = financialsTab();
    // The narrower width leaves too little room for the amount, and the short wait lets the resize
    // be laid out.
    tab->resize(520, 640);
    QTest::qWait(10);
    const FittingLabel* total = tab->cards()[0]->amountLabel();
    // The label keeps the full formatted text, with separators, while only what fits is shown.
    EXPECT_EQ(total->text(), "$1,500,000,000,000,000");
    EXPECT_EQ(total->fittedPixelSize(), 25); // 32 at 80 %, whole pixels
    ASSERT_EQ(total->shownLines().size(), 1);
    EXPECT_TRUE(total->shownLines().first().endsWith(QChar(0x2026)));
}

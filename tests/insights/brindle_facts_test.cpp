/*
 * Checks the Brindle Facts cards: brindleFacts turns a BrindleFactsFigures record and a press
 * count into an ordered list of BrindleFact cards, and brindleFactsFigures fills that record from
 * an InsightsViewModel after calculate. The helpers build figures with a pinned current year and
 * find cards by title, so each case checks one card's bigStat and description strings. Cases cover
 * how hour totals become days, shots and years, saturation at the 64-bit limits and on NaN,
 * decimals under another locale, the critical-bias thresholds, card order, and the metric card
 * that alone steps with presses.
 */
#include "insights/brindle_facts.h"
#include "insights/insights_view_model.h"

#include "library_fixture.h"
#include "support/default_locale.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The current year is pinned so the clear-year and "years ago" texts don't follow the clock; 2026
// − 1972 gives the 54 in the Pong case.
constexpr int ThisYear = 2026;

// Only count, playtime and year are set; criticalBias and oldestGame keep their defaults, and the
// order check relies on the default oldestGame producing no oldest-game card.
BrindleFactsFigures figuresWith(double hours, qint64 games = 12)
{
    BrindleFactsFigures figures;
    figures.gameCount = games;
    figures.totalPlaytime = hours;
    figures.currentYear = ThisYear;
    return figures;
}

// The pointer points into the list passed in, so it is valid only while that list lives; callers
// ASSERT it non-null before dereferencing, since an absent title returns nullptr.
const BrindleFact* factTitled(const QList<BrindleFact>& facts, const QString& title)
{
    for (const BrindleFact& fact : facts)
        if (fact.title == title)
            return &fact;
    return nullptr;
}

// Titles in list order, so card order is checked with a single QStringList comparison.
QStringList titlesOf(const QList<BrindleFact>& facts)
{
    QStringList titles;
    for (const BrindleFact& fact : facts)
        titles << fact.title;
    return titles;
}

} // namespace

// Each row traces one total through three cards: days are hours / 24 to one decimal (100 / 24 =
// 4.17 gives "4.2"), shots are hours / 4 as a whole number (100 → 25), and years are hours / (8 ×
// 52) (416 → "1.0"). The clear year adds the years rounded up: 100 hours is 0.24 years and reaches
// 2027, and 416.5 hours is just over one year and reaches 2028.
TEST(BrindleFacts, HourFiguresFromTheTotalTimeToBeat)
{
    struct Case
    {
        double hours;
        const char* days;
        const char* wholeHours;
        const char* shots;
        const char* years;
        const char* clearYear;
    };
    // With the largest double, every whole-number figure and the clear year saturate at the qint64
    // maximum; the day and year texts are left unchecked through their null entries.
    const double huge = std::numeric_limits<double>::max();
    const Case cases[] = {
        {0, "0.0 Days", "0", "0 Shots", "0.0 Years", "2026"},
        {100, "4.2 Days", "100", "25 Shots", "0.2 Years", "2027"},
        {416, "17.3 Days", "416", "104 Shots", "1.0 Years", "2027"},
        {416.5, "17.4 Days", "416", "104 Shots", "1.0 Years", "2028"}, // a started year counts
        // Whole numbers stop at the ends of the 64-bit integers.
        {huge, nullptr, "9223372036854775807", "9223372036854775807 Shots", nullptr, "9223372036854775807"},
        {std::numeric_limits<double>::quiet_NaN(), nullptr, "0", "0 Shots", nullptr, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        // Press count 0; only the metric card depends on it, not the three cards read here.
        const QList<BrindleFact> facts = brindleFacts(figuresWith(c.hours), 0);
        const BrindleFact* marathon = factTitled(facts, "No-Sleep Marathon");
        const BrindleFact* caffeine = factTitled(facts, "Caffeine Fuel");
        const BrindleFact* horizon = factTitled(facts, "Lifetime Horizon");
        ASSERT_TRUE(marathon && caffeine && horizon);
        // A null entry means the row doesn't pin that text.
        if (c.days) {
            EXPECT_EQ(marathon->bigStat, QLatin1String(c.days));
        }
        EXPECT_EQ(marathon->description, QStringLiteral("If you quit your job and stopped sleeping, it would take %1 "
                                                        "continuous hours to beat your backlog.")
                                             .arg(QLatin1String(c.wholeHours)));
        EXPECT_EQ(caffeine->bigStat, QLatin1String(c.shots));
        // chopped(6) drops " Shots", so the description must carry the same number as the big
        // stat.
        const QString shots = QString(QLatin1String(c.shots)).chopped(6);
        EXPECT_EQ(caffeine->description,
                  QStringLiteral("At 1 shot of espresso per 4 hours of gaming, this requires %1 shots to beat.").arg(shots));
        if (c.years) {
            EXPECT_EQ(horizon->bigStat, QLatin1String(c.years));
        }
        EXPECT_EQ(horizon->description,
                  QStringLiteral("At 8 hours per week, it will take until year %1 to clear.").arg(QLatin1String(c.clearYear)));
    }
}

TEST(BrindleFacts, DecimalsUseAPointInEveryLocale)
{
    // DefaultLocale switches the default locale to German for this scope; German writes a decimal
    // comma, so "41666.7" (1000000 / 24 = 41666.67) shows the days text ignores the locale. The
    // marathon card is first, as the order check confirms.
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    const QList<BrindleFact> facts = brindleFacts(figuresWith(1000000), 0);
    EXPECT_EQ(facts[0].bigStat, QStringLiteral("41666.7 Days"));
}

// The verdict flips at a magnitude of 0.5 on the raw value: −0.49 is still "Balanced" although its
// description rounds to 0.5. Descriptions show the magnitude to one decimal, and zero takes the
// "lower" wording.
TEST(BrindleFacts, CriticalBiasAroundHalfAPoint)
{
    struct Case
    {
        std::optional<double> bias;
        const char* bigStat;
        const char* description;
    };
    const Case cases[] = {
        {0.4, "Balanced", "On average, you rate games 0.4 points higher than Metacritic reviewers."},
        {-0.49, "Balanced", "On average, you rate games 0.5 points lower than Metacritic reviewers."},
        {0.5, "Generous (+0.5)", "On average, you rate games 0.5 points higher than Metacritic reviewers."},
        {-3.26, "Critic (-3.3)", "On average, you rate games 3.3 points lower than Metacritic reviewers."},
        {0, "Balanced", "On average, you rate games 0.0 points lower than Metacritic reviewers."},
        // No game both rated and scored: nothing to compare, so no verdict.
        {std::nullopt, "N/A", "No game has both your rating and a critic score yet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bigStat);
        BrindleFactsFigures figures = figuresWith(0);
        figures.criticalBias = c.bias;
        const QList<BrindleFact> facts = brindleFacts(figures, 0);
        const BrindleFact* bias = factTitled(facts, "Critical Bias Index");
        ASSERT_TRUE(bias);
        EXPECT_EQ(bias->bigStat, QLatin1String(c.bigStat));
        EXPECT_EQ(bias->description, QLatin1String(c.description));
    }
}

TEST(BrindleFacts, CardsInOrderWithTheOldestGameOnlyWhenDated)
{
    // One game and ten hours; without a dated oldest game there are five cards.
    BrindleFactsFigures figures = figuresWith(10, 1);
    EXPECT_EQ(titlesOf(brindleFacts(figures, 0)),
              QStringList({"No-Sleep Marathon", "The Geese Height Metric", "Critical Bias Index", "Caffeine Fuel",
                           "Lifetime Horizon"}));

    // A dated oldest game adds "Oldest Dust-Gatherer" at index 4, just before Lifetime Horizon.
    figures.oldestGame = OldestGameFact{QStringLiteral("Pong"), 1972};
    const QList<BrindleFact> facts = brindleFacts(figures, 0);
    EXPECT_EQ(titlesOf(facts), QStringList({"No-Sleep Marathon", "The Geese Height Metric", "Critical Bias Index",
                                            "Caffeine Fuel", "Oldest Dust-Gatherer", "Lifetime Horizon"}));
    EXPECT_EQ(facts[4].bigStat, QStringLiteral("1972"));
    EXPECT_EQ(facts[4].description, QStringLiteral("'Pong' is your oldest game, released 54 years ago!"));

    // A release in the current year gives 0 years with the same wording, no special case.
    figures.oldestGame = OldestGameFact{QStringLiteral("New"), ThisYear};
    EXPECT_EQ(brindleFacts(figures, 0)[4].description, QStringLiteral("'New' is your oldest game, released 0 years ago!"));
}

TEST(BrindleFacts, OnlyTheMetricCardStepsAndItFollowsThePresses)
{
    const BrindleFactsFigures one = figuresWith(0, 1);
    const char* expected[] = {"0 Geese", "0 Grass Snakes", "1 Arby's Sandwiches", "0 Geese", "0 Grass Snakes"};
    for (int presses = 0; presses < 5; ++presses) {
        const QList<BrindleFact> facts = brindleFacts(one, presses);
        EXPECT_EQ(facts[1].bigStat, QString::fromUtf8(expected[presses])) << presses;
        for (qsizetype i = 0; i < facts.size(); ++i)
            EXPECT_EQ(facts[i].stepsMetric, i == 1);
    }
    EXPECT_EQ(brindleFactsSourceText(1234), QStringLiteral("Calculated from 1234 games"));
}

class BrindleFactsFromLibrary : public LibraryFixture
{
};

// Three games: times 30 and 10.5 sum to 40.5, and the undated game without a time still counts
// toward the three. The bias is 90 − 70 = 20 from the only game with both ratings, and the oldest
// is the 1985 game. A model calculated on no columns has no oldest game.
TEST_F(BrindleFactsFromLibrary, FiguresComeFromTheCalculation)
{
    BoardColumn* column = addColumn(ColumnCategory::Backlog);
    addGame(column, [](Game::Init& g) {
        g.title = QStringLiteral("Newer");
        g.releaseDate = QDateTime(QDate(2001, 6, 1), QTime(12, 0));
        g.timeToBeat = 30;
        g.myRating = 90;
        g.metascore = 70;
    });
    addGame(column, [](Game::Init& g) {
        g.title = QStringLiteral("Older");
        g.releaseDate = QDateTime(QDate(1985, 9, 13), QTime(12, 0));
        g.timeToBeat = 10.5;
    });
    addGame(column); // undated, no time
    InsightsViewModel model;
    model.calculate(columns());

    const BrindleFactsFigures figures = brindleFactsFigures(model, ThisYear);
    EXPECT_EQ(figures.gameCount, 3);
    EXPECT_DOUBLE_EQ(figures.totalPlaytime, 40.5);
    EXPECT_EQ(figures.criticalBias, 20);
    ASSERT_TRUE(figures.oldestGame);
    EXPECT_EQ(figures.oldestGame->title, QStringLiteral("Older"));
    EXPECT_EQ(figures.oldestGame->releaseYear, 1985);
    EXPECT_EQ(figures.currentYear, ThisYear);

    InsightsViewModel empty;
    empty.calculate({});
    EXPECT_FALSE(brindleFactsFigures(empty, ThisYear).oldestGame);
}

// Games rated with no critic score beside them say nothing of how the user rates
// against the critics: the card says there is nothing to compare rather than a verdict.
TEST_F(BrindleFactsFromLibrary, RatingsWithoutCriticScoresGiveNoVerdict)
{
    BoardColumn* column = addColumn(ColumnCategory::Backlog);
    // The rating and the critic score sit on different games, so no single game pairs them.
    addGame(column, [](Game::Init& g) { g.myRating = 88; });
    addGame(column, [](Game::Init& g) { g.metascore = 60; }); // scored, not rated
    InsightsViewModel model;
    model.calculate(columns());

    const QList<BrindleFact> facts = brindleFacts(brindleFactsFigures(model, ThisYear), 0);
    const BrindleFact* bias = factTitled(facts, "Critical Bias Index");
    ASSERT_TRUE(bias);
    EXPECT_EQ(bias->bigStat, QStringLiteral("N/A"));
    EXPECT_EQ(bias->description, QStringLiteral("No game has both your rating and a critic score yet."));
}

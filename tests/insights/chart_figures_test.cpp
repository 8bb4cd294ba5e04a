/*
 * Checks the chart helpers: which games go on the rating scatter, per-column playtime totals, hour
 * labels, column colours, truncated percentages and genre shares, whether length buckets hold
 * data, and value-axis scaling. The fixture adds games to board columns through two small
 * builders. The genre check runs InsightsViewModel::calculate first to get the stats the helpers
 * read.
 */
#include "insights/chart_figures.h"
#include "insights/insights_view_model.h"

#include "library_fixture.h"

#include <cmath>
#include <limits>

namespace {

class ChartFiguresTest : public LibraryFixture
{
protected:
    // Sets only the critic score and own rating; std::nullopt as metascore makes a game without a
    // critic score.
    Game* rated(BoardColumn* column, std::optional<qint64> metascore, qint64 myRating)
    {
        return addGame(column, [&](Game::Init& init) {
            init.metascore = metascore;
            init.myRating = myRating;
        });
    }

    // Sets only the time to beat; std::nullopt leaves the game without one.
    Game* timed(BoardColumn* column, std::optional<double> hours)
    {
        return addGame(column, [&](Game::Init& init) { init.timeToBeat = hours; });
    }
};

} // namespace

// A critic score of 0 is plotted; an own rating of 0 (or below), or no critic score, is not.
TEST_F(ChartFiguresTest, RatedGamesNeedACriticScoreAndAnOwnRating)
{
    BoardColumn* column = addColumn(ColumnCategory::Backlog);
    Game* zeroScore = rated(column, 0, 50);
    rated(column, 80, 0);
    rated(column, 80, -5);
    rated(column, std::nullopt, 90);
    Game* both = rated(column, 95, 1);
    // The result keeps insertion order, so the zero-score game comes before the other kept game.
    EXPECT_EQ(ratedGames(context().games()), QList<Game*>({zeroScore, both}));
}

// Finite times are summed per column, negatives included, and only positive totals are kept. Mixed
// is 10 − 4 + 0 = 6, Negative is 3 − 3.5 = −0.5 and is dropped, Empty has no time and is dropped,
// and Broken keeps only its 2. Columns with no colour set report "#5E5CE6".
TEST_F(ChartFiguresTest, ColumnPlaytimesKeepPositiveTotals)
{
    BoardColumn* mixed = addColumn(ColumnCategory::Backlog, "Mixed");
    timed(mixed, 10);
    timed(mixed, -4);
    timed(mixed, std::nullopt);
    timed(mixed, 0);
    BoardColumn* negative = addColumn(ColumnCategory::Playing, "Negative");
    timed(negative, 3);
    timed(negative, -3.5);
    BoardColumn* empty = addColumn(ColumnCategory::Wishlist, "Empty");
    timed(empty, std::nullopt);
    BoardColumn* half = addColumn(ColumnCategory::Finished, "Half");
    timed(half, 0.5);
    // Times that are not finite are left out rather than poisoning the sum.
    BoardColumn* broken = addColumn(ColumnCategory::Abandoned, "Broken");
    timed(broken, std::numeric_limits<double>::infinity());
    timed(broken, std::nan(""));
    timed(broken, 2);
    half->setColorHex("#30D158");

    const QList<ColumnPlaytime> playtimes = columnPlaytimes(columns());
    ASSERT_EQ(playtimes.size(), 3);
    EXPECT_EQ(playtimes[0], (ColumnPlaytime{"Mixed", 6, "#5E5CE6"}));
    EXPECT_EQ(playtimes[1], (ColumnPlaytime{"Half", 0.5, "#30D158"}));
    EXPECT_EQ(playtimes[2], (ColumnPlaytime{"Broken", 2, "#5E5CE6"}));
    EXPECT_TRUE(columnPlaytimes({}).isEmpty());
}

// Labels are truncated toward zero and clamped to qint64: 42.9 gives 42 and −1.7 gives −1. 2^63,
// one past the maximum, as well as 1e300 and infinity clamp to the maximum, −1e300 clamps to the
// minimum, and NaN gives 0.
TEST_F(ChartFiguresTest, HoursLabelsCutTowardZeroWithinRange)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    const struct
    {
        double hours;
        QString label;
    } cases[] = {
        {0.5, "0h"},
        {42.9, "42h"},
        {42, "42h"},
        {-1.7, "-1h"},
        {1e300, QString::number(kMax) + "h"},
        {9223372036854775808.0, QString::number(kMax) + "h"},
        {-1e300, QString::number(kMin) + "h"},
        {std::numeric_limits<double>::infinity(), QString::number(kMax) + "h"},
        {std::nan(""), "0h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hoursLabel(c.hours), c.label) << c.hours;
}

// The first column of a name gives the colour to every column of that name.
TEST_F(ChartFiguresTest, ColumnColoursComeFromTheFirstColumnOfTheName)
{
    BoardColumn* first = addColumn(ColumnCategory::Backlog, "Games");
    first->setColorHex("#FF0000");
    BoardColumn* second = addColumn(ColumnCategory::Playing, "Games");
    second->setColorHex("#00FF00");
    addColumn(ColumnCategory::Finished, "games")->setColorHex("#0000FF");
    // The lookup is by exact, case-sensitive name, and the first column with that name wins, so
    // "Games" is red and "games" is blue. An unknown name gives the grey (142, 142, 147).
    EXPECT_EQ(colorForColumn(columns(), "Games"), QColor(255, 0, 0));
    EXPECT_EQ(colorForColumn(columns(), "games"), QColor(0, 0, 255));
    EXPECT_EQ(colorForColumn(columns(), "Unknown"), QColor(142, 142, 147));

    Game* inSecond = rated(second, 50, 50);
    // A game inserted into the context but placed in no column, so its series falls back to
    // "Unknown".
    auto* loose = new Game(Game::Init{});
    context().insert(loose);
    EXPECT_EQ(ratingSeriesName(*inSecond), "Games");
    EXPECT_EQ(ratingSeriesName(*loose), "Unknown");
}

TEST_F(ChartFiguresTest, PercentagesAreTruncatedIntegers)
{
    EXPECT_EQ(truncatedPercent(29, 100), 29); // 0.29 * 100 is 28.999... in doubles
    // 12 / 35 is 34.28 percent, truncated to 34.
    EXPECT_EQ(truncatedPercent(12, 35), 34);
    EXPECT_EQ(truncatedPercent(339, 1000), 33); // 33.9%
    EXPECT_EQ(truncatedPercent(1, 3), 33);
    EXPECT_EQ(truncatedPercent(3, 3), 100);
    // A zero total gives 0 instead of dividing by zero.
    EXPECT_EQ(truncatedPercent(5, 0), 0);
    // Equal maximal counts give 100, a case where count × 100 would not fit in qint64.
    EXPECT_EQ(truncatedPercent(std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()), 100);
    EXPECT_EQ(genreCountText(12, 35), "12 (34%)");
    EXPECT_EQ(genreCountText(29, 100), "29 (29%)");
}

// Fifteen genres: the grid's shares are of all tags counted, so the first ten add up to
// less than 100.
TEST_F(ChartFiguresTest, GenreRowsShareAllTags)
{
    BoardColumn* column = addColumn(ColumnCategory::Backlog);
    // Genre g gets g + 1 games, so the counts run 1 to 15 and total 120. Genre 14 sorts first with
    // 15, which is 12.5 percent, shown as 12.
    for (int genre = 0; genre < 15; ++genre)
        for (int copy = 0; copy <= genre; ++copy)
            addGame(column, [&](Game::Init& init) { init.genres = QStringLiteral("Genre %1").arg(genre); });
    InsightsViewModel model;
    model.calculate(columns());
    const QList<GenreStat>& stats = model.genreStats();
    ASSERT_EQ(stats.size(), 15);
    const qint64 total = genreTagTotal(stats);
    EXPECT_EQ(total, 120);
    EXPECT_EQ(stats.first().name, "Genre 14");
    EXPECT_EQ(genreCountText(stats.first().count, total), "15 (12%)");
    qint64 shownShare = 0;
    for (qsizetype i = 0; i < 10; ++i)
        shownShare += truncatedPercent(stats[i].count, total);
    // The top ten counts, 15 down to 6, sum to 105 of 120; each row is truncated separately, so
    // the shown shares stay under 100.
    EXPECT_LT(shownShare, 100);
}

TEST_F(ChartFiguresTest, LengthDataNeedsOneGameInABucket)
{
    // True only when some bucket count is above zero; both an empty list and all-zero buckets give
    // false.
    EXPECT_FALSE(hasLengthData({}));
    EXPECT_FALSE(hasLengthData({{"< 5h", 0}, {"5 - 15h", 0}, {"15 - 40h", 0}, {"40h+", 0}}));
    EXPECT_TRUE(hasLengthData({{"< 5h", 0}, {"5 - 15h", 0}, {"15 - 40h", 0}, {"40h+", 3}}));
}

TEST_F(ChartFiguresTest, ValueAxesStepInWholeNiceNumbers)
{
    // Non-positive, infinite and below-one inputs give {1, 1}. Otherwise the first value is at
    // least the input and a multiple of the second: 42.9 gives {50, 10}, 1234 gives {1500, 500},
    // and an exact 100 stays {100, 20}.
    EXPECT_EQ(niceAxisScale(0), (AxisScale{1, 1}));
    EXPECT_EQ(niceAxisScale(-3), (AxisScale{1, 1}));
    EXPECT_EQ(niceAxisScale(std::numeric_limits<double>::infinity()), (AxisScale{1, 1}));
    EXPECT_EQ(niceAxisScale(0.5), (AxisScale{1, 1}));
    EXPECT_EQ(niceAxisScale(3), (AxisScale{3, 1}));
    EXPECT_EQ(niceAxisScale(42.9), (AxisScale{50, 10}));
    EXPECT_EQ(niceAxisScale(1234), (AxisScale{1500, 500}));
    EXPECT_EQ(niceAxisScale(100), (AxisScale{100, 20}));
}

/*
 * Runs InsightsViewModel::calculate over boards built with LibraryFixture and checks each figure
 * it exposes: genre and platform tallies, length buckets, the timeline merged with the console
 * launches, rating averages and bias, the archetype profile, and collection values split by column
 * category. The InsightsEngine fixture keeps one model and recalculates it from every column added
 * so far. Tests that loop over cases pass calculate a single fresh column instead, so earlier
 * cases don't leak in. Small helpers flatten the model's lists into maps or lists, so a whole
 * result can be compared in one expectation.
 */
#include "insights/insights_view_model.h"
#include "library_fixture.h"
#include "model/console_launches.h"
#include "support/sample_library.h"

#include <QMap>

#include <algorithm>

#include <cmath>
#include <limits>

namespace {

using Init = Game::Init;
// Infinity, used to feed non-finite times and prices that must stay out of the sums and buckets.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Midnight of the given date, so two games set to the same day share an exact timeline key.
QDateTime day(int year, int month, int dayOfMonth) { return QDateTime(QDate(year, month, dayOfMonth), QTime(0, 0)); }

// Maps each genre name to its count, so tallies compare without depending on the list's order; a
// repeated name would keep only its last count.
QMap<QString, qint64> countsOf(const QList<GenreStat>& stats)
{
    QMap<QString, qint64> counts;
    for (const GenreStat& stat : stats)
        counts.insert(stat.name, stat.count);
    return counts;
}

// The same name-to-count map for platform counts, ignoring their list order.
QMap<QString, qint64> countsOf(const QList<PlatformCount>& platforms)
{
    QMap<QString, qint64> counts;
    for (const PlatformCount& platform : platforms)
        counts.insert(platform.name, platform.count);
    return counts;
}

// The bucket counts in the model's bucket order, or an empty list before any calculation.
QList<qint64> bucketCounts(const InsightsViewModel& model)
{
    QList<qint64> counts;
    for (const LengthBucket& bucket : model.lengthDistribution())
        counts.append(bucket.count);
    return counts;
}

// The games on the timeline, in timeline order, with console launches skipped.
QList<Game*> timelineGames(const InsightsViewModel& model)
{
    QList<Game*> games;
    for (const TimelineItem& item : model.timelineItems())
        if (item.isGame())
            games.append(item.game());
    return games;
}

// Launches and games alike run forward in time.
void expectInDateOrder(const QList<TimelineItem>& items)
{
    // Non-strict, since a game and a launch on the same instant may sit side by side.
    for (qsizetype i = 1; i < items.size(); ++i)
        EXPECT_LE(items[i - 1].dateKey(), items[i].dateKey()) << items[i].id().toStdString();
}

// Fixture whose calculate() runs the shared model over every column added so far and returns that
// same model, so a reference taken earlier sees each new result.
class InsightsEngine : public LibraryFixture
{
protected:
    InsightsViewModel& calculate()
    {
        m_model.calculate(columns());
        return m_model;
    }
    InsightsViewModel m_model;
};

} // namespace

TEST_F(InsightsEngine, ComputesEveryFigureOfASmallBoard)
{
    BoardColumn* backlog = addColumn(ColumnCategory::Backlog);
    BoardColumn* completed = addColumn(ColumnCategory::Finished);
    BoardColumn* wishlist = addColumn(ColumnCategory::Wishlist);
    Game* a = addGame(backlog, [](Init& g) {
        g.genres = QStringLiteral("Action, RPG");
        g.platforms = QStringLiteral("PC, PlayStation 5");
        g.timeToBeat = 10;
        g.myRating = 80;
        g.metascore = 90;
        g.releaseDate = day(2020, 5, 1);
        g.purchasePrice = 20;
    });
    Game* b = addGame(backlog, [](Init& g) {
        g.genres = QStringLiteral("Puzzle");
        g.platforms = QStringLiteral("Nintendo Switch");
        g.timeToBeat = 3; // no price and no release date: valued at the Switch generation's 60
    });
    Game* c = addGame(completed, [](Init& g) {
        g.genres = QStringLiteral("Action");
        g.platforms = QStringLiteral("PC");
        g.timeToBeat = 50;
        g.myRating = 60;
        g.metascore = 0;
        g.releaseDate = day(1999, 3, 1);
        g.purchasePrice = 30;
    });
    Game* d = addGame(wishlist, [](Init& g) { g.purchasePrice = 15; });

    const InsightsViewModel& m = calculate();
    // Backlog games a and b come first, then c and d, following the column order.
    EXPECT_EQ(m.allGames(), (QList<Game*>{a, b, c, d}));

    ASSERT_EQ(m.genreStats().size(), 3);
    EXPECT_EQ(m.genreStats()[0].name, QStringLiteral("Action"));
    // There are four genre occurrences (Action twice, RPG, Puzzle), so Action is 2 of 4 = 50%.
    EXPECT_EQ(m.genreStats()[0].percentage, 50.0);
    EXPECT_EQ(countsOf(m.genreStats()), (QMap<QString, qint64>{{"Action", 2}, {"RPG", 1}, {"Puzzle", 1}}));
    // RPG and Puzzle each have 1 of 4 occurrences, so whichever is last sits at 25%.
    EXPECT_EQ(m.genreStats()[2].percentage, 25.0);

    // uniquePlatforms is sorted by name, while the counts below are sorted by count, with PC first
    // from a and c.
    EXPECT_EQ(m.uniquePlatforms(), (QStringList{"Nintendo Switch", "PC", "PlayStation 5"}));
    ASSERT_EQ(m.platformCounts().size(), 3);
    EXPECT_EQ(m.platformCounts()[0].name, QStringLiteral("PC"));
    EXPECT_EQ(countsOf(m.platformCounts()),
              (QMap<QString, qint64>{{"PC", 2}, {"PlayStation 5", 1}, {"Nintendo Switch", 1}}));

    ASSERT_EQ(m.lengthDistribution().size(), 4);
    const char* labels[] = {"< 5h", "5 - 15h", "15 - 40h", "40h+"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m.lengthDistribution()[i].category, QString::fromLatin1(labels[i]));
    // a at 10h falls in 5 - 15h, b at 3h in < 5h and c at 50h in 40h+; d has no time and counts
    // nowhere.
    EXPECT_EQ(bucketCounts(m), (QList<qint64>{1, 1, 0, 1}));

    // Only a and c have dates, so the timeline holds two games plus the 47 launches, with c from
    // 1999 ahead of a from 2020.
    EXPECT_EQ(m.timelineItems().size(), 2 + 47);
    EXPECT_EQ(timelineGames(m), (QList<Game*>{c, a}));
    expectInDateOrder(m.timelineItems());
    EXPECT_EQ(m.oldestGame(), c);

    // The hours are 10 + 3 + 50; d has no time.
    EXPECT_EQ(m.totalPlaytime(), 63.0);
    // Only a (80) and c (60) are rated, which averages 70; c's metascore of 0 is left out, so only
    // a's 90 counts.
    EXPECT_EQ(m.ratedCount(), 2);
    EXPECT_EQ(m.avgRating(), 70.0);
    EXPECT_EQ(m.avgMetascore(), 90.0);

    ASSERT_TRUE(m.archetypeProfile().has_value());
    EXPECT_EQ(m.archetypeProfile()->topStats, (QStringList{"STR", "INT"}));
    EXPECT_EQ(m.archetypeProfile()->dndClass, QStringLiteral("Artificer"));

    // The values are a 20, b 60 from the estimate, c 30 and d 15, summing to 125; backlog is a + b
    // = 80, completed is c's 30, and nothing is abandoned.
    EXPECT_EQ(m.totalValue(), 125.0);
    EXPECT_EQ(m.backlogValue(), 80.0);
    EXPECT_EQ(m.completedValue(), 30.0);
    EXPECT_EQ(m.droppedValue(), 0.0);
    // The completed value of 30 is divided by c's 50 finished hours.
    EXPECT_EQ(m.costPerHour(), 0.6);
    ASSERT_EQ(m.platformValues().size(), 3);
    // Each game's whole value goes to its first platform: Switch gets 60 from b, PC gets 20 + 30
    // from a and c, and d, with no platforms, goes under Unknown. The entries are listed highest
    // value first.
    const std::pair<const char*, double> values[] = {{"Nintendo Switch", 60}, {"PC", 50}, {"Unknown", 15}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.platformValues()[i].name, QString::fromLatin1(values[i].first));
        EXPECT_EQ(m.platformValues()[i].value, values[i].second);
    }
}

TEST_F(InsightsEngine, AnEmptyBoardGivesTheFixedFallbacks)
{
    auto expectEmpty = [](const InsightsViewModel& m) {
        EXPECT_TRUE(m.allGames().isEmpty());
        EXPECT_TRUE(m.genreStats().isEmpty());
        EXPECT_TRUE(m.uniquePlatforms().isEmpty());
        EXPECT_TRUE(m.platformCounts().isEmpty());
        EXPECT_TRUE(m.platformValues().isEmpty());
        EXPECT_EQ(bucketCounts(m), (QList<qint64>{0, 0, 0, 0}));
        EXPECT_EQ(m.oldestGame(), nullptr);
        EXPECT_FALSE(m.archetypeProfile().has_value());
        // Every sum, average and value falls back to 0 rather than dividing by zero.
        for (double number : {m.totalPlaytime(), m.avgRating(), m.avgMetascore(), m.totalValue(), m.backlogValue(),
                              m.completedValue(), m.droppedValue(), m.costPerHour()})
            EXPECT_EQ(number, 0.0);
        EXPECT_FALSE(m.criticalBias()) << "nothing to compare";
        EXPECT_EQ(m.ratedCount(), 0);
    };

    SCOPED_TRACE("no columns");
    // m stays a reference to the fixture's model, so after the second calculate it shows the new
    // result.
    const InsightsViewModel& m = calculate();
    expectEmpty(m);
    // With no games, the timeline is exactly the launch table.
    ASSERT_EQ(m.timelineItems().size(), consoleLaunches().size());
    EXPECT_TRUE(timelineGames(m).isEmpty());
    expectInDateOrder(m.timelineItems());

    SCOPED_TRACE("columns without games");
    addColumn(ColumnCategory::Finished);
    addColumn(ColumnCategory::Backlog);
    expectEmpty(calculate());
    // The launch table holds 47 entries, so columns without games leave only the launches.
    EXPECT_EQ(m.timelineItems().size(), 47);
}

TEST_F(InsightsEngine, BeforeTheFirstCalculationEverythingIsEmpty)
{
    // A model that was never calculated has no buckets at all, unlike a calculated empty board,
    // which has four zero buckets.
    const InsightsViewModel m;
    EXPECT_TRUE(m.allGames().isEmpty());
    EXPECT_TRUE(m.lengthDistribution().isEmpty());
    EXPECT_TRUE(m.timelineItems().isEmpty());
    EXPECT_FALSE(m.archetypeProfile().has_value());
    EXPECT_EQ(m.oldestGame(), nullptr);
    EXPECT_EQ(m.totalValue(), 0.0);
}

TEST_F(InsightsEngine, GamesComeColumnByColumnInTheOrderHandedIn)
{
    BoardColumn* first = addColumn(ColumnCategory::Backlog);
    BoardColumn* second = addColumn(ColumnCategory::Playing);
    Game* a = addGame(first);
    Game* b = addGame(second);
    Game* c = addGame(first);
    // Columns are read in the order passed, not the order added: second's b comes first, then
    // first's a and c in the order they were added.
    m_model.calculate({second, first});
    EXPECT_EQ(m_model.allGames(), (QList<Game*>{b, a, c}));
}

TEST_F(InsightsEngine, SplitsAndCountsGenres)
{
    struct Case
    {
        const char* what;
        QStringList genreTexts; // one game each
        QMap<QString, qint64> counts;
    };
    // Genres split on commas and trim surrounding whitespace, including tabs, line breaks and
    // no-break spaces. Empty parts are dropped, a genre repeated in one game counts twice, and
    // names compare case-sensitively.
    const Case cases[] = {
        {"blanks, an empty part and a line break", {" Action,, RPG\n"}, {{"Action", 1}, {"RPG", 1}}},
        {"the same genre twice in one game", {"RPG, RPG"}, {{"RPG", 2}}},
        {"letter case makes two genres", {"Action, action"}, {{"Action", 1}, {"action", 1}}},
        {"tabs, returns and no-break spaces", {"\tStrategy\r\n,\u00A0Indie "}, {{"Strategy", 1}, {"Indie", 1}}},
        {"no occurrences at all", {",,", " ", "", "\n"}, {}},
    };
    // Each case in a column of its own, calculated alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardColumn* column = addColumn(ColumnCategory::Backlog);
        for (const QString& text : c.genreTexts)
            addGame(column, [&](Init& g) { g.genres = text; });
        m_model.calculate({column});
        EXPECT_EQ(countsOf(m_model.genreStats()), c.counts);
    }
}

TEST_F(InsightsEngine, GenrePercentagesShareTheOccurrences)
{
    BoardColumn* column = addColumn(ColumnCategory::Backlog);
    for (const char* genres : {"Action, RPG", "Action", "Puzzle"})
        addGame(column, [&](Init& g) { g.genres = QString::fromLatin1(genres); });
    // Percentages divide by the 4 occurrences, not the 3 games, so Action is 2/4 = 50% rather than
    // 2/3.
    const InsightsViewModel& m = calculate();
    ASSERT_EQ(m.genreStats().size(), 3);
    EXPECT_EQ(m.genreStats()[0].name, QStringLiteral("Action"));
    EXPECT_EQ(m.genreStats()[0].count, 2);
    EXPECT_EQ(m.genreStats()[0].percentage, 50.0);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(m.genreStats()[i].count, 1);
        EXPECT_EQ(m.genreStats()[i].percentage, 25.0);
    }
}

TEST_F(InsightsEngine, SplitsPlatformsAndDropsCustom)
{
    struct Case
    {
        const char* what;
        QStringList platformTexts; // one game each
        QStringList uniquePlatforms;
        QMap<QString, qint64> counts;
        QString firstValueKey; // where the first game's value goes
    };
    // Unlike genres, platforms trim blanks and tabs but keep a line break. A name equal to Custom
    // in any case is dropped, while a longer name containing it is kept. If no usable name is
    // left, the game's value goes to Unknown.
    const Case cases[] = {
        {"Custom in any letter case", {"PC, Custom, custom, CUSTOM"}, {"PC"}, {{"PC", 1}}, "PC"},
        {"only Custom", {"Custom"}, {}, {}, "Unknown"},
        {"no platforms", {""}, {}, {}, "Unknown"},
        {"only blanks and commas", {" , \t,"}, {}, {}, "Unknown"},
        {"the first usable name takes the value", {"Custom, Wii U, PC"}, {"PC", "Wii U"}, {{"Wii U", 1}, {"PC", 1}},
         "Wii U"},
        {"blanks and tabs go", {"PlayStation 5,  PC", "\tPC\t"}, {"PC", "PlayStation 5"},
         {{"PC", 2}, {"PlayStation 5", 1}}, "PlayStation 5"},
        {"a line break stays in the name", {"PC\n, PC"}, {"PC", "PC\n"}, {{"PC", 1}, {"PC\n", 1}}, "PC\n"},
        {"a longer name with Custom in it is a platform", {"Custom Arcade"}, {"Custom Arcade"},
         {{"Custom Arcade", 1}}, "Custom Arcade"},
        // Code points, not locale rules and not UTF-16 units: U+FF21 comes before U+1D538.
        {"code point order", {"pc, PC, Zelda, \u00E4x, Ab", QString::fromUtf8("\U0001D538, \uFF21")},
         {"Ab", "PC", "Zelda", "pc", "\u00E4x", QString::fromUtf8("\uFF21"), QString::fromUtf8("\U0001D538")},
         {{"pc", 1}, {"PC", 1}, {"Zelda", 1}, {"\u00E4x", 1}, {"Ab", 1}, {QString::fromUtf8("\U0001D538"), 1},
          {QString::fromUtf8("\uFF21"), 1}},
         "pc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardColumn* column = addColumn(ColumnCategory::Backlog);
        for (const QString& text : c.platformTexts)
            addGame(column, [&](Init& g) {
                g.platforms = text;
                // A price of 1 gives every game a value to place, so platformValues shows where
                // the first usable platform took it.
                g.purchasePrice = 1;
            });
        m_model.calculate({column});
        EXPECT_EQ(m_model.uniquePlatforms(), c.uniquePlatforms);
        EXPECT_EQ(countsOf(m_model.platformCounts()), c.counts);
        ASSERT_FALSE(m_model.platformValues().isEmpty());
        bool found = false;
        // This only checks that the expected key has an entry; the amount itself isn't compared.
        for (const PlatformValue& value : m_model.platformValues())
            found = found || value.name == c.firstValueKey;
        EXPECT_TRUE(found) << c.firstValueKey.toStdString();
    }
}

TEST_F(InsightsEngine, BucketsTimesAndSumsThemAll)
{
    BoardColumn* column = addColumn(ColumnCategory::Backlog);
    // At the bucket edges, 4.99 is < 5h; 5 and 14.99 are 5 - 15h; 15 and 39.9 are 15 - 40h; 40 and
    // 120 are 40h+. Zero, negative and missing times land in no bucket.
    const std::optional<double> times[] = {4.99, 5, 14.99, 15, 39.9, 40, 120, 0, -3, std::nullopt};
    double sum = 0;
    for (const std::optional<double>& time : times) {
        addGame(column, [&](Init& g) { g.timeToBeat = time; });
        // The expected sum adds 0 and -3 but treats the missing time as 0.
        sum += time.value_or(0);
    }
    const InsightsViewModel& m = calculate();
    EXPECT_EQ(bucketCounts(m), (QList<qint64>{1, 2, 2, 2}));
    EXPECT_DOUBLE_EQ(m.totalPlaytime(), sum); // 0 and the negative time included
}

TEST_F(InsightsEngine, NonFiniteTimesCountNowhere)
{
    BoardColumn* finished = addColumn(ColumnCategory::Finished);
    // Only the 10h time is finite; the other three stay out of buckets and hours, but their games
    // still carry value.
    for (double time : {kInf, -kInf, std::nan(""), 10.0})
        addGame(finished, [&](Init& g) {
            g.timeToBeat = time;
            g.purchasePrice = 25;
        });
    const InsightsViewModel& m = calculate();
    EXPECT_EQ(bucketCounts(m), (QList<qint64>{0, 1, 0, 0}));
    EXPECT_EQ(m.totalPlaytime(), 10.0);
    // Four finished games at 25 each make 100.
    EXPECT_EQ(m.completedValue(), 100.0);
    EXPECT_EQ(m.costPerHour(), 10.0); // all four values over the one finite time
}

// No figure the sheets show is ever infinite or not a number: a non-finite price gives
// way to the estimate, and a sum or quotient that overflows is 0.
TEST_F(InsightsEngine, EveryFigureIsFinite)
{
    struct Placed
    {
        ColumnCategory category;
        std::optional<double> price;
        std::optional<double> time;
    };
    struct Case
    {
        const char* what;
        QList<Placed> games;
        double total, backlog, completed, dropped, costPerHour, playtime;
    };
    // Two of these add to infinity in doubles, which the model must turn into 0.
    constexpr double kHuge = 1e308;
    // In the first case all four prices are non-finite, so each game takes the 60 estimate. That
    // gives a total of 240, backlog 60, completed 120 from two finished games and dropped 60 from
    // the abandoned one. Playtime skips the NaN time, 10 + 10 + 1 = 21, and cost per hour is 120
    // over the 20 finished hours, which is 6.
    const double nan = std::nan("");
    using C = ColumnCategory;
    // A PlayStation 4 game without a release date is estimated at 60.
    const Case cases[] = {
        {"non-finite prices",
         {{C::Finished, nan, 10}, {C::Finished, kInf, 10}, {C::Backlog, -kInf, 1}, {C::Abandoned, nan, nan}},
         240, 60, 120, 60, 6, 21},
        {"finished sums overflow", {{C::Finished, kHuge, kHuge}, {C::Finished, kHuge, kHuge}}, 0, 0, 0, 0, 0, 0},
        {"backlog and negative sums overflow",
         {{C::Backlog, kHuge, 1}, {C::Backlog, kHuge, 1}, {C::Abandoned, -kHuge, 1}, {C::Abandoned, -kHuge, 1}},
         0, 0, 0, 0, 0, 4},
        {"the quotient overflows", {{C::Finished, kHuge, 0.5}}, kHuge, 0, kHuge, 0, 0, 0.5},
        {"huge but finite", {{C::Finished, kHuge, kHuge}, {C::Wishlist, -kHuge, -kHuge}}, 0, 0, kHuge, 0, 1, 0},
    };
    // In the quotient case, 1e308 over 0.5 hours overflows, so cost per hour is 0 while completed
    // stays 1e308. In the last case the finite price -1e308 is kept rather than estimated, so the
    // total is 1e308 - 1e308 = 0 and cost per hour is 1e308 over 1e308 hours, which is 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<BoardColumn*> board;
        for (const Placed& p : c.games) {
            // Each game gets a column of its own, so it sits in its placed category.
            board.append(addColumn(p.category));
            addGame(board.last(), [&](Init& g) {
                g.platforms = QStringLiteral("PlayStation 4");
                g.genres = QStringLiteral("RPG");
                g.myRating = 50;
                g.metascore = 80;
                g.purchasePrice = p.price;
                g.timeToBeat = p.time;
            });
        }
        m_model.calculate(board);
        EXPECT_EQ(m_model.totalValue(), c.total);
        EXPECT_EQ(m_model.backlogValue(), c.backlog);
        EXPECT_EQ(m_model.completedValue(), c.completed);
        EXPECT_EQ(m_model.droppedValue(), c.dropped);
        EXPECT_EQ(m_model.costPerHour(), c.costPerHour);
        EXPECT_EQ(m_model.totalPlaytime(), c.playtime);
        for (double figure : {m_model.avgRating(), m_model.avgMetascore()})
            EXPECT_TRUE(std::isfinite(figure));
        ASSERT_EQ(m_model.platformValues().size(), 1);
        // Every game is on PlayStation 4, so its one entry equals the total, including a total of
        // 0 after overflow.
        EXPECT_EQ(m_model.platformValues()[0].value, c.total);
        for (const GenreStat& genre : m_model.genreStats())
            EXPECT_TRUE(std::isfinite(genre.percentage));
    }
}

TEST_F(InsightsEngine, AveragesRatingsAndCriticScores)
{
    struct Case
    {
        const char* what;
        QList<qint64> ratings;
        QList<std::optional<qint64>> metascores;
        qint64 ratedCount;
        double avgRating;
        double avgMetascore;
        std::optional<double> criticalBias; // over the games with both; none without
    };
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    // Bias is own rating minus critic score; in the first case only the first game has both, 80 -
    // 90 = -10. In the negative case the rating sum 90 - 30 + 0 = 60 is divided by the one game
    // rated 1 or more. The critic average takes only the positive scores, (50 + 70) / 2 = 60, and
    // the bias comes from the first game alone, 90 - 50 = 40.
    const Case cases[] = {
        {"unrated and unscored games are left out", {80, 60, 0}, {90, 0, std::nullopt}, 2, 70, 90, -10},
        {"nothing rated or scored", {0, 0}, {std::nullopt, 0}, 0, 0, 0, std::nullopt},
        {"rated but never scored", {88, 88}, {std::nullopt, 0}, 2, 88, 0, std::nullopt},
        // The averages alone would say +10.
        {"rated and scored games apart", {90, 0, 70}, {std::nullopt, 60, 80}, 2, 80, 70, -10},
        // The sum runs over every rating but divides by the games rated 1 or more.
        {"a negative rating lowers the sum", {90, -30, 0}, {50, -10, 70}, 1, 60, 60, 40},
        // Summed in 64-bit integers these would overflow.
        {"huge ratings", {kMax, kMax}, {kMax, kMax}, 2, double(kMax), double(kMax), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardColumn* column = addColumn(ColumnCategory::Backlog);
        // Rating i is paired with metascore i, so both lists must be the same length.
        for (qsizetype i = 0; i < c.ratings.size(); ++i)
            addGame(column, [&](Init& g) {
                g.myRating = c.ratings[i];
                g.metascore = c.metascores[i];
            });
        m_model.calculate({column});
        EXPECT_EQ(m_model.ratedCount(), c.ratedCount);
        // Near-equality is used because the averages are computed in doubles.
        EXPECT_DOUBLE_EQ(m_model.avgRating(), c.avgRating);
        EXPECT_DOUBLE_EQ(m_model.avgMetascore(), c.avgMetascore);
        EXPECT_EQ(m_model.criticalBias(), c.criticalBias);
    }
}

TEST_F(InsightsEngine, ValuesGamesByColumnCategory)
{
    // A price of 0 values the game at 0; no price values it at its estimated launch price.
    struct Placed
    {
        ColumnCategory category;
        std::optional<double> price;
        std::optional<double> time;
    };
    // The finished prices 30, 0 and 12 make 42. The finished game without a time still adds its
    // price to the completed value, but no hours.
    const Placed placed[] = {
        {ColumnCategory::Backlog, 10, 5},   {ColumnCategory::Finished, 30, 6},     {ColumnCategory::Finished, 0, 4},
        {ColumnCategory::Finished, 12, {}}, {ColumnCategory::Abandoned, 7, 2},     {ColumnCategory::Playing, 100, 9},
        {ColumnCategory::Wishlist, 200, 9}, {ColumnCategory::Uncategorized, {}, 9},
    };
    double expectedTotal = 0;
    for (const Placed& p : placed) {
        Game* game = addGame(addColumn(p.category), [&](Init& g) {
            g.platforms = QStringLiteral("PlayStation 4");
            g.purchasePrice = p.price;
            g.timeToBeat = p.time;
        });
        // The total is built from each game's own collectionValue, so the model's total must
        // follow the same per-game rule.
        expectedTotal += game->collectionValue();
    }
    const InsightsViewModel& m = calculate();
    EXPECT_EQ(m.backlogValue(), 10.0);
    EXPECT_EQ(m.completedValue(), 42.0);
    EXPECT_EQ(m.droppedValue(), 7.0);
    EXPECT_EQ(m.costPerHour(), 4.2); // 42 over 6 + 4 hours; the game without a time adds none
    EXPECT_EQ(m.totalValue(), expectedTotal);
    EXPECT_EQ(expectedTotal, 10 + 42 + 7 + 100 + 200 + 60); // the uncategorized game's estimate is 60
    ASSERT_EQ(m.platformValues().size(), 1);
    EXPECT_EQ(m.platformValues()[0].name, QStringLiteral("PlayStation 4"));
    EXPECT_EQ(m.platformValues()[0].value, expectedTotal);
}

TEST_F(InsightsEngine, FinishedGamesWithoutTimesGiveNoCostPerHour)
{
    BoardColumn* finished = addColumn(ColumnCategory::Finished);
    // One finished game has no time and the other has 0 hours, so there is nothing to divide by:
    // completed value is 40 + 20 while cost per hour falls back to 0.
    addGame(finished, [](Init& g) { g.purchasePrice = 40; });
    addGame(finished, [](Init& g) {
        g.purchasePrice = 20;
        g.timeToBeat = 0;
    });
    const InsightsViewModel& m = calculate();
    EXPECT_EQ(m.completedValue(), 60.0);
    EXPECT_EQ(m.costPerHour(), 0.0);
}

TEST_F(InsightsEngine, GamesComeBeforeLaunchesOfTheSameInstant)
{
    // Index 8 of the launch table is checked to be NES before its date is borrowed.
    const ConsoleEvent& nes = consoleLaunches().at(8);
    ASSERT_EQ(nes.name, QStringLiteral("NES"));
    BoardColumn* first = addColumn(ColumnCategory::Backlog);
    BoardColumn* second = addColumn(ColumnCategory::Finished);
    Game* undated = addGame(first);
    Game* later = addGame(first, [](Init& g) { g.releaseDate = day(2001, 1, 1); });
    Game* sameAsNes = addGame(second, [&](Init& g) { g.releaseDate = nes.date; });
    Game* alsoSameAsNes = addGame(second, [&](Init& g) { g.releaseDate = nes.date; });
    Game* oldestA = addGame(second, [](Init& g) { g.releaseDate = day(1970, 6, 1); });
    // allGames runs through the first column, then the second: undated, later, oldestB, then
    // sameAsNes, alsoSameAsNes, oldestA. The stable date sort therefore puts oldestB before
    // oldestA.
    Game* oldestB = addGame(first, [](Init& g) { g.releaseDate = day(1970, 6, 1); });

    const InsightsViewModel& m = calculate();
    const QList<TimelineItem>& items = m.timelineItems();
    // Five dated games plus 47 launches; the undated game is left out.
    ASSERT_EQ(items.size(), 5 + 47);
    expectInDateOrder(items);
    EXPECT_EQ(timelineGames(m), (QList<Game*>{oldestB, oldestA, sameAsNes, alsoSameAsNes, later}));
    EXPECT_FALSE(timelineGames(m).contains(undated));
    EXPECT_EQ(m.oldestGame(), oldestB); // equal earliest dates: the first in allGames

    // Finds the NES launch; the two games sharing its instant must sit directly before it, in
    // allGames order.
    qsizetype nesIndex = -1;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (!items[i].isGame() && items[i].console()->name == nes.name)
            nesIndex = i;
    ASSERT_GE(nesIndex, 2);
    EXPECT_EQ(items[nesIndex - 2].game(), sameAsNes);
    EXPECT_EQ(items[nesIndex - 1].game(), alsoSameAsNes);

    // The two pairs of launches that stand out of date order in the table come out by date.
    QStringList launchNames;
    for (const TimelineItem& item : items)
        if (!item.isGame())
            launchNames.append(item.console()->name);
    EXPECT_LT(launchNames.indexOf(QStringLiteral("Sega Saturn")), launchNames.indexOf(QStringLiteral("PlayStation")));
    EXPECT_LT(launchNames.indexOf(QStringLiteral("Xbox")), launchNames.indexOf(QStringLiteral("GameCube")));
}

TEST_F(InsightsEngine, CutsPlatformCountsAtTenAndValuesAtSix)
{
    // Platform 0 has the lowest count and value, so it is the one cut from the ten counts; the
    // values keep Platform 10 down to Platform 5.
    BoardColumn* column = addColumn(ColumnCategory::Backlog);
    // Platform i appears i + 1 times and is worth (i + 1) * 10 in all.
    for (int i = 0; i < 11; ++i)
        for (int n = 0; n <= i; ++n)
            addGame(column, [&](Init& g) {
                g.platforms = QStringLiteral("Platform %1").arg(i);
                g.purchasePrice = 10;
            });
    const InsightsViewModel& m = calculate();
    EXPECT_EQ(m.uniquePlatforms().size(), 11);
    ASSERT_EQ(m.platformCounts().size(), 10);
    for (int rank = 0; rank < 10; ++rank) {
        // Rank 0 is Platform 10 with 11 games, and rank 9 is Platform 1 with 2.
        EXPECT_EQ(m.platformCounts()[rank].name, QStringLiteral("Platform %1").arg(10 - rank));
        EXPECT_EQ(m.platformCounts()[rank].count, 11 - rank);
    }
    ASSERT_EQ(m.platformValues().size(), 6);
    for (int rank = 0; rank < 6; ++rank) {
        EXPECT_EQ(m.platformValues()[rank].name, QStringLiteral("Platform %1").arg(10 - rank));
        EXPECT_EQ(m.platformValues()[rank].value, (11 - rank) * 10.0);
    }
}

TEST_F(InsightsEngine, AgreesWithARecountOfTheSampleLibrary)
{
    SampleLibraryOptions options;
    options.gameCount = 400;
    SampleLibrary::build(context(), options);
    m_model.calculate(context().columns());
    const InsightsViewModel& m = m_model;
    const QList<Game*>& games = m.allGames();
    ASSERT_EQ(games.size(), 400);

    qint64 dated = 0, timed = 0, genreOccurrences = 0;
    double value = 0;
    for (const Game* game : games) {
        dated += game->releaseDate() ? 1 : 0;
        // Only positive times are counted, matching the buckets, which skip zero and negative
        // times.
        timed += game->timeToBeat().value_or(0) > 0 ? 1 : 0;
        value += game->collectionValue();
    }
    double percentages = 0;
    for (const GenreStat& stat : m.genreStats()) {
        genreOccurrences += stat.count;
        percentages += stat.percentage;
    }
    // Percentages over all genres add to 100, up to rounding.
    EXPECT_NEAR(percentages, 100.0, 1e-9);
    // Expects more occurrences than games, so some sample games list several genres.
    EXPECT_GT(genreOccurrences, 400);
    // The timeline is the dated games in library order, then the launches in table
    // order, put in date order by a stable sort.
    QList<TimelineItem> timeline;
    for (Game* game : games)
        if (game->releaseDate())
            timeline.append(TimelineItem(game));
    for (const ConsoleEvent& launch : consoleLaunches())
        timeline.append(TimelineItem(launch));
    std::stable_sort(timeline.begin(), timeline.end(),
                     [](const TimelineItem& a, const TimelineItem& b) { return a.dateKey() < b.dateKey(); });
    QStringList expectedIds, ids;
    for (const TimelineItem& item : timeline)
        expectedIds.append(item.id());
    for (const TimelineItem& item : m.timelineItems())
        ids.append(item.id());
    EXPECT_EQ(ids, expectedIds);
    EXPECT_EQ(m.timelineItems().size(), dated + 47);
    // value(0) gives nullptr on an empty timeline, matching oldestGame when no game is dated.
    EXPECT_EQ(m.oldestGame(), timelineGames(m).value(0));

    QStringList genreTexts;
    for (const Game* game : games)
        genreTexts.append(game->genres());
    // The profile is recomputed from every game's genre text, and all six scores and the class
    // must match.
    const std::optional<ArchetypeProfile> archetype = makeArchetypeProfile(genreTexts);
    ASSERT_TRUE(m.archetypeProfile() && archetype);
    const auto scores = [](const ArchetypeProfile& p) { return QList<int>{p.str, p.dex, p.con, p.int_, p.wis, p.cha}; };
    EXPECT_EQ(scores(*m.archetypeProfile()), scores(*archetype));
    EXPECT_EQ(m.archetypeProfile()->dndClass, archetype->dndClass);
    qint64 bucketed = 0;
    for (qint64 count : bucketCounts(m))
        bucketed += count;
    EXPECT_EQ(bucketed, timed);
    EXPECT_NEAR(m.totalValue(), value, 1e-6);
    // Playing, wishlist and uncategorized games add only to the total, so the three category sums
    // are expected to stay at or below it.
    EXPECT_LE(m.backlogValue() + m.completedValue() + m.droppedValue(), m.totalValue());
    // Genre stats come in descending count order, and platform values in descending value order.
    for (qsizetype i = 1; i < m.genreStats().size(); ++i)
        EXPECT_GE(m.genreStats()[i - 1].count, m.genreStats()[i].count);
    for (qsizetype i = 1; i < m.platformValues().size(); ++i)
        EXPECT_GE(m.platformValues()[i - 1].value, m.platformValues()[i].value);
}

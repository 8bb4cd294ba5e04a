/*
 * Checks computePosterStatistics and sortGamesByTopRated against small snapshots built by hand
 * with SnapshotBuilder, where each game is shaped by a Fill lambda that sets only the fields a
 * test cares about. Each test computes the statistics once and compares counts, optional picks and
 * formatted texts with literal expectations. The helpers turn picked positions into titles, with
 * "none" for an empty pick, and turn StatCount lists into name and count pairs, so that
 * expectations stay readable and leave out the generated ids.
 */
#include "exports/export_snapshot.h"
#include "exports/poster_statistics.h"
#include "snapshot_fixture.h"
#include "support/default_locale.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>

namespace {

using Fill = SnapshotBuilder::Fill;
using C = ColumnCategory;

// The sortIndex default of 999 puts a game that is given only a title and rating behind any game
// with a smaller nonzero index of the same rating.
Fill titled(const QString& title, qint64 rating = 0, qint64 sortIndex = 999)
{
    return [=](ExportGame& g) {
        g.title = title;
        g.myRating = rating;
        g.sortIndex = sortIndex;
    };
}

// A nullopt here means the game has no time, which the time picks below treat differently from an
// explicit 0.
Fill timed(std::optional<double> hours)
{
    return [=](ExportGame& g) { g.timeToBeat = hours; };
}

// The ids are dropped because each computation makes new ones, so only names and counts can be
// compared with literals.
QList<std::pair<QString, qint64>> namesAndCounts(const QList<StatCount>& counts)
{
    QList<std::pair<QString, qint64>> out;
    for (const StatCount& entry : counts)
        out.append({entry.name, entry.count});
    return out;
}

QStringList titlesOf(const ExportSnapshot& snapshot, const QList<qsizetype>& positions)
{
    QStringList titles;
    for (const qsizetype position : positions)
        titles << snapshot.games[size_t(position)].title;
    return titles;
}

// Titles come from snapshot.games by position, and an empty pick reads as "none" so that tests can
// write it as text.
QString titleOf(const ExportSnapshot& snapshot, std::optional<qsizetype> position)
{
    return position ? snapshot.games[size_t(*position)].title : QStringLiteral("none");
}

} // namespace

TEST(PosterStatistics, AnEmptyLibraryGivesTheFallbacks)
{
    const ExportSnapshot noColumns;
    const ExportSnapshot emptyColumns = SnapshotBuilder().column(C::Finished).column(C::Backlog).snapshot();
    // Both an ExportSnapshot with no columns and one whose columns hold no games must give the
    // same fallbacks.
    for (const ExportSnapshot* snapshot : {&noColumns, &emptyColumns}) {
        const PosterStatistics stats = computePosterStatistics(*snapshot);
        EXPECT_EQ(stats.gameCount, 0);
        EXPECT_TRUE(stats.topPlatforms.isEmpty());
        EXPECT_TRUE(stats.topGenres.isEmpty());
        EXPECT_TRUE(stats.generationBreakdown.isEmpty());
        EXPECT_EQ(stats.completedPercent, 0);
        EXPECT_EQ(stats.droppedPercent, 0);
        EXPECT_EQ(stats.perfectGameCount, 0);
        EXPECT_TRUE(stats.topRatedGames.isEmpty());
        EXPECT_EQ(stats.totalHours, 0);
        EXPECT_EQ(stats.averageRatingText, "N/A");
        EXPECT_EQ(stats.averageMetascoreText, "N/A");
        // The joke figures still read as zero counts rather than "N/A".
        EXPECT_EQ(stats.geeseHeightText, "0 Geese");
        EXPECT_EQ(stats.caffeineShotsText, "0 Shots");
        // Nothing to compare and nothing dated: no made-up figure about the library.
        EXPECT_EQ(stats.criticalBiasText, "N/A");
        EXPECT_EQ(stats.oldestYearText, "N/A");
        EXPECT_EQ(stats.oldestGameSentence, "No game has a release date yet.");
        EXPECT_EQ(stats.totalCollectionValue, 0);
        EXPECT_EQ(stats.backlogValueAtRisk, 0);
        // With no games, the biggest, smallest and masterpiece picks are all empty optionals.
        EXPECT_FALSE(stats.biggestTimeSink);
        EXPECT_FALSE(stats.smallestGame);
        EXPECT_FALSE(stats.topMasterpiece());
    }
}

TEST(PosterStatistics, PiecesAreTrimmedAndCountedByExactNameMostFrequentFirst)
{
    const auto platforms = [](const QString& text) { return [=](ExportGame& g) { g.platforms = text; }; };
    const auto genres = [](const QString& text) { return [=](ExportGame& g) { g.genres = text; }; };
    // " PS5 ,, PC," gives PS5 and PC, so spaces are trimmed and empty pieces between or after
    // commas are dropped; PC also comes from the second game, which makes a count of 2.
    const ExportSnapshot snapshot = SnapshotBuilder()
                                        .column(C::Playing, {platforms(QStringLiteral(" PS5 ,, PC,")),
                                                             platforms(QStringLiteral("Custom, PC")),
                                                             genres(QStringLiteral("Action, action, Puzzle")),
                                                             genres(QStringLiteral("RPG,\nRPG ,Puzzle"))})
                                        .column(C::Wishlist)
                                        .snapshot();
    const PosterStatistics stats = computePosterStatistics(snapshot);

    using Counts = QList<std::pair<QString, qint64>>;
    // Equal counts stay in the order the names were first met.
    EXPECT_EQ(namesAndCounts(stats.topPlatforms), (Counts{{"PC", 2}, {"PS5", 1}, {"Custom", 1}}));
    // "RPG,\nRPG ,Puzzle" counts RPG twice, so a repeat inside one game adds to the count and the
    // newline is trimmed. "Action" and "action" stay apart because names match exactly. Puzzle
    // comes before RPG at 2 because it was met first.
    EXPECT_EQ(namesAndCounts(stats.topGenres), (Counts{{"Puzzle", 2}, {"RPG", 2}, {"Action", 1}, {"action", 1}}));
    // Every entry is new.
    EXPECT_NE(stats.topPlatforms[0].id, stats.topPlatforms[1].id);
    // A second run over the same snapshot gives a different id for the top entry, so ids are not
    // derived from names.
    EXPECT_NE(computePosterStatistics(snapshot).topPlatforms[0].id, stats.topPlatforms[0].id);
}

TEST(PosterStatistics, GenerationsAreCountedInTheOrderTheyAreMet)
{
    const auto on = [](const QString& text) { return [=](ExportGame& g) { g.platforms = text; }; };
    const ExportSnapshot snapshot = SnapshotBuilder()
                                        .column(C::Playing, {on(QStringLiteral("PlayStation 2")), on(QStringLiteral("PC")),
                                                             on(QStringLiteral("GameCube")), on(QString())})
                                        .snapshot();
    using Counts = QList<std::pair<QString, qint64>>;
    // PlayStation 2 and GameCube both fall into the 6th generation, which gives a count of 2. An
    // empty platform text is counted as "Other / Unmapped".
    EXPECT_EQ(namesAndCounts(computePosterStatistics(snapshot).generationBreakdown),
              (Counts{{"6th Gen / 128-Bit (1998-2013)", 2}, {"PC / Computer Systems", 1}, {"Other / Unmapped", 1}}));
}

TEST(PosterStatistics, PercentagesAreWholeFloorsOfTheCategoryShares)
{
    struct Case
    {
        int finished;
        int others;
        int expected;
    };
    // 1 of 3 is 33.3 and 2 of 3 is 66.7, and both floor to 33 and 66 rather than rounding. 29 of
    // 100 must give exactly 29, although 29 / 100.0 * 100 in doubles lands just below 29.
    for (const Case& test : {Case{1, 2, 33}, Case{2, 1, 66}, Case{29, 71, 29}, Case{3, 0, 100}}) {
        const ExportSnapshot snapshot = SnapshotBuilder()
                                            .columnOf(C::Finished, test.finished, [](ExportGame&, int) {})
                                            .columnOf(C::Abandoned, test.others, [](ExportGame&, int) {})
                                            .snapshot();
        const PosterStatistics stats = computePosterStatistics(snapshot);
        EXPECT_EQ(stats.completedPercent, test.expected) << test.finished << " of " << test.finished + test.others;
        // The dropped share comes from the Abandoned column and also floors: 2 of 3 gives 66, and
        // 0 others give 0.
        EXPECT_EQ(stats.droppedPercent, test.others * 100 / (test.finished + test.others));
    }
}

TEST(PosterStatistics, TheTopRatedOrderIsRatingThenRankWithZeroLastThenCodePoints)
{
    const ExportSnapshot snapshot =
        SnapshotBuilder()
            .column(C::Playing, {titled(QStringLiteral("Unranked"), 95, 999), titled(QStringLiteral("Last"), 95, 0),
                                 titled(QStringLiteral("Second"), 95, 2), titled(QStringLiteral("alpha"), 90),
                                 titled(QStringLiteral("Zeta"), 90), titled(QStringLiteral("Unrated"), 0)})
            .column(C::Finished, {titled(QStringLiteral("\U0001F600 Smile"), 80), titled(QStringLiteral("\uFF5E Wave"), 80),
                                  // Equal once normalised: "é" written as e and a combining accent.
                                  titled(QStringLiteral("e\u0301b"), 70), titled(QStringLiteral("\u00E9a"), 70),
                                  titled(QStringLiteral("Twin"), 60), titled(QStringLiteral("Twin"), 60)})
            .snapshot();
    // The positions 0 to n-1 are sorted in place, so the result lists library indices and not
    // games.
    std::vector<qsizetype> all(snapshot.games.size());
    std::iota(all.begin(), all.end(), 0);
    sortGamesByTopRated(snapshot, all);
    const QList<qsizetype> sorted(all.begin(), all.end());
    // At rating 95, ranks 2 and 999 go in ascending order and rank 0 goes last. At 90, "Zeta"
    // comes before "alpha" because 'Z' is U+005A and 'a' is U+0061. At 80, U+FF5E comes before
    // U+1F600, which is the reverse of a UTF-16 unit comparison, where the emoji's leading
    // surrogate 0xD83D is smaller. At 70, both titles normalise to a leading é, so 'a' before 'b'
    // decides. Without normalisation, 'e' (U+0065) would come before U+00E9.
    EXPECT_EQ(titlesOf(snapshot, sorted),
              (QStringList{"Second", "Unranked", "Last", "Zeta", "alpha", "\uFF5E Wave", "\U0001F600 Smile", "\u00E9a",
                           "e\u0301b", "Twin", "Twin", "Unrated"}));
    // The two twins keep their library order.
    EXPECT_LT(sorted[9], sorted[10]);

    const PosterStatistics stats = computePosterStatistics(snapshot);
    // Only the first eight of the same order are kept, which leaves out "Twin", "Twin" and
    // "Unrated".
    EXPECT_EQ(stats.topRatedGames, sorted.mid(0, 8));
    EXPECT_EQ(titleOf(snapshot, stats.topMasterpiece()), "Second");
    // games[0] is "Unranked" with index 999 and games[1] is "Last" with index 0, at the same
    // rating.
    EXPECT_TRUE(topRatedGameOrder(snapshot.games[0], snapshot.games[1]));  // 999 before 0
    // Identical twins compare as equal under this strict order, so neither goes first and a stable
    // sort keeps them in library order.
    EXPECT_FALSE(topRatedGameOrder(snapshot.games[10], snapshot.games[11])); // twins: neither first
}

TEST(PosterStatistics, SumsAndMeans)
{
    const ExportSnapshot snapshot = SnapshotBuilder()
                                        .column(C::Backlog,
                                                {[](ExportGame& g) {
                                                     g.myRating = 80;
                                                     g.metascore = 70;
                                                     g.timeToBeat = 10.5;
                                                     g.collectionValue = 20;
                                                 },
                                                 [](ExportGame& g) {
                                                     g.myRating = 95;
                                                     g.metascore = 0; // no critic score
                                                     g.timeToBeat = 20.7;
                                                     g.collectionValue = 0;
                                                 }})
                                        .column(C::Finished,
                                                {[](ExportGame& g) {
                                                     g.myRating = 100;
                                                     g.metascore = 97;
                                                     g.collectionValue = 59.99;
                                                 },
                                                 [](ExportGame& g) { g.metascore = 88; }})
                                        .snapshot();
    // The German default locale is in force, yet "91.7" keeps a dot, so these texts do not follow
    // the default locale.
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    const PosterStatistics stats = computePosterStatistics(snapshot);
    // 10.5 + 20.7 = 31.2, which truncates to 31. Truncating each time first would give 30. Games
    // without a time add nothing.
    EXPECT_EQ(stats.totalHours, 31); // truncated once
    // Here 4 games and 31 hours give 1 goose and 7 shots, and below 5000 games and 50000 hours
    // give 1250 and 12500.
    EXPECT_EQ(stats.caffeineShotsText, "7 Shots");
    EXPECT_EQ(stats.geeseHeightText, "1 Geese");
    EXPECT_EQ(stats.perfectGameCount, 1);
    // Ratings of 80, 95 and 100 average 91.67, and the fourth game's default of 0 is left out.
    // Metascores of 70, 97 and 88 average 85.0, and the 0 is left out.
    EXPECT_EQ(stats.averageRatingText, "91.7");
    EXPECT_EQ(stats.averageMetascoreText, "85.0");
    // Only games with both scores count: 80 − 70 = 10 and 100 − 97 = 3.
    EXPECT_EQ(stats.criticalBiasText, "Generous (+6.5)"); // (10 + 3) / 2
    EXPECT_DOUBLE_EQ(stats.totalCollectionValue, 79.99);
    // Only games in the Backlog column count here: 20 + 0. The total also adds the Finished game's
    // 59.99.
    EXPECT_DOUBLE_EQ(stats.backlogValueAtRisk, 20);
}

TEST(PosterStatistics, BiasSignAtZeroAndJustBelow)
{
    const auto bias = [](int games, int lowerOne) {
        return computePosterStatistics(SnapshotBuilder()
                                           .columnOf(C::Playing, games,
                                                     [=](ExportGame& g, int i) {
                                                         g.myRating = 50;
                                                         g.metascore = i < lowerOne ? 51 : 50;
                                                     })
                                           .snapshot())
            .criticalBiasText;
    };
    // A bias of exactly zero reads as Generous.
    EXPECT_EQ(bias(3, 0), "Generous (+0.0)");
    // One game in 25 is rated a point under its metascore, which gives −1 / 25 = −0.04. It shows
    // as −0.0 but stays Critical, so the sign comes from the mean and not from the rounded text.
    EXPECT_EQ(bias(25, 1), "Critical (-0.0)"); // a mean of -0.04
    EXPECT_EQ(bias(2, 1), "Critical (-0.5)");
}

TEST(PosterStatistics, ManyGamesAndHugeTimesStayWithinTheIntegers)
{
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    const auto huge = computePosterStatistics(
        SnapshotBuilder().column(C::Playing, {timed(1e300), timed(1e300)}).snapshot());
    // 2e300 hours is beyond qint64, so the total clamps to the maximum instead of overflowing.
    EXPECT_EQ(huge.totalHours, std::numeric_limits<qint64>::max());
    const auto many = computePosterStatistics(
        SnapshotBuilder().columnOf(C::Playing, 5000, [](ExportGame& g, int) { g.timeToBeat = 10; }).snapshot());
    EXPECT_EQ(many.geeseHeightText, "1250 Geese");
    EXPECT_EQ(many.caffeineShotsText, "12500 Shots");
}

TEST(PosterStatistics, TheOldestGameIsTheFirstOfTheEarliestDate)
{
    const auto released = [](qint64 key, int year, const QString& title) {
        return [=](ExportGame& g) {
            g.releaseKey = key;
            g.releaseYear = year;
            g.title = title;
        };
    };
    const ExportSnapshot snapshot = SnapshotBuilder()
                                        .column(C::Playing, {[](ExportGame&) {}, released(500, 1991, "Later")})
                                        .column(C::Backlog, {released(100, 1987, "First of the day"),
                                                             released(100, 1987, "Same day")})
                                        .snapshot();
    const PosterStatistics stats = computePosterStatistics(snapshot);
    EXPECT_EQ(stats.oldestYearText, "1987");
    // With equal keys, the game earlier in library order is named, and the year text comes from
    // releaseYear.
    EXPECT_EQ(stats.oldestGameSentence, "'First of the day' is your oldest game!");
}

TEST(PosterStatistics, TimePicks)
{
    struct Case
    {
        const char* name;
        std::vector<std::optional<double>> times;
        const char* biggest;
        const char* smallest;
    };
    const Case cases[] = {
        {"ties go to the first", {5, 40, 2, 40, 2}, "Game 2", "Game 3"},
        {"no times at all", {std::nullopt, std::nullopt}, "none", "none"},
        {"a first game without a time, then zeros", {std::nullopt, 0, 0}, "none", "none"},
        {"an explicit zero first", {0, std::nullopt}, "Game 1", "none"},
        {"negative times are never picked", {-3, 0.5}, "Game 2", "Game 2"},
    };
    for (const Case& test : cases) {
        SnapshotBuilder builder;
        builder.columnOf(C::Playing, int(test.times.size()),
                         [&](ExportGame& g, int i) { g.timeToBeat = test.times[size_t(i)]; });
        const PosterStatistics stats = computePosterStatistics(builder.snapshot());
        // builder.snapshot() returns a reference to the same snapshot each time, so positions
        // picked from the first call index the same games.
        EXPECT_EQ(titleOf(builder.snapshot(), stats.biggestTimeSink), test.biggest) << test.name;
        EXPECT_EQ(titleOf(builder.snapshot(), stats.smallestGame), test.smallest) << test.name;
    }
}

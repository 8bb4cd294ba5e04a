/*
 * Checks the leaderboard helpers against a live store: filtering games by column category or
 * platform text, ranking the hundred best by personal rating or by metascore, score tones and
 * badge text, the choice of cover, parsing typed rating text, and committing a rating or clearing
 * a vertical cover as undoable steps. Every game comes from the LibraryFixture context. The undo
 * checks call endTurn first, so setup lands in its own step, then clear the stack so the step
 * under test is counted alone.
 */
#include "insights/leaderboard.h"

#include "library_fixture.h"

#include <limits>

namespace {

// Bounds of qint64, used where ratings and scores are pushed to the ends of their range.
constexpr qint64 kMaxRating = std::numeric_limits<qint64>::max();
constexpr qint64 kMinRating = std::numeric_limits<qint64>::min();

class LeaderboardTest : public LibraryFixture
{
protected:
    // Adds a game to the column with only these fields set. The lambda captures by reference,
    // which holds because addGame calls it before returning. A rating of 0 is the default, and the
    // ranking test below treats it as unrated.
    Game* game(BoardColumn* column, const QString& platforms, qint64 myRating = 0,
               std::optional<qint64> metascore = std::nullopt)
    {
        return addGame(column, [&](Game::Init& init) {
            init.platforms = platforms;
            init.myRating = myRating;
            init.metascore = metascore;
        });
    }

    // The changes of this turn become one undo step.
    void endTurn() { context().processPendingChanges(); }
    // The label of the step that the next undo would revert, checked after each recorded commit.
    QString undoText() { return context().undoStack()->undoText(); }
};

} // namespace

TEST_F(LeaderboardTest, FiltersKeepGamesByCategoryOrPlatformText)
{
    BoardColumn* finished = addColumn(ColumnCategory::Finished, "Beaten");
    // A Playing column named "Completed": the filter must go by category, not by this name.
    BoardColumn* namedCompleted = addColumn(ColumnCategory::Playing, "Completed");
    BoardColumn* uncategorized = addColumn(ColumnCategory::Uncategorized, "Later");
    Game* beaten = game(finished, "PC, PlayStation 5");
    Game* playing = game(namedCompleted, "PlayStation 4");
    Game* later = game(uncategorized, "Nintendo Switch, pc");
    Game::Init looseInit;
    looseInit.platforms = "PC";
    // Built without a column but still inserted into the context, so it can match platform filters
    // but never a category.
    auto* loose = new Game(looseInit);
    context().insert(loose);
    const QList<Game*> all{beaten, playing, later, loose};

    using F = LeaderboardFilter;
    // The all filter hands the list back unchanged, including the game without a column.
    EXPECT_EQ(filterLeaderboardGames(all, F::all()), all);
    // By category alone: a column named "Completed" of another category gives nothing,
    // and a game without a column is left out.
    EXPECT_EQ(filterLeaderboardGames(all, F::completed()), QList<Game*>({beaten}));
    // Case-insensitive substrings of the whole text: a name inside a longer one matches.
    EXPECT_EQ(filterLeaderboardGames(all, F::onPlatform("PC")), QList<Game*>({beaten, later, loose}));
    // Matches both "PlayStation 5" and "PlayStation 4"; the longer text on the next line narrows
    // this to one game.
    EXPECT_EQ(filterLeaderboardGames(all, F::onPlatform("PlayStation")), QList<Game*>({beaten, playing}));
    EXPECT_EQ(filterLeaderboardGames(all, F::onPlatform("PlayStation 5")), QList<Game*>({beaten}));
    EXPECT_TRUE(filterLeaderboardGames(all, F::onPlatform("Xbox")).isEmpty());

    // A category that changes later counts at once; a deleted game no longer counts.
    uncategorized->setCategory(ColumnCategory::Finished);
    // `all` still holds the removed pointer, so the filter itself must skip games that are no
    // longer in the context.
    context().remove(beaten);
    // Only "later" is left: its column turned Finished after the game was made, and beaten is
    // gone.
    EXPECT_EQ(filterLeaderboardGames(all, F::completed()), QList<Game*>({later}));

    // A platform filter's title shows its text as typed.
    EXPECT_EQ(leaderboardFilterTitle(F::all()), "All Games");
    EXPECT_EQ(leaderboardFilterTitle(F::completed()), "Completed Only");
    EXPECT_EQ(leaderboardFilterTitle(F::onPlatform("SNES")), "SNES Only");
    // Equality keeps the case of the platform text, even though matching ignores it.
    EXPECT_NE(F::onPlatform("PC"), F::onPlatform("pc"));
}

// 150 rated games: the hundred best, ties in library order; unrated and negative ratings
// (and scores of 0 or none) stay out.
TEST_F(LeaderboardTest, ListsRankTheHundredBestStably)
{
    BoardColumn* column = addColumn(ColumnCategory::Backlog);
    QList<Game*> all;
    // Rating 1 + i % 75 gives each rating from 1 to 75 to exactly two games, at i and at i + 75.
    // The metascore is none when i % 3 == 0 and i % 50 otherwise, so 100 games are scored and two
    // of them (i = 50 and i = 100) score 0.
    for (int i = 0; i < 150; ++i)
        all << game(column, "PC", 1 + i % 75, i % 3 == 0 ? std::nullopt : std::optional<qint64>(i % 50));
    // Rating 0 with score 0, and rating -3 with score -3: neither may enter either list.
    all << game(column, "PC", 0, 0) << game(column, "PC", -3, -3);

    const QList<Game*> mine = myTopList(all);
    // There are 150 rated games, but the list stops at LeaderboardLength, which the loop below
    // takes as 100.
    ASSERT_EQ(mine.size(), LeaderboardLength);
    // Ratings 75 down to 26, two games each, the earlier one first.
    for (int rank = 0; rank < 100; ++rank) {
        const qint64 rating = 75 - rank / 2;
        EXPECT_EQ(mine[rank]->myRating(), rating) << rank;
        // Rating r belongs to indices r - 1 and r + 74, so an even rank wants the earlier game and
        // an odd rank the later one. Rank 0 is rating 75 at index 74; rank 1 is index 149.
        EXPECT_EQ(mine[rank], all[int(rating - 1 + (rank % 2) * 75)]) << rank;
    }

    const QList<Game*> critics = metacriticTopList(all);
    ASSERT_EQ(critics.size(), 98); // 100 scored, two of them 0
    for (qsizetype i = 1; i < critics.size(); ++i) {
        const qint64 before = *critics[i - 1]->metascore(), after = *critics[i]->metascore();
        // Each neighbouring pair either falls strictly, or ties with the earlier library index
        // first, as a stable sort by descending score gives.
        EXPECT_TRUE(before > after || (before == after && all.indexOf(critics[i - 1]) < all.indexOf(critics[i])));
    }
    // Ranks count from 1, with a leading hash and no padding.
    EXPECT_EQ(leaderboardRankText(1), "#1");
    EXPECT_EQ(leaderboardRankText(100), "#100");
}

TEST_F(LeaderboardTest, BadgesShowTheScoreInItsTone)
{
    // Tone bounds: 75 and up is green, 50 to 74 yellow, and everything below 50 red, as is a
    // missing score. Values above 100 and the qint64 extremes take the tone of their side.
    const struct
    {
        std::optional<qint64> score;
        ScoreTone tone;
    } cases[] = {{100, ScoreTone::Green}, {150, ScoreTone::Green},     {75, ScoreTone::Green},
                 {74, ScoreTone::Yellow}, {50, ScoreTone::Yellow},     {49, ScoreTone::Red},
                 {0, ScoreTone::Red},     {-20, ScoreTone::Red},       {std::nullopt, ScoreTone::Red},
                 {kMaxRating, ScoreTone::Green}, {kMinRating, ScoreTone::Red}};
    for (const auto& c : cases)
        EXPECT_EQ(scoreTone(c.score), c.tone) << c.score.value_or(-999);

    BoardColumn* column = addColumn(ColumnCategory::Backlog);
    // Rated 85 by the player, with no metascore and empty platforms.
    Game* unscored = game(column, "", 85);
    // true picks the player's rating and false the metascore. A missing metascore shows as "0" on
    // the badge, though leaderboardScore reports it as absent.
    EXPECT_EQ(leaderboardBadgeText(*unscored, true), "85");
    EXPECT_EQ(leaderboardBadgeText(*unscored, false), "0");
    EXPECT_EQ(leaderboardScore(*unscored, false), std::nullopt);
}

TEST_F(LeaderboardTest, CoversPreferAVerticalCoverEvenAnEmptyOne)
{
    BoardColumn* column = addColumn(ColumnCategory::Backlog);
    // A vertical cover wins whenever it is set, even to an empty string, which then gives no cover
    // rather than falling back. The "#custom" marker is stripped from the shown URL, every
    // occurrence of it in the vertical case, and a URL that does not parse gives none.
    const struct
    {
        QString cover;
        std::optional<QString> vertical;
        std::optional<QString> shown;
    } cases[] = {
        {"https://x.test/main.jpg", std::nullopt, "https://x.test/main.jpg"},
        {"https://x.test/main.jpg", "https://x.test/tall.jpg", "https://x.test/tall.jpg"},
        {"https://x.test/main.jpg", "", std::nullopt},
        {"file:///media/a.png#custom", std::nullopt, "file:///media/a.png"},
        {"", "file:///media/#customb#custom.png", "file:///media/b.png"},
        {"", std::nullopt, std::nullopt},
        {"http://[broken", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh game, so earlier cases cannot leak into later ones.
        Game* g = addGame(column, [&](Game::Init& init) {
            init.coverURL = c.cover;
            init.verticalCoverURL = c.vertical;
        });
        EXPECT_EQ(leaderboardCoverURL(*g), c.shown) << c.cover.toStdString();
    }
}

TEST_F(LeaderboardTest, RatingTextIsASignedWholeNumberWithin64Bits)
{
    // Accepted: one optional sign, then ASCII digits only. Leading zeros are allowed and there is
    // no cap at 100. The value must fit in qint64, so one past either end is rejected, as are
    // whitespace anywhere, a lone sign, a decimal point and digits of another script.
    const struct
    {
        const char* text;
        std::optional<qint64> value;
    } cases[] = {
        {"90", 90},
        {"+90", 90},
        {"-7", -7},
        {"007", 7},
        {"150", 150},
        {"9223372036854775807", kMaxRating},
        {"-9223372036854775808", kMinRating},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"abc", std::nullopt},
        {" 90", std::nullopt},
        {"90 ", std::nullopt},
        {"9 0", std::nullopt},
        {"+-9", std::nullopt},
        {"4.5", std::nullopt},
        {"١٢", std::nullopt}, // digits of another script
    };
    // fromUtf8 makes the non-ASCII case arrive as real characters.
    for (const auto& c : cases)
        EXPECT_EQ(parseRatingText(QString::fromUtf8(c.text)), c.value) << c.text;
}

// What a commit stores, what the field shows next, and whether an undo step is recorded,
// which is told beforehand too.
TEST_F(LeaderboardTest, CommitRatingStoresWholeNumbersAsIs)
{
    BoardColumn* column = addColumn(ColumnCategory::Backlog);
    // Every row starts from 85. Text that fails to parse, or that parses to 85 however it is
    // written, stores nothing and records no step, and the field then shows the stored rating. A
    // changed rating keeps the typed text, sign included.
    const struct
    {
        const char* typed;
        qint64 stored;  // the rating afterwards, from 85
        QString field;  // the field's text afterwards
        bool recorded;  // an undo step "Update Rating"
    } cases[] = {
        {"+90", 90, "+90", true},
        {"abc", 85, "85", false},
        {"", 85, "85", false},
        {" 90", 85, "85", false},
        {"85", 85, "85", false},
        {"+85", 85, "85", false},
        {"150", 150, "150", true},
        {"0", 0, "0", true},
        {"-5", -5, "-5", true},
        {"9223372036854775807", kMaxRating, "9223372036854775807", true},
        {"-9223372036854775808", kMinRating, "-9223372036854775808", true},
        {"9223372036854775808", 85, "85", false},
    };
    for (const auto& c : cases) {
        Game* g = game(column, "", 85);
        // Flushes the game's creation into its own step; clearing the stack next leaves the commit
        // as the only step counted.
        endTurn();
        context().undoStack()->clear();
        // ratingStep must predict the commit's undo label without changing anything, so it runs
        // before commitRating on the same text.
        EXPECT_EQ(ratingStep(*g, QString::fromUtf8(c.typed)), c.recorded ? std::optional(QStringLiteral("Update Rating")) : std::nullopt)
            << "told beforehand: " << c.typed;
        EXPECT_EQ(commitRating(*g, QString::fromUtf8(c.typed)), c.field) << c.typed;
        // The commit becomes a step only once the turn ends, so the count is read after this.
        endTurn();
        EXPECT_EQ(g->myRating(), c.stored) << c.typed;
        EXPECT_EQ(context().undoStack()->count(), c.recorded ? 1 : 0) << c.typed;
        if (c.recorded) {
            EXPECT_EQ(undoText(), "Update Rating");
            // Undo must restore the 85 the row started from.
            context().undo();
            EXPECT_EQ(g->myRating(), 85) << c.typed;
        }
    }
}

// A commit of 0 takes the game out of "My Top 100"; the typed "+" stays in the field
// only while it still names the stored rating.
TEST_F(LeaderboardTest, CommittedRatingsReRankAndFieldsFollowUndo)
{
    BoardColumn* column = addColumn(ColumnCategory::Backlog);
    Game* first = game(column, "", 85);
    Game* second = game(column, "", 70);
    const QList<Game*> all{first, second};
    // Setup becomes its own step, so the first undo below reverts only the commit.
    endTurn();

    // Keeps the returned field text, to ask later whether it still describes the stored rating.
    const QString shown = commitRating(*second, "+90");
    endTurn();
    // At 90, second now ranks above first's 85.
    EXPECT_EQ(myTopList(all), QList<Game*>({second, first}));
    // The typed "+90" still names the stored 90, so the field keeps it.
    EXPECT_EQ(ratingFieldText(*second, shown), "+90");
    context().undo();
    // After undo the stored rating is 70, so the field drops "+90" and shows the stored value.
    EXPECT_EQ(ratingFieldText(*second, shown), "70");
    EXPECT_EQ(myTopList(all), QList<Game*>({first, second}));

    // A rating of 0 counts as unrated, so first leaves the list.
    commitRating(*first, "0");
    endTurn();
    EXPECT_EQ(myTopList(all), QList<Game*>({second}));
}

TEST_F(LeaderboardTest, ClearingTheVerticalCoverKeepsItsLockAndIsOneUndoStep)
{
    BoardColumn* column = addColumn(ColumnCategory::Backlog);
    Game* g = addGame(column, [](Game::Init& init) {
        init.coverURL = "https://x.test/main.jpg";
        init.verticalCoverURL = "file:///media/tall.png#custom";
    });
    // The raw setters set the lock and the custom cover list directly, so the test can see that
    // clearing leaves both untouched.
    g->setIsCustomVerticalCoverLockedRaw(true);
    g->setCustomVerticalCovers({"file:///media/tall.png#custom"});
    // Setup becomes a step, and the stack is then cleared, so only the clear is counted.
    endTurn();
    context().undoStack()->clear();

    clearVerticalCover(*g);
    endTurn();
    EXPECT_EQ(g->verticalCoverURL(), std::nullopt);
    // With the vertical cover gone, the shown cover falls back to the main one.
    EXPECT_EQ(leaderboardCoverURL(*g), "https://x.test/main.jpg");
    EXPECT_EQ(g->isCustomVerticalCoverLockedRaw(), true);
    EXPECT_EQ(g->customVerticalCovers(), QStringList({"file:///media/tall.png#custom"}));
    ASSERT_EQ(context().undoStack()->count(), 1);
    EXPECT_EQ(undoText(), "Clear Vertical Cover");
    // One undo brings back the vertical cover, marker and all.
    context().undo();
    EXPECT_EQ(g->verticalCoverURL(), "file:///media/tall.png#custom");
}

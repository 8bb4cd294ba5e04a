/*
 * Checks that sortGamesByMyRating and sortGamesByMetascore put games highest score first and keep
 * ties in the order they were handed in, along with the comparison functions behind them.
 * RankedGames builds one free-standing Game per score, titled with its input position, and sorts
 * by the key it was built with. It then reads the positions back, so a whole order compares as one
 * list.
 */
#include "insights/leaderboard_order.h"
#include "model/game.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Free-standing games titled by their position in the input, scored as given.
class RankedGames
{
public:
    enum class Key { MyRating, Metascore };

    // Only the chosen score field is set on each game; the other is left unset.
    RankedGames(Key key, const std::vector<qint64>& scores)
        : m_key(key)
    {
        for (qint64 score : scores) {
            Game::Init init;
            // The title is the index before the push, so positions start at 0 and positions()
            // reads them back with toInt.
            init.title = QString::number(m_owned.size());
            if (key == Key::MyRating)
                init.myRating = score;
            else
                init.metascore = score;
            // m_owned keeps the games alive for the object's lifetime, while games holds borrowed
            // pointers that tests may reorder.
            m_owned.push_back(std::make_unique<Game>(init));
            games.append(m_owned.back().get());
        }
    }

    // Sorts by the key the games were scored with.
    void sort()
    {
        if (m_key == Key::MyRating)
            sortGamesByMyRating(games);
        else
            sortGamesByMetascore(games);
    }

    // The input positions of the games, in their current order.
    std::vector<int> positions() const
    {
        std::vector<int> result;
        for (const Game* game : games)
            result.push_back(game->title().toInt());
        return result;
    }

    QList<Game*> games;

private:
    Key m_key;
    std::vector<std::unique_ptr<Game>> m_owned;
};

using Key = RankedGames::Key;

} // namespace

TEST(LeaderboardOrder, SortsHighestFirstAndKeepsTheInputOrderOfTies)
{
    struct Case
    {
        const char* what;
        Key key;
        std::vector<qint64> scores;
        std::vector<int> expected; // input positions
    };
    // In the first case the two 95s keep B before D and the two 80s keep A before C, giving 1, 3,
    // 0, 2.
    const Case cases[] = {
        {"own ratings A 80, B 95, C 80, D 95", Key::MyRating, {80, 95, 80, 95}, {1, 3, 0, 2}},
        {"critic scores A 90, B 90, C 75", Key::Metascore, {90, 90, 75}, {0, 1, 2}},
        {"rising critic scores", Key::Metascore, {10, 20, 30, 20}, {2, 1, 3, 0}},
        {"a rating above 100 ranks first", Key::MyRating, {100, 101, 99}, {1, 0, 2}},
        {"64-bit extremes", Key::MyRating, {0, kMin, kMax, -1, kMax - 1, kMin + 1}, {2, 4, 0, 3, 5, 1}},
        {"critic extremes", Key::Metascore, {kMin, 75, kMax, 75}, {2, 1, 3, 0}},
        {"one game", Key::MyRating, {42}, {0}},
        {"no games", Key::Metascore, {}, {}},
    };
    // The 64-bit extremes case must order kMax, kMax - 1, 0, -1, kMin + 1, kMin.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RankedGames ranked(c.key, c.scores);
        ranked.sort();
        EXPECT_EQ(ranked.positions(), c.expected);
    }
}

TEST(LeaderboardOrder, TheSameGamesInAnotherOrderKeepThatOrderOnTies)
{
    RankedGames ranked(Key::Metascore, {90, 90, 75}); // A, B, C
    // Reordered to B, A, C, so ties must follow the list as handed in, not creation order.
    ranked.games = {ranked.games[1], ranked.games[0], ranked.games[2]};
    ranked.sort();
    EXPECT_EQ(ranked.positions(), (std::vector<int>{1, 0, 2})); // B, A, C
}

TEST(LeaderboardOrder, HundredsOfEqualKeysKeepTheirInputOrder)
{
    std::vector<qint64> scores;
    for (int i = 0; i < 900; ++i)
        scores.push_back(50 + 10 * ((i * 7) % 3)); // 50, 60 and 70, interleaved
    for (Key key : {Key::MyRating, Key::Metascore}) {
        RankedGames ranked(key, scores);
        ranked.sort();
        const std::vector<int> order = ranked.positions();
        ASSERT_EQ(order.size(), scores.size());
        for (size_t i = 1; i < order.size(); ++i) {
            const qint64 before = scores[size_t(order[i - 1])], after = scores[size_t(order[i])];
            ASSERT_GE(before, after) << i;
            if (before == after) {
                // Equal scores must keep rising input positions.
                ASSERT_LT(order[i - 1], order[i]) << i;
            }
        }
    }
}

TEST(LeaderboardOrder, TheOrdersAreStrict)
{
    RankedGames ratings(Key::MyRating, {80, 80, 95});
    // Equal ratings compare false both ways, as a strict order requires.
    EXPECT_FALSE(myRatingOrder(ratings.games[0], ratings.games[1]));
    EXPECT_FALSE(myRatingOrder(ratings.games[1], ratings.games[0]));
    EXPECT_TRUE(myRatingOrder(ratings.games[2], ratings.games[0]));
    EXPECT_FALSE(myRatingOrder(ratings.games[0], ratings.games[2]));

    RankedGames scores(Key::Metascore, {kMin, kMax, kMax});
    // Two kMax scores tie, and kMax ranks ahead of kMin.
    EXPECT_TRUE(metascoreOrder(scores.games[1], scores.games[0]));
    EXPECT_FALSE(metascoreOrder(scores.games[0], scores.games[1]));
    EXPECT_FALSE(metascoreOrder(scores.games[1], scores.games[2]));
}

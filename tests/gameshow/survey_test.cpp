/*
 * Checks the survey cards offered in each game-show phase. surveyOptions turns a list of games
 * into cards of a title and a count, and surveyAnswerKeeps says whether one game stays under a
 * chosen answer. SurveyPool builds games straight from Game::Init and lists their pointers in
 * order. answers flattens the cards so a whole list compares at once, and keptCount recounts each
 * answer so the card and the filter can be checked against each other. The cases pin the bucket
 * edges, tie order, how genre lists split, the seven-card genre limit, the missing Custom platform
 * and the closing SURPRISE ME! card.
 */
#include "gameshow/survey.h"
#include "model/game.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Games built apart from any library: the survey only reads their fields.
class SurveyPool
{
public:
    // Titles are numbered from the pool size before the caller's fill runs, so the first game is
    // "Game 1" unless fill sets another title; m_games owns each game, so the returned pointer
    // stays valid as long as the pool does.
    Game* add(const std::function<void(Game::Init&)>& fill)
    {
        Game::Init init;
        init.title = QStringLiteral("Game %1").arg(m_games.size() + 1);
        fill(init);
        m_games.push_back(std::make_unique<Game>(init));
        m_pool.append(m_games.back().get());
        return m_games.back().get();
    }
    Game* withTime(std::optional<double> hours)
    {
        return add([&](Game::Init& init) { init.timeToBeat = hours; });
    }
    Game* withYear(std::optional<int> year)
    {
        // Without a year, releaseDate stays unset; a year becomes noon on 15 June, far from either
        // end of the year.
        return add([&](Game::Init& init) {
            if (year)
                init.releaseDate = QDateTime(QDate(*year, 6, 15), QTime(12, 0));
        });
    }
    Game* withGenres(const QString& genres)
    {
        return add([&](Game::Init& init) { init.genres = genres; });
    }
    Game* withPlatforms(const QString& platforms)
    {
        return add([&](Game::Init& init) { init.platforms = platforms; });
    }

    const QList<Game*>& pool() const { return m_pool; }

private:
    std::vector<std::unique_ptr<Game>> m_games;
    // The same games in the same order as m_games, without ownership, in the list form
    // surveyOptions takes.
    QList<Game*> m_pool;
};

using Answers = std::vector<std::pair<QString, qsizetype>>;

Answers answers(GameShowPhase phase, const QList<Game*>& pool)
{
    Answers result;
    for (const SurveyOption& option : surveyOptions(phase, pool))
        result.emplace_back(option.title, option.count);
    return result;
}

// The filter's side of each check, to set against the count printed on the card.
qsizetype keptCount(GameShowPhase phase, const QString& title, const QList<Game*>& pool)
{
    return std::count_if(pool.begin(), pool.end(),
                         [&](const Game* game) { return surveyAnswerKeeps(phase, title, *game); });
}

const QString Surprise = QStringLiteral("SURPRISE ME!");

} // namespace

// Hours 5 and 8 are Short, while 12, 45 and the missing time land alone in Medium, Long and
// Unknown, so only Short reaches the two games an answer needs; SURPRISE ME! still counts all
// five.
TEST(SurveyOptions, LengthAnswersNeedTwoGamesAndEndWithSurpriseMe)
{
    SurveyPool pool;
    for (const std::optional<double> hours : {std::optional(5.0), std::optional(8.0), std::optional(12.0),
                                              std::optional(45.0), std::optional<double>()})
        pool.withTime(hours);
    EXPECT_EQ(answers(GameShowPhase::Length, pool.pool()), (Answers{{"Short (0-10 hrs)", 2}, {Surprise, 5}}));
}

TEST(SurveyOptions, EachTimeToBeatAndReleaseYearFallsInOneBucketThatAlsoKeepsIt)
{
    struct Case
    {
        GameShowPhase phase;
        std::optional<double> value; // hours or year
        QString bucket;
    };
    // Upper edges belong to the lower bucket (10 is Short, 30 is Medium); 0 and a missing time are
    // Unknown / Endless, yet -3 is Short; years before 2010 are Retro, and 2031 is still The
    // 2020s.
    const Case cases[] = {
        {GameShowPhase::Length, 10, "Short (0-10 hrs)"},
        {GameShowPhase::Length, 0.5, "Short (0-10 hrs)"},
        {GameShowPhase::Length, -3, "Short (0-10 hrs)"},
        {GameShowPhase::Length, 10.5, "Medium (10-30 hrs)"},
        {GameShowPhase::Length, 30, "Medium (10-30 hrs)"},
        {GameShowPhase::Length, 30.01, "Long (30+ hrs)"},
        {GameShowPhase::Length, 0, "Unknown / Endless"},
        {GameShowPhase::Length, std::nullopt, "Unknown / Endless"},
        {GameShowPhase::Era, 2009, "Retro (Pre-2010)"},
        {GameShowPhase::Era, 1985, "Retro (Pre-2010)"},
        {GameShowPhase::Era, 2010, "The 2010s"},
        {GameShowPhase::Era, 2019, "The 2010s"},
        {GameShowPhase::Era, 2020, "The 2020s"},
        {GameShowPhase::Era, 2031, "The 2020s"},
        {GameShowPhase::Era, std::nullopt, "Unknown Era"},
    };
    for (const Case& c : cases) {
        // value_or(-999) marks a missing value in the trace.
        SCOPED_TRACE(qPrintable(c.bucket + QStringLiteral(" %1").arg(c.value.value_or(-999))));
        SurveyPool pool;
        // Two equal games, the fewest for which a bucket is offered.
        for (int i = 0; i < 2; ++i) {
            if (c.phase == GameShowPhase::Length)
                pool.withTime(c.value);
            else
                pool.withYear(c.value ? std::optional(int(*c.value)) : std::nullopt);
        }
        EXPECT_EQ(answers(c.phase, pool.pool()), (Answers{{c.bucket, 2}, {Surprise, 2}}));
        // Negative times included: the answer keeps the games it counted.
        EXPECT_EQ(keptCount(c.phase, c.bucket, pool.pool()), 2);
    }
}

TEST(SurveyOptions, EqualCountsKeepTheBucketOrder)
{
    SurveyPool lengths;
    for (const double hours : {50.0, 50.0, 3.0, 3.0, 20.0, 20.0, 20.0})
        lengths.withTime(hours);
    // Medium leads with 3; Short and Long tie at 2 and stay in bucket order, even though the
    // 50-hour games were added first.
    EXPECT_EQ(answers(GameShowPhase::Length, lengths.pool()),
              (Answers{{"Medium (10-30 hrs)", 3}, {"Short (0-10 hrs)", 2}, {"Long (30+ hrs)", 2}, {Surprise, 7}}));

    SurveyPool eras;
    for (const std::optional<int> year : {std::optional<int>(), std::optional<int>(), std::optional(2021),
                                          std::optional(2022), std::optional(2001), std::optional(1999), std::optional(2005)})
        eras.withYear(year);
    // Retro leads with 3; The 2020s and Unknown Era tie at 2 and follow bucket order, not the
    // order in which the games were added.
    EXPECT_EQ(answers(GameShowPhase::Era, eras.pool()),
              (Answers{{"Retro (Pre-2010)", 3}, {"The 2020s", 2}, {"Unknown Era", 2}, {Surprise, 7}}));
}

TEST(SurveyOptions, GenresCountGamesByExactTrimmedPiece)
{
    SurveyPool shared;
    Game* action = shared.withGenres("Action, RPG");
    Game* adventure = shared.withGenres("action-adventure,\tRPG ");
    // Split at commas and trimmed of spaces and tabs, the pieces are Action, RPG, action-adventure
    // and RPG, so only RPG reaches two games.
    EXPECT_EQ(answers(GameShowPhase::Genre, shared.pool()), (Answers{{"RPG", 2}, {Surprise, 2}}));
    EXPECT_TRUE(surveyAnswerKeeps(GameShowPhase::Genre, "RPG", *action));
    EXPECT_TRUE(surveyAnswerKeeps(GameShowPhase::Genre, "RPG", *adventure));
    // An answer is a whole piece: "Action" keeps neither "action-adventure" nor
    // "Action-Adventure".
    EXPECT_FALSE(surveyAnswerKeeps(GameShowPhase::Genre, "Action", *adventure));
    // This adds a third game to the pool after its cards were taken.
    EXPECT_FALSE(surveyAnswerKeeps(GameShowPhase::Genre, "Action", *shared.withGenres("Action-Adventure")));

    // One game naming a genre twice is still one game.
    SurveyPool doubled;
    doubled.withGenres("Puzzle, Puzzle");
    // Puzzle counts once, below the two games a card needs.
    EXPECT_EQ(answers(GameShowPhase::Genre, doubled.pool()), (Answers{{Surprise, 1}}));

    // Line breaks stay part of a piece; empty pieces count for nothing.
    SurveyPool ragged;
    ragged.withGenres("Puzzle\n, ,");
    ragged.withGenres("Puzzle,,");
    // "Puzzle\n" and "Puzzle" are different pieces, each in one game, and the blank pieces add
    // nothing, so no genre card appears.
    EXPECT_EQ(answers(GameShowPhase::Genre, ragged.pool()), (Answers{{Surprise, 2}}));
}

TEST(SurveyOptions, TwelveSharedGenresGiveTheSevenLargest)
{
    // Genre Gk is shared by the first k + 1 games, so the counts run 2 to 13.
    SurveyPool pool;
    for (int game = 0; game < 13; ++game) {
        QStringList genres;
        // Starting at max(game, 1) gives games 0 and 1 the same list, so G1 has two games and G12
        // has all thirteen.
        for (int k = std::max(game, 1); k <= 12; ++k)
            genres << QStringLiteral("G%1").arg(k);
        pool.withGenres(genres.join(", "));
    }
    Answers expected;
    // The seven largest, G12 down to G6, with counts 13 down to 7.
    for (int k = 12; k >= 6; --k)
        expected.emplace_back(QStringLiteral("G%1").arg(k), k + 1);
    expected.emplace_back(Surprise, 13);
    EXPECT_EQ(answers(GameShowPhase::Genre, pool.pool()), expected);
}

TEST(SurveyOptions, PlatformsNeverOfferCustomInAnyCase)
{
    SurveyPool pool;
    pool.withPlatforms("Custom, PC");
    pool.withPlatforms("custom, PC, Custom PC");
    pool.withPlatforms("CUSTOM, Custom PC");
    // "Custom" is dropped in every case form shown, while "Custom PC" is a piece of its own; PC
    // and Custom PC each appear in two games.
    EXPECT_EQ(answers(GameShowPhase::Console, pool.pool()), (Answers{{"PC", 2}, {"Custom PC", 2}, {Surprise, 3}}));
}

TEST(SurveyOptions, AnEmptyPoolOffersOnlySurpriseMe)
{
    // With no games, every phase still offers SURPRISE ME!, counting 0.
    for (const GameShowPhase phase : {GameShowPhase::Length, GameShowPhase::Genre, GameShowPhase::Console, GameShowPhase::Era})
        EXPECT_EQ(answers(phase, {}), (Answers{{Surprise, 0}}));
}

TEST(SurveyOptions, EveryAnswerKeepsAsManyGamesAsItsCardShows)
{
    SurveyPool pool;
    // Thirty seconds into 2010, set beside a game released a minute before 2010, to test the era
    // edge.
    const QDateTime newYear(QDate(2010, 1, 1), QTime(0, 0, 30));
    const struct
    {
        std::optional<double> hours;
        QString genres;
        QString platforms;
        std::optional<QDateTime> released;
    } games[] = {
        {-2, "Action, RPG", "PC, Custom", newYear},
        {4, "Action-Adventure, RPG", "pc, PlayStation 5", QDateTime(QDate(2009, 12, 31), QTime(23, 59))},
        {0, "action, Puzzle, Puzzle", "PC, Switch", std::nullopt},
        {std::nullopt, " RPG\t", "Switch,custom", QDateTime(QDate(2024, 3, 1), QTime(9, 0))},
        {10, "Action", "PlayStation 5, PC", QDateTime(QDate(2019, 12, 31), QTime(12, 0))},
        {29.5, "Puzzle\n, Action", "Switch", QDateTime(QDate(2020, 1, 1), QTime(12, 0))},
        {80, "Strategy, RPG", "PC", std::nullopt},
    };
    for (const auto& g : games) {
        pool.add([&](Game::Init& init) {
            init.timeToBeat = g.hours;
            init.genres = g.genres;
            init.platforms = g.platforms;
            init.releaseDate = g.released;
        });
    }
    for (const GameShowPhase phase : {GameShowPhase::Length, GameShowPhase::Genre, GameShowPhase::Console, GameShowPhase::Era}) {
        const QList<SurveyOption> options = surveyOptions(phase, pool.pool());
        // More than one card means at least one real answer beside SURPRISE ME!.
        ASSERT_GT(options.size(), 1) << int(phase);
        for (const SurveyOption& option : options) {
            if (option.title == Surprise)
                EXPECT_EQ(option.count, pool.pool().size());
            else
                EXPECT_EQ(keptCount(phase, option.title, pool.pool()), option.count) << qPrintable(option.title);
        }
    }
}

TEST(SurveyOptions, EveryBuildGivesFreshCards)
{
    SurveyPool pool;
    pool.withTime(5);
    pool.withTime(6);
    const QList<SurveyOption> first = surveyOptions(GameShowPhase::Length, pool.pool());
    const QList<SurveyOption> second = surveyOptions(GameShowPhase::Length, pool.pool());
    ASSERT_EQ(first.size(), second.size());
    for (qsizetype i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].title, second[i].title);
        // The titles match, yet each card compares unequal to its counterpart from the earlier
        // build.
        EXPECT_NE(first[i], second[i]);
    }
}

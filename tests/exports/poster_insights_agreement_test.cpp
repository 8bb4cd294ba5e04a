/*
 * Checks that the poster statistics and the insights facts agree on the critical bias and the
 * oldest game of the same library. Each case builds a fresh library with one backlog column in its
 * own temporary folder. That column is fed to InsightsViewModel, and through takeExportSnapshot to
 * computePosterStatistics. The bias text and oldest year from both sides are then compared,
 * including the fallback texts when there is nothing to report.
 */
#include "exports/export_snapshot.h"
#include "exports/poster_statistics.h"
#include "insights/brindle_facts.h"
#include "insights/insights_view_model.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A fixed year for brindleFactsFigures, so the run does not use the current one.
constexpr int ThisYear = 2026;

// One game's inputs. In the cases below a rating of 0 or a metascore of 0 counts as absent, and a
// missing release leaves the game undated.
struct GameSpec
{
    qint64 rating = 0;
    std::optional<qint64> metascore;
    std::optional<QDate> released;
};

// Returns a pointer into facts, valid only while that list lives, or nullptr when no fact has the
// title.
const BrindleFact* factTitled(const QList<BrindleFact>& facts, const QString& title)
{
    for (const BrindleFact& fact : facts)
        if (fact.title == title)
            return &fact;
    return nullptr;
}

} // namespace

// The poster and the insights sheet speak of the same library: where it holds no game
// both rated and scored, or no dated game, neither states a figure, and where it does
// they name the same one.
TEST(PosterAndInsights, StateTheSameBiasAndOldestGameOrSayThereIsNone)
{
    struct Case
    {
        const char* name;
        std::vector<GameSpec> games;
        const char* insightsBias;
        const char* posterBias;
        const char* oldestYear; // none: no dated game
    };
    const QString noBias = QStringLiteral("No game has both your rating and a critic score yet.");
    constexpr std::nullopt_t none = std::nullopt;
    // The bias is the mean of rating minus metascore over games that have both. In the third case
    // that is (90 − 70 + 50 − 55) / 2 = 7.5, and the unrated game still makes 1985 the oldest
    // year. In the fourth case 60 − 80 = −20; the two sides word it "Critic" and "Critical" but
    // agree on the figure.
    const Case cases[] = {
        {"nothing rated, scored or dated", {{0, none, none}, {0, 0, none}}, "N/A", "N/A", nullptr},
        {"rated games and scored games, never the same one",
         {{88, none, none}, {0, 60, none}, {75, 0, none}},
         "N/A",
         "N/A",
         nullptr},
        {"some games both rated and scored",
         {{90, 70, QDate(2001, 6, 1)}, {80, none, none}, {0, 60, QDate(1985, 9, 13)}, {50, 55, none}},
         "Generous (+7.5)",
         "Generous (+7.5)",
         "1985"},
        {"rated below the critics", {{60, 80, none}}, "Critic (-20.0)", "Critical (-20.0)", nullptr},
        {"dated but nothing to compare", {{70, none, QDate(1994, 1, 1)}}, "N/A", "N/A", "1994"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::unique_ptr<ModelContext> context = openLibrary(dir.filePath(QStringLiteral("default.store")));
        BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"), 0, ColumnCategory::Backlog);
        for (size_t i = 0; i < c.games.size(); ++i) {
            Game* game = addGame(*context, column, QStringLiteral("Game %1").arg(i + 1), qint64(i));
            game->setMyRating(c.games[i].rating);
            game->setMetascore(c.games[i].metascore);
            // A release date is set at noon; games without one stay undated.
            if (c.games[i].released)
                game->setReleaseDate(QDateTime(*c.games[i].released, QTime(12, 0)));
        }

        InsightsViewModel insights;
        insights.calculate({column});
        // The facts come from the calculated insights, and the poster statistics from a snapshot
        // of the same column.
        const QList<BrindleFact> facts = brindleFacts(brindleFactsFigures(insights, ThisYear), 0);
        const PosterStatistics poster = computePosterStatistics(takeExportSnapshot({column}));

        const BrindleFact* bias = factTitled(facts, QStringLiteral("Critical Bias Index"));
        ASSERT_TRUE(bias);
        EXPECT_EQ(bias->bigStat, QLatin1String(c.insightsBias));
        EXPECT_EQ(poster.criticalBiasText, QLatin1String(c.posterBias));
        // A figure is paired with a sentence beginning "On average, you rate games "; the N/A
        // fallback is paired with the noBias sentence.
        if (bias->bigStat == QLatin1String("N/A"))
            EXPECT_EQ(bias->description, noBias);
        else
            EXPECT_TRUE(bias->description.startsWith(QStringLiteral("On average, you rate games ")))
                << bias->description.toStdString();

        const BrindleFact* oldest = factTitled(facts, QStringLiteral("Oldest Dust-Gatherer"));
        // When a dated game exists, both sides name the same year and the poster adds its
        // sentence. Otherwise the insights omit the fact entirely, while the poster shows N/A and
        // a fallback sentence.
        if (c.oldestYear) {
            ASSERT_TRUE(oldest);
            EXPECT_EQ(oldest->bigStat, QLatin1String(c.oldestYear));
            EXPECT_EQ(poster.oldestYearText, QLatin1String(c.oldestYear));
            EXPECT_TRUE(poster.oldestGameSentence.endsWith(QStringLiteral("' is your oldest game!")));
        } else {
            EXPECT_FALSE(oldest);
            EXPECT_EQ(poster.oldestYearText, QStringLiteral("N/A"));
            EXPECT_EQ(poster.oldestGameSentence, QStringLiteral("No game has a release date yet."));
        }
    }
}

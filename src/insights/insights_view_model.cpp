/*
 * Holds the insights figures and refreshes them all in one calculate pass on the main thread.
 * calculate gathers the games once, reads their facts once, and passes the same facts vector to
 * each figure function in turn. Counting platforms also yields the per-game first platforms that
 * the money figures need, so it must run before them. Each result goes through one of two store
 * helpers: one always emits the property's signal, and the other emits it only when the old and
 * new values compare unequal.
 */
#include "insights/insights_view_model.h"

#include <QCoreApplication>
#include <QThread>

#include <utility>

namespace {

bool onMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // With no application object, any thread counts as the main thread.
    return !app || QThread::currentThread() == app->thread();
}

} // namespace

InsightsViewModel::InsightsViewModel(QObject* parent)
    : QObject(parent)
{
}

InsightsViewModel::~InsightsViewModel() { Q_ASSERT(onMainThread()); }

template <class T>
void InsightsViewModel::storeAndAnnounce(T& member, T value, Signal changed)
{
    member = std::move(value);
    Q_EMIT(this->*changed)();
}

template <class T>
void InsightsViewModel::storeAndAnnounceIfDifferent(T& member, T value, Signal changed)
{
    // Written as "not equal" so that a value that is not a number is always announced.
    const bool differs = !(member == value);
    member = std::move(value);
    if (differs)
        Q_EMIT(this->*changed)();
}

void InsightsViewModel::calculate(const QList<BoardColumn*>& columns)
{
    Q_ASSERT(onMainThread());
    using Self = InsightsViewModel;

    // Compared by pointer identity, so the same games in the same order emit nothing.
    storeAndAnnounceIfDifferent(m_allGames, gamesOfColumns(columns), &Self::allGamesChanged);
    // Every later step uses this copy and the facts read once from it, so all figures of one call
    // come from the same game list.
    const QList<Game*> games = m_allGames;
    const std::vector<GameFacts> facts = readGameFacts(games);

    storeAndAnnounce(m_genreStats, countGenres(facts), &Self::genreStatsChanged);

    PlatformFigures platforms = countPlatforms(facts);
    // Only uniquePlatforms and platformCounts are moved out. platforms.firstPlatforms stays intact
    // for moneyFigures below.
    storeAndAnnounceIfDifferent(m_uniquePlatforms, std::move(platforms.uniquePlatforms),
                                &Self::uniquePlatformsChanged);
    storeAndAnnounce(m_platformCounts, std::move(platforms.platformCounts), &Self::platformCountsChanged);

    storeAndAnnounce(m_lengthDistribution, countLengths(facts), &Self::lengthDistributionChanged);

    Timeline timeline = buildTimeline(games, facts);
    storeAndAnnounce(m_timelineItems, std::move(timeline.items), &Self::timelineItemsChanged);
    // oldestGame is null when no game has a release date, and a null after a null emits nothing.
    storeAndAnnounceIfDifferent(m_oldestGame, timeline.oldestGame, &Self::oldestGameChanged);

    const PlayFigures play = playFigures(facts);
    storeAndAnnounceIfDifferent(m_totalPlaytime, play.totalPlaytime, &Self::totalPlaytimeChanged);
    storeAndAnnounceIfDifferent(m_ratedCount, play.ratedCount, &Self::ratedCountChanged);
    storeAndAnnounceIfDifferent(m_avgRating, play.avgRating, &Self::avgRatingChanged);
    storeAndAnnounceIfDifferent(m_avgMetascore, play.avgMetascore, &Self::avgMetascoreChanged);
    // Two empty optionals compare equal, so staying without a bias emits nothing.
    storeAndAnnounceIfDifferent(m_criticalBias, play.criticalBias, &Self::criticalBiasChanged);

    storeAndAnnounce(m_archetypeProfile, makeArchetypeProfile(facts), &Self::archetypeProfileChanged);

    // Needs the first platforms that countPlatforms gave for the same facts, position by position.
    MoneyFigures money = moneyFigures(facts, platforms.firstPlatforms);
    storeAndAnnounceIfDifferent(m_totalValue, money.total, &Self::totalValueChanged);
    storeAndAnnounceIfDifferent(m_backlogValue, money.backlog, &Self::backlogValueChanged);
    storeAndAnnounceIfDifferent(m_completedValue, money.completed, &Self::completedValueChanged);
    storeAndAnnounceIfDifferent(m_droppedValue, money.dropped, &Self::droppedValueChanged);
    storeAndAnnounceIfDifferent(m_costPerHour, money.costPerHour, &Self::costPerHourChanged);
    storeAndAnnounce(m_platformValues, std::move(money.platformValues), &Self::platformValuesChanged);
}

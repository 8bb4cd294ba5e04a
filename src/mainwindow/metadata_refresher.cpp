/*
 * Runs metadata refreshes as QCoro coroutines, either for the selected games one after another or
 * for a single game. Both paths mark a game in m_gamesInRefresh before awaiting refreshGame and
 * unmark it afterwards, so isRefreshing reflects work in flight. Both turn an empty outcome into
 * the gotNothing signal. The bulk path also drives the state's bulk counters and waits the pacing
 * rest between games.
 */
#include "mainwindow/metadata_refresher.h"

#include "mainwindow/content_view_state.h"
#include "mainwindow/game_metadata_refresh.h"
#include "mainwindow/select_mode.h"
#include "model/game.h"
#include "services/credential_snapshot.h"
#include "services/network_manager.h"

// The runs are coroutines that outlast the calls starting them: after every suspension
// they go on only while the refresher exists.

MetadataRefresher::MetadataRefresher(ContentViewState& state, ServiceEnvironment environment,
                                     LookupPacing::Pause pause, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_environment(std::move(environment))
    , m_pacing(std::move(pause))
{
}

bool MetadataRefresher::refreshSelectedGames()
{
    if (m_state.isBulkRefreshing())
        return false;
    // QPointer lets the run notice games that are deleted while earlier games are being refreshed.
    QList<QPointer<Game>> games;
    for (Game* game : selectedGames(m_state))
        games.append(game);
    m_state.setSelectedGameIDs({});
    m_state.setSelectModeActive(false);
    m_state.setTotalBulkRefreshCount(games.size());
    m_state.setBulkRefreshCount(0);
    m_state.setBulkRefreshing(true);
    runBulkRefresh(std::move(games)); // goes on by itself
    return true;
}

QString MetadataRefresher::gotNothingText(const QString& title, std::optional<LookupProblem> problem)
{
    if (problem)
        return tr("Refresh Metadata got nothing for “%1”. %2").arg(title, lookupProblemText(*problem));
    return tr("Refresh Metadata got nothing for “%1”: no game service knows this title.").arg(title);
}

QString MetadataRefresher::gotNothingText(qsizetype count, qsizetype total, std::optional<LookupProblem> problem)
{
    const QString games = tr("%1 of %2 games").arg(count).arg(total);
    if (problem)
        return tr("Refresh Metadata got nothing for %1. %2").arg(games, lookupProblemText(*problem));
    return tr("Refresh Metadata got nothing for %1: no game service knows their titles.").arg(games);
}

QCoro::Task<> MetadataRefresher::runBulkRefresh(QList<QPointer<Game>> games)
{
    const QPointer<MetadataRefresher> self(this);
    // Copying the pacing into the coroutine frame and taking one credential snapshot keep the
    // whole run on the same values across its suspensions.
    const LookupPacing pacing = m_pacing;
    CredentialSnapshot credentials(*m_environment.credentials);
    NetworkManager facade(credentials.serving(m_environment));
    qsizetype emptyHanded = 0;
    std::optional<LookupProblem> problem;
    for (const QPointer<Game>& game : games) {
        // The raw pointer is taken before the await because the QPointer becomes null if the game
        // is deleted meanwhile, and the same key must still be removed from the set.
        const Game* key = game.data();
        bool reachedService = false;
        // A game deleted or already being refreshed is passed over, and counted.
        if (game && !m_gamesInRefresh.contains(key)) {
            m_gamesInRefresh.insert(key);
            const RefreshOutcome outcome =
                co_await refreshGame(facade, game, QString::fromLatin1(BulkUndoName), HitGenresWithoutDetails::HitGenres);
            // If the refresher was destroyed while suspended, the run stops without touching its
            // members.
            if (!self)
                co_return;
            m_gamesInRefresh.remove(key);
            reachedService = outcome.reachedService;
            if (outcome.gotNothing) {
                ++emptyHanded;
                // Only the first problem seen is reported for the whole run.
                if (!problem)
                    problem = outcome.problem;
            }
        }
        // Skipped games still advance the count, so it reaches the total.
        m_state.setBulkRefreshCount(m_state.bulkRefreshCount() + 1);
        co_await pacing.after(reachedService);
        if (!self)
            co_return;
    }
    m_state.setBulkRefreshing(false);
    if (emptyHanded > 0)
        Q_EMIT gotNothing(gotNothingText(emptyHanded, games.size(), problem));
}

QCoro::Task<> MetadataRefresher::refreshGameMetadata(Game* game)
{
    // The refresh is refused when the game is gone, not live, or already being refreshed by either
    // path.
    if (!game || !game->isLive() || m_gamesInRefresh.contains(game))
        co_return;
    const QPointer<MetadataRefresher> self(this);
    m_gamesInRefresh.insert(game);
    const QString title = game->title();
    NetworkManager facade(m_environment);
    const RefreshOutcome outcome =
        co_await refreshGame(facade, game, QString::fromLatin1(SingleUndoName), HitGenresWithoutDetails::HitGenres);
    if (!self)
        co_return;
    m_gamesInRefresh.remove(game);
    if (outcome.gotNothing)
        Q_EMIT gotNothing(gotNothingText(title, outcome.problem));
}

void MetadataRefresher::refreshSingleGame(Game* game)
{
    refreshGameMetadata(game); // goes on by itself
}

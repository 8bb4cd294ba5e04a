/*
 * Carries out the facade's lookups by building a fresh client per call from a copy of the
 * environment and awaiting it, and keeps the state of the facade's search. search tries IGDB and
 * falls back to finishWithRAWG; both paths report through setSearchOutcome and setSearchResults
 * and then clear the loading flag. Each search records into its own trace, chained to the facade's
 * trace. fetchGameDetails combines IGDB, RAWG, Metacritic and IGDB's rating into one record and
 * settles its score, and most other methods forward to a single client call.
 */
#include "services/network_manager.h"

#include "services/how_long_to_beat_client.h"
#include "services/igdb_conversions.h"
#include "services/igdb_lookups.h"
#include "services/metacritic_client.h"
#include "services/rawg_client.h"
#include "services/twitch_token_client.h"

#include <QPointer>

// Every lookup copies the environment before its first suspension and touches the
// facade afterwards only through a guard: a facade dropped while a call is suspended
// lets the call finish, and the call's state changes are then dropped with it.

NetworkManager::NetworkManager(ServiceEnvironment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
{
}

void NetworkManager::setSearchResults(QList<RAWGGameItem> results)
{
    m_searchResults = std::move(results);
    emit searchResultsChanged();
}

void NetworkManager::setIsLoading(bool loading)
{
    // Repeated sets send no signal, for example search setting true on a facade that is already
    // loading.
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

std::optional<QDateTime> NetworkManager::parseReleaseDate(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    // A text that does not fit the format or names no real day, such as "2020-13-01" or an empty
    // text, gives nothing.
    const QDate date = QDate::fromString(*text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    // The day starts at local midnight, so the same text can yield different instants in different
    // time zones.
    return date.startOfDay();
}

ServiceEnvironment NetworkManager::searchEnvironment() const
{
    ServiceEnvironment environment = m_environment;
    // The new trace forwards every record to the facade's trace, so a trace set through setTrace
    // still sees each search, while the outcome is judged only on this search's own counts.
    environment.trace = std::make_shared<RequestTrace>(m_environment.trace);
    return environment;
}

void NetworkManager::setSearchOutcome(const RequestTrace& trace, bool foundAny)
{
    // Taken from the trace whether or not anything was found.
    m_lastSearchReachedService = trace.reachedService();
    // Hits hide the problems met on the way: IGDB rate-limited and RAWG answering with hits
    // reports nothing.
    const std::optional<LookupProblem> problem = foundAny ? std::nullopt : trace.problem();
    if (problem == m_lastSearchProblem)
        return;
    m_lastSearchProblem = problem;
    emit lastSearchProblemChanged();
}

QCoro::Task<> NetworkManager::search(QString query, bool useRAWG)
{
    // Not trimmed: a query of spaces is searched.
    if (query.isEmpty())
        co_return;
    setIsLoading(true);
    const ServiceEnvironment environment = searchEnvironment();
    if (!useRAWG) {
        // The guard becomes null when the facade is destroyed during the suspension; returning
        // then keeps the code from touching a destroyed object.
        const QPointer<NetworkManager> self(this);
        QList<RAWGGameItem> hits = co_await IgdbLookups(environment).searchGames(query, false);
        if (!self)
            co_return;
        // An empty IGDB answer falls through to RAWG with the same environment, so the search's
        // trace holds both services' requests when the outcome is judged.
        if (!hits.isEmpty()) {
            setSearchOutcome(*environment.trace, true);
            setSearchResults(std::move(hits));
            setIsLoading(false);
            co_return;
        }
    }
    // finishWithRAWG clears the loading flag on every path that still has a facade.
    co_await finishWithRAWG(environment, query);
}

QCoro::Task<> NetworkManager::searchRAWG(QString query)
{
    // The loading flag is not set here; the caller must have set it.
    co_await finishWithRAWG(searchEnvironment(), query);
}

QCoro::Task<> NetworkManager::finishWithRAWG(ServiceEnvironment environment, QString query)
{
    const QPointer<NetworkManager> self(this);
    // The client is a temporary in the awaited expression, so it lives until the search finishes,
    // and the environment parameter keeps the trace alive in the coroutine frame.
    std::optional<QList<RAWGGameItem>> hits = co_await RawgClient(environment).search(query);
    if (!self)
        co_return;
    // Absent hits (no RAWG key) count as found nothing, letting the trace's missing key become the
    // problem, while the earlier results stay in place.
    setSearchOutcome(*environment.trace, hits && !hits->isEmpty());
    if (hits)
        setSearchResults(std::move(*hits));
    setIsLoading(false);
}

QCoro::Task<std::optional<RAWGGameDetails>> NetworkManager::fetchGameDetails(qint64 id, std::optional<QString> igdbName)
{
    // Copied before the first suspension so that the lookup no longer depends on the facade once
    // it has started.
    const ServiceEnvironment environment = m_environment;
    if (id < 0) {
        // When no IGDB id comes from the negative id, the lookup ends empty.
        const std::optional<qint64> igdbID = negatedID(id);
        if (!igdbID)
            co_return std::nullopt;
        co_return co_await IgdbLookups(environment).gameDetails(*igdbID, igdbName, false);
    }
    // IGDB's hit for the name is returned as it is, without the Metacritic step below.
    if (igdbName) {
        if (std::optional<RAWGGameDetails> details = co_await IgdbLookups(environment).gameDetailsByName(*igdbName))
            co_return details;
    }

    std::optional<RAWGGameDetails> details = co_await RawgClient(environment).gameDetails(id);
    // A failed RAWG lookup ends here, so no score lookup happens without RAWG details.
    if (!details)
        co_return std::nullopt;
    // A score from the game's Metacritic page wins over RAWG's own; IGDB's rating fills
    // in when there is neither.
    std::optional<qint64> score = co_await MetacriticClient(environment).score(details->name);
    // A second Metacritic attempt under the IGDB title covers a RAWG name whose page slug does not
    // match.
    if (!score && igdbName)
        score = co_await MetacriticClient(environment).score(*igdbName);
    // For example, RAWG stating 80 and the page 85 gives 85; with no page score, RAWG's 80 stays;
    // with neither, IGDB's rating for RAWG's name is used, which may itself be absent.
    if (score)
        details->metacritic = score;
    else if (!details->metacritic)
        details->metacritic = co_await IgdbLookups(environment).rating(details->name, false);
    co_return details;
}

QCoro::Task<std::optional<QList<RAWGScreenshot>>> NetworkManager::fetchScreenshots(qint64 gameID)
{
    if (gameID < 0) {
        const std::optional<qint64> igdbID = negatedID(gameID);
        // An empty list rather than nothing, so an IGDB id never gives an absent result.
        if (!igdbID)
            co_return QList<RAWGScreenshot>();
        co_return co_await IgdbLookups(m_environment).screenshots(*igdbID);
    }
    co_return co_await RawgClient(m_environment).screenshots(gameID);
}

QCoro::Task<std::optional<QString>> NetworkManager::getIGDBToken(bool forceRefresh)
{
    co_return co_await TwitchTokenClient(m_environment).accessToken(forceRefresh);
}

QCoro::Task<QList<RAWGGameItem>> NetworkManager::searchIGDB(QString query, bool isRetry)
{
    co_return co_await IgdbLookups(m_environment).searchGames(query, isRetry);
}

QCoro::Task<std::optional<RAWGGameDetails>> NetworkManager::fetchIGDBDetails(qint64 igdbID, std::optional<QString> name,
                                                                             bool isRetry)
{
    co_return co_await IgdbLookups(m_environment).gameDetails(igdbID, name, isRetry);
}

QCoro::Task<std::optional<RAWGGameDetails>> NetworkManager::fetchIGDBDetailsByName(QString name)
{
    co_return co_await IgdbLookups(m_environment).gameDetailsByName(name);
}

QCoro::Task<std::optional<qint64>> NetworkManager::fetchIGDBRating(QString title, bool isRetry)
{
    co_return co_await IgdbLookups(m_environment).rating(title, isRetry);
}

QCoro::Task<QStringList> NetworkManager::fetchIGDBImages(QString title, std::optional<qint64> igdbID, bool isRetry)
{
    co_return co_await IgdbLookups(m_environment).images(title, igdbID, isRetry);
}

QCoro::Task<std::optional<QString>> NetworkManager::fetchIGDBVerticalCover(QString title, bool isRetry,
                                                                           IgdbLookups::Freshness freshness)
{
    co_return co_await IgdbLookups(m_environment).verticalCover(title, isRetry, freshness);
}

QCoro::Task<QList<RAWGScreenshot>> NetworkManager::fetchIGDBScreenshots(qint64 igdbID)
{
    co_return co_await IgdbLookups(m_environment).screenshots(igdbID);
}

QCoro::Task<std::optional<qint64>> NetworkManager::fetchMetacriticScore(QString title)
{
    co_return co_await MetacriticClient(m_environment).score(title);
}

QCoro::Task<std::optional<double>> NetworkManager::fetchHowLongToBeat(QString title)
{
    co_return co_await HowLongToBeatClient(m_environment).hours(title);
}

QCoro::Task<SteamOwnedGamesResult> NetworkManager::fetchSteamOwnedGames(QString steamID)
{
    co_return co_await SteamClient(m_environment).ownedGames(steamID);
}

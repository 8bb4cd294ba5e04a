#pragma once

#include "services/igdb_lookups.h"
#include "services/request_trace.h"
#include "services/service_environment.h"
#include "services/service_records.h"
#include "services/steam_client.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

// The one object through which the application talks to the metadata services. Each
// user creates its own facade for as long as it needs one; what facades share (request
// spacing, cool-downs, the rate-limit warning, the response cache) lives in the shared
// instances the environment points to. Main thread only.
//
// Every service lookup is a coroutine that never fails: a failed or refused request
// gives the lookup's empty result. Each lookup runs on a client built afresh from the
// environment, so a facade dropped while its calls are suspended lets them finish.
// Credentials are read from the credential store at the moment a request needs them,
// so a key saved in the settings takes effect with the next call.
class NetworkManager : public QObject
{
    Q_OBJECT

public:
    explicit NetworkManager(ServiceEnvironment environment, QObject* parent = nullptr);

    // The hits of the last search of this facade, in the services' order.
    const QList<RAWGGameItem>& searchResults() const { return m_searchResults; }
    // Always notifies, also for an equal list.
    void setSearchResults(QList<RAWGGameItem> results);

    // Why the last search to end found nothing: no key, no network, a refused key or a
    // rate limit. Nothing after a search with hits, or one that was answered without any.
    std::optional<LookupProblem> lastSearchProblem() const { return m_lastSearchProblem; }
    // A server answered a request of the last search to end.
    bool lastSearchReachedService() const { return m_lastSearchReachedService; }

    // Every request of the facade's later calls records into the trace as well.
    void setTrace(std::shared_ptr<RequestTrace> trace) { m_environment.trace = std::move(trace); }

    // A search is under way.
    bool isLoading() const { return m_isLoading; }
    // Notifies only when the value changes.
    void setIsLoading(bool loading);

    // The start of the day a "yyyy-MM-dd" text names, in the user's time zone; nothing
    // for an absent, empty or differently formed text.
    static std::optional<QDateTime> parseReleaseDate(const std::optional<QString>& text);

    // The game search: IGDB first (up to 15 hits, ids negated), RAWG when IGDB finds
    // nothing or `useRAWG` bypasses it. The outcome lands in searchResults, written once
    // with the final list, and in lastSearchProblem, set just before; isLoading is set
    // meanwhile. An empty query changes nothing, and a RAWG search that cannot be sent
    // (no key) leaves the results as they were.
    QCoro::Task<> search(QString query, bool useRAWG);
    // The RAWG half of the search; expects isLoading set and always clears it.
    QCoro::Task<> searchRAWG(QString query);

    // The details of a game: a negative id is IGDB's game -id; otherwise, when a title
    // for IGDB is given, the details of IGDB's first hit for it; otherwise (or when IGDB
    // finds nothing) RAWG's details of the id, whose score is then Metacritic's for
    // RAWG's name, else Metacritic's for the IGDB title, else RAWG's own, else IGDB's
    // rating for RAWG's name.
    QCoro::Task<std::optional<RAWGGameDetails>> fetchGameDetails(qint64 id, std::optional<QString> igdbName);

    // The screenshots of a game by its service id: IGDB's for a negative id (never
    // absent), RAWG's otherwise (absent when the lookup failed).
    QCoro::Task<std::optional<QList<RAWGScreenshot>>> fetchScreenshots(qint64 gameID);

    // The IGDB access token (see TwitchTokenClient).
    QCoro::Task<std::optional<QString>> getIGDBToken(bool forceRefresh);

    // The IGDB lookups (see IgdbLookups); `isRetry` is false from every outside caller.
    QCoro::Task<QList<RAWGGameItem>> searchIGDB(QString query, bool isRetry);
    QCoro::Task<std::optional<RAWGGameDetails>> fetchIGDBDetails(qint64 igdbID, std::optional<QString> name, bool isRetry);
    QCoro::Task<std::optional<RAWGGameDetails>> fetchIGDBDetailsByName(QString name);
    QCoro::Task<std::optional<qint64>> fetchIGDBRating(QString title, bool isRetry);
    QCoro::Task<QStringList> fetchIGDBImages(QString title, std::optional<qint64> igdbID, bool isRetry);
    QCoro::Task<std::optional<QString>> fetchIGDBVerticalCover(
        QString title, bool isRetry, IgdbLookups::Freshness freshness = IgdbLookups::Freshness::MayReuse);
    QCoro::Task<QList<RAWGScreenshot>> fetchIGDBScreenshots(qint64 igdbID);

    // The critic score on the game's Metacritic page.
    QCoro::Task<std::optional<qint64>> fetchMetacriticScore(QString title);
    // The main-story hours of the best HowLongToBeat hit.
    QCoro::Task<std::optional<double>> fetchHowLongToBeat(QString title);
    // The games the Steam account owns (see SteamClient).
    QCoro::Task<SteamOwnedGamesResult> fetchSteamOwnedGames(QString steamID);

signals:
    void searchResultsChanged();
    void isLoadingChanged();
    void lastSearchProblemChanged();

private:
    // The facade's environment with a trace of its own for one search.
    ServiceEnvironment searchEnvironment() const;
    QCoro::Task<> finishWithRAWG(ServiceEnvironment environment, QString query);
    void setSearchOutcome(const RequestTrace& trace, bool foundAny);

    ServiceEnvironment m_environment;
    QList<RAWGGameItem> m_searchResults;
    std::optional<LookupProblem> m_lastSearchProblem;
    bool m_lastSearchReachedService = false;
    bool m_isLoading = false;
};

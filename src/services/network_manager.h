#pragma once

#include "services/service_environment.h"
#include "services/service_records.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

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

    // A search is under way.
    bool isLoading() const { return m_isLoading; }
    // Notifies only when the value changes.
    void setIsLoading(bool loading);

    // The start of the day a "yyyy-MM-dd" text names, in the user's time zone; nothing
    // for an absent, empty or differently formed text.
    static std::optional<QDateTime> parseReleaseDate(const std::optional<QString>& text);

    // The IGDB access token (see TwitchTokenClient).
    QCoro::Task<std::optional<QString>> getIGDBToken(bool forceRefresh);

signals:
    void searchResultsChanged();
    void isLoadingChanged();

private:
    ServiceEnvironment m_environment;
    QList<RAWGGameItem> m_searchResults;
    bool m_isLoading = false;
};

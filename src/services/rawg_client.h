#pragma once

#include "services/service_environment.h"
#include "services/service_records.h"
#include "services/service_request.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// RAWG: the game search, the details of one game and its screenshots, each a GET with
// the user's RAWG key as a query value. RAWG answers are decoded whatever their status;
// an error body simply does not decode. Picture addresses that are not web addresses
// are dropped from what RAWG sends.
//
// A client is built from the environment for one call and must live until the call
// has finished (await it in the expression that builds it).
class RawgClient
{
public:
    explicit RawgClient(ServiceEnvironment environment);

    // Up to 15 hits in RAWG's order. Nothing when no request could be made (no key);
    // an empty list when the request failed or the answer did not decode.
    QCoro::Task<std::optional<QList<RAWGGameItem>>> search(QString query);

    // The details of the game as RAWG sends them; nothing on any failure.
    QCoro::Task<std::optional<RAWGGameDetails>> gameDetails(qint64 id);

    // Up to 30 screenshots in RAWG's order, possibly none; nothing when the lookup
    // failed. Every list RAWG answered with is kept in the response cache for the rest
    // of the run and served from there without a request or a key.
    QCoro::Task<std::optional<QList<RAWGScreenshot>>> screenshots(qint64 id);

private:
    // The address of a RAWG path with the key and further query values; nothing without
    // a key or when the text forms no address.
    QCoro::Task<std::optional<QUrl>> address(QString path, QueryItems query);
    // The answer's body whatever its status; nothing on a transport failure.
    QCoro::Task<std::optional<QByteArray>> get(QUrl url);

    ServiceEnvironment m_environment;
};

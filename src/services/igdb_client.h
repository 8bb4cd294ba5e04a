#pragma once

#include "services/igdb_records.h"
#include "services/service_environment.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// IGDB: every lookup posts one query text to the games endpoint and reads back a JSON
// list of games. This is the request path they share: token, client id, POST, rate
// limiter, monitor, and one repeat with a fresh token after a 401.
//
// A client is built from the environment for one call and must live until the call
// has finished (await it in the expression that builds it).
class IgdbClient
{
public:
    enum class On401 { RetryWithFreshToken, GiveUp };

    explicit IgdbClient(ServiceEnvironment environment);

    // The games of a 200 answer, in IGDB's order; nothing on any failure (no token, no
    // client id, transport failure, another status, an answer that does not decode).
    // `isRetry` forces a fresh token. After a 401 on a first attempt the query is sent
    // once more with a fresh token, unless told to give up.
    QCoro::Task<std::optional<QList<IGDBGame>>> queryGames(QString queryText, bool isRetry,
                                                           On401 on401 = On401::RetryWithFreshToken);

private:
    ServiceEnvironment m_environment;
};

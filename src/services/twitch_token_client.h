#pragma once

#include "services/service_environment.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The bearer token every IGDB request carries, issued by Twitch for the user's IGDB
// client id and secret (the OAuth client-credentials grant). The token is a secret and
// lives in the credential store; only its expiry is kept in the settings.
//
// A client is built from the environment for one call and must live until the call
// has finished (await it in the expression that builds it).
class TwitchTokenClient
{
public:
    // The settings key of the stored token's expiry.
    static inline const QString ExpiryKey = QStringLiteral("igdbAuthTokenExpiry");

    explicit TwitchTokenClient(ServiceEnvironment environment);

    // The stored token while it is valid for more than a minute (or has no expiry);
    // otherwise, or when forced, a fresh token from Twitch, which is then stored. Nothing
    // when the client id or secret is missing or Twitch gives no token; a failure
    // leaves the stored token as it was.
    QCoro::Task<std::optional<QString>> accessToken(bool forceRefresh);

private:
    QCoro::Task<std::optional<QString>> storedToken();
    QCoro::Task<std::optional<QString>> requestToken();

    ServiceEnvironment m_environment;
};

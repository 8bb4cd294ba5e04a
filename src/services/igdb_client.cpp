/*
 * Sends one IGDB query: a Twitch access token and the stored client id go into the headers of a
 * POST to /v4/games, and the body of a 200 answer is decoded into games. A 401 on a first attempt
 * makes queryGames call itself with isRetry set, which asks for a fresh token and rules out any
 * further repeat.
 */
#include "services/igdb_client.h"

#include "services/credential_store.h"
#include "services/request_trace.h"
#include "services/service_request.h"
#include "services/twitch_token_client.h"

IgdbClient::IgdbClient(ServiceEnvironment environment)
    : m_environment(std::move(environment))
{
}

QCoro::Task<std::optional<QList<IGDBGame>>> IgdbClient::queryGames(QString queryText, bool isRetry, On401 on401)
{
    const std::optional<QString> token = co_await TwitchTokenClient(m_environment).accessToken(isRetry);
    if (!token)
        co_return std::nullopt;
    // Read after the token, so a stored token does not let a query run once the client
    // id has been cleared.
    const QString clientID = co_await m_environment.credentials->read(CredentialStore::IGDBClientID);
    if (clientID.isEmpty()) {
        // A missing client id is recorded on the trace only when the environment carries one.
        if (m_environment.trace)
            m_environment.trace->recordMissingKey(ServiceHost::IGDB);
        co_return std::nullopt;
    }
    const std::optional<QUrl> url = serviceURL(m_environment.endpoints.igdb, QStringLiteral("/v4/games"));
    if (!url)
        co_return std::nullopt;

    ServiceRequest request;
    request.service = ServiceHost::IGDB;
    request.url = *url;
    request.method = "POST";
    request.headers = {{"Authorization", "Bearer " + token->toUtf8()},
                       {"Client-ID", clientID.toUtf8()},
                       {"Accept", "application/json"}};
    request.body = queryText.toUtf8();

    const std::optional<ServiceResponse> response = co_await sendServiceRequest(m_environment, request);
    if (!response)
        co_return std::nullopt;
    // The repeat is a new call with isRetry true, so at most two requests go out per query.
    if (response->status == 401 && !isRetry && on401 == On401::RetryWithFreshToken)
        co_return co_await queryGames(queryText, true, on401);
    if (response->status != 200)
        co_return std::nullopt;
    co_return decodeIGDBGames(response->body);
}

#include "services/steam_client.h"

#include "services/credential_store.h"
#include "services/json_reader.h"
#include "services/request_trace.h"
#include "services/service_request.h"

std::optional<SteamResponse> decodeSteamResponse(const QByteArray& body)
{
    return decodeJsonObject(body, [](JsonReader& json) {
        return SteamResponse{json.optionalObject("response", [](JsonReader& owned) {
            SteamOwnedGames games;
            games.game_count = owned.optionalInteger("game_count");
            games.games = owned.optionalList("games", [](JsonReader& game) {
                SteamGameItem item;
                item.appid = game.integer("appid");
                item.name = game.optionalString("name");
                item.playtime_forever = game.optionalInteger("playtime_forever");
                return item;
            });
            return games;
        })};
    });
}

namespace {

SteamOwnedGamesResult failed(SteamLibraryProblem problem)
{
    return {std::nullopt, problem};
}

// Why an answer held no list: its status says so where it is a refusal, and Steam
// answers an id it can't read with 400 and one whose games it doesn't show with an
// empty "response".
SteamLibraryProblem problemOfAnswer(int status, const std::optional<SteamResponse>& answer)
{
    if (status == 401 || status == 403)
        return SteamLibraryProblem::KeyRefused;
    if (status == 429)
        return SteamLibraryProblem::RateLimited;
    if (status == 400 || (answer && answer->response))
        return SteamLibraryProblem::NotShown;
    return SteamLibraryProblem::Unreadable;
}

} // namespace

SteamClient::SteamClient(ServiceEnvironment environment)
    : m_environment(std::move(environment))
{
}

QCoro::Task<SteamOwnedGamesResult> SteamClient::ownedGames(QString steamID)
{
    const QString key = co_await m_environment.credentials->read(CredentialStore::SteamAPIKey);
    if (key.isEmpty()) {
        if (m_environment.trace)
            m_environment.trace->recordMissingKey(ServiceHost::Steam);
        co_return failed(SteamLibraryProblem::NoKey);
    }
    // Key and id are encoded as whole query values, so text typed as an id cannot add
    // query values of its own to the request.
    const std::optional<QUrl> url = serviceURL(m_environment.endpoints.steam, QStringLiteral("/IPlayerService/GetOwnedGames/v0001/"),
                                               {{QStringLiteral("key"), key},
                                                {QStringLiteral("steamid"), steamID},
                                                {QStringLiteral("include_appinfo"), QStringLiteral("1")},
                                                {QStringLiteral("format"), QStringLiteral("json")}});
    if (!url)
        co_return failed(SteamLibraryProblem::Unreachable);

    ServiceRequest request;
    request.service = ServiceHost::Steam;
    request.url = *url;
    const std::optional<ServiceResponse> response = co_await sendServiceRequest(m_environment, std::move(request));
    if (!response)
        co_return failed(SteamLibraryProblem::Unreachable);
    const std::optional<SteamResponse> answer = decodeSteamResponse(response->body);
    if (answer && answer->response && answer->response->games)
        co_return SteamOwnedGamesResult{answer->response->games, std::nullopt};
    co_return failed(problemOfAnswer(response->status, answer));
}

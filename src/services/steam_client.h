#pragma once

#include "services/service_environment.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// One game a Steam account owns, as the Steam Web API lists it. Field names are the
// JSON keys.
struct SteamGameItem
{
    qint64 appid = 0;
    std::optional<QString> name;
    std::optional<qint64> playtime_forever;
};

struct SteamOwnedGames
{
    std::optional<qint64> game_count;
    std::optional<QList<SteamGameItem>> games;
};

// The answer of the owned-games request.
struct SteamResponse
{
    std::optional<SteamOwnedGames> response;
};

// The answer, or nothing when it breaks a rule anywhere.
std::optional<SteamResponse> decodeSteamResponse(const QByteArray& body);

// Why no list of owned games could be had.
enum class SteamLibraryProblem {
    NoKey,       // no Steam key is stored, so nothing was asked
    Unreachable, // no answer: no network, or none in time
    KeyRefused,  // Steam refused the key (401, 403)
    RateLimited, // Steam asked for fewer requests (429)
    NotShown,    // Steam shows no games for the id: a private profile, or no account has it
    Unreadable,  // an answer that is not the owned games' JSON
};

// The owned games, or why there are none to be had.
struct SteamOwnedGamesResult
{
    std::optional<QList<SteamGameItem>> games;
    std::optional<SteamLibraryProblem> problem; // exactly when there are no games
};

// The Steam Web API: the games an account owns, with the user's Steam key.
//
// A client is built from the environment for one call and must live until the call
// has finished (await it in the expression that builds it).
class SteamClient
{
public:
    explicit SteamClient(ServiceEnvironment environment);

    // The account's games in the service's order; an empty list when the service lists
    // none; otherwise why no list could be had (no key, no answer, an answer without
    // games). A missing key is recorded in the environment's trace. The answer is read
    // whatever its status: only one without the list is judged by its status. Nothing
    // is cached.
    QCoro::Task<SteamOwnedGamesResult> ownedGames(QString steamID);

private:
    ServiceEnvironment m_environment;
};

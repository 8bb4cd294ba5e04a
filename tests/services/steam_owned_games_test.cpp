/*
 * Tests for fetchSteamOwnedGames, which gives either a games list or a reason, as a
 * SteamLibraryProblem, why there is none. The request sends the stored key and the Steam id as
 * separate, encoded query values and asks for app info in JSON. Without a key no request is made.
 * When an answer holds a games list, the list is used whatever the status. Otherwise the status
 * and the body decide the reason, and no network at all gives Unreachable.
 */
#include "lookup_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* OwnedGamesPath = "/IPlayerService/GetOwnedGames/v0001/";

class SteamOwnedGamesTest : public LookupTest
{
protected:
    // Every test starts with a key stored; a test that needs no key clears it.
    SteamOwnedGamesTest() { credentials.set(CredentialStore::SteamAPIKey, "steam-key"); }

    SteamOwnedGamesResult result(const QString& steamID = "76561197960287930")
    {
        return await(facade.fetchSteamOwnedGames(steamID));
    }
    std::optional<QList<SteamGameItem>> owned(const QString& steamID = "76561197960287930")
    {
        return result(steamID).games;
    }
};

TEST_F(SteamOwnedGamesTest, RequestCarriesKeyAndIdAsTheirOwnValues)
{
    server.route(OwnedGamesPath, FakeResponse::json(R"({"response": {"game_count": 0, "games": []}})"));
    // The id contains "&key=other". It must travel as one encoded steamid value and must not add a
    // second key.
    ASSERT_TRUE(owned("7656&key=other"));

    ASSERT_EQ(server.requests().size(), 1);
    const RecordedRequest& request = server.requests().first();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.query.queryItemValue("key"), "steam-key");
    EXPECT_EQ(request.query.queryItemValue("steamid", QUrl::FullyDecoded), "7656&key=other");
    EXPECT_EQ(request.query.queryItemValue("include_appinfo"), "1");
    EXPECT_EQ(request.query.queryItemValue("format"), "json");
    // Exactly one key parameter is sent: the stored one.
    EXPECT_EQ(request.query.allQueryItemValues("key").size(), 1);
}

TEST_F(SteamOwnedGamesTest, NoKeyNoRequest)
{
    // An empty stored key counts as no key, so nothing is sent.
    credentials.set(CredentialStore::SteamAPIKey, "");
    const SteamOwnedGamesResult none = result();
    EXPECT_FALSE(none.games);
    EXPECT_EQ(none.problem, SteamLibraryProblem::NoKey);
    EXPECT_TRUE(server.requests().isEmpty());
}

// An answer with the list gives it whatever its status; one without says why by its
// status and body.
TEST_F(SteamOwnedGamesTest, AnswersAreReadWhateverTheirStatus)
{
    using P = SteamLibraryProblem;
    // Each case has an answer, the size of the list it should give (absent when there is no list),
    // and the problem it should give.
    struct Case
    {
        const char* name;
        FakeResponse answer;
        std::optional<qsizetype> games; // absent: no list
        std::optional<SteamLibraryProblem> problem;
    };
    // A list wins even with a 500 status, and a game with only an appid is accepted. An empty
    // response object and a 400 page both give NotShown. A missing response, a game without an
    // appid, a fractional play time and a 503 page give Unreadable. A 429 gives RateLimited, and a
    // 401 or 403 gives KeyRefused.
    const QList<Case> cases{
        {"games", FakeResponse::json(R"({"response": {"game_count": 2, "games": [
            {"appid": 620, "name": "Portal 2", "playtime_forever": 1200}, {"appid": 400}]}})"), 2, {}},
        {"server error with games", FakeResponse::json(R"({"response": {"games": [{"appid": 620, "name": "Portal 2"}]}})", 500), 1, {}},
        {"empty games", FakeResponse::json(R"({"response": {"game_count": 0, "games": []}})"), 0, {}},
        {"empty response: a private profile", FakeResponse::json(R"({"response": {}})"), std::nullopt, P::NotShown},
        {"an id Steam can't read", FakeResponse::text("<html>Bad Request</html>", 400), std::nullopt, P::NotShown},
        {"no response", FakeResponse::json(R"({})"), std::nullopt, P::Unreadable},
        {"game without appid", FakeResponse::json(R"({"response": {"games": [{"appid": 1}, {"name": "X"}]}})"), std::nullopt, P::Unreadable},
        {"fractional play time", FakeResponse::json(R"({"response": {"games": [{"appid": 1, "playtime_forever": 1.5}]}})"), std::nullopt, P::Unreadable},
        {"server error page", FakeResponse::text("<html>Oops</html>", 503), std::nullopt, P::Unreadable},
        {"rate limited", FakeResponse::text("<html>Too Many Requests</html>", 429), std::nullopt, P::RateLimited},
        {"key refused", FakeResponse::text("<html>Unauthorized</html>", 401), std::nullopt, P::KeyRefused},
        {"refusal page", FakeResponse::text("<html>Forbidden</html>", 403), std::nullopt, P::KeyRefused},
    };
    for (const Case& c : cases) {
        server.route(OwnedGamesPath, c.answer);
        const SteamOwnedGamesResult owned = result();
        EXPECT_EQ(owned.games ? std::optional<qsizetype>(owned.games->size()) : std::nullopt, c.games) << c.name;
        EXPECT_EQ(owned.problem, c.problem) << c.name;
    }
    // The 403 case runs last, so the monitor ends up showing Steam's blocking text.
    EXPECT_EQ(monitor.rateLimitWarning(), APIMonitor::blockingText(ServiceHost::Steam));
}

TEST_F(SteamOwnedGamesTest, NoNetworkIsNoAnswer)
{
    goOffline();
    // goOffline points every service at a closed port. A NetworkManager built on that environment
    // makes the call.
    const SteamOwnedGamesResult owned = await(NetworkManager(environment).fetchSteamOwnedGames("76561197960287930"));
    EXPECT_FALSE(owned.games);
    EXPECT_EQ(owned.problem, SteamLibraryProblem::Unreachable);
}

TEST_F(SteamOwnedGamesTest, GameFieldsAreDecoded)
{
    server.route(OwnedGamesPath, FakeResponse::json(R"({"response": {"games": [
        {"appid": 620, "name": "Portal 2", "playtime_forever": 1200, "img_icon_url": "x"}, {"appid": 400, "name": null}]}})"));
    const auto games = owned();
    ASSERT_TRUE(games);
    ASSERT_EQ(games->size(), 2);
    EXPECT_EQ(games->at(0).appid, 620);
    EXPECT_EQ(games->at(0).name, "Portal 2");
    EXPECT_EQ(games->at(0).playtime_forever, 1200);
    EXPECT_EQ(games->at(1).appid, 400);
    // A null name and a missing play time both come out absent.
    EXPECT_FALSE(games->at(1).name);
    EXPECT_FALSE(games->at(1).playtime_forever);
}

} // namespace

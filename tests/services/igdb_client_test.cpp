/*
 * Tests for IgdbClient::queryGames. The query is posted as the raw body, with a Bearer token and a
 * Client-ID. A 401 answer either leads to one retry with a fresh token or ends the query,
 * depending on On401 and isRetry. A 429 answer raises a warning, and answers that are not a list
 * of games with ids give nothing. A missing client id or token stops the query before anything is
 * sent. The fixture's assertions show a stored token "stored", with "fresh" handed out by the
 * token endpoint.
 */
#include "lookup_test_support.h"

#include "services/credential_store.h"
#include "services/igdb_client.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* Query = "search \"Halo\"; fields name, cover.url; limit 15;";

// IGDB ready to answer, with a stored token valid for an hour.
class IgdbClientTest : public LookupTest
{
protected:
    // A new IgdbClient is built for each query.
    std::optional<QList<IGDBGame>> query(bool isRetry = false,
                                         IgdbClient::On401 on401 = IgdbClient::On401::RetryWithFreshToken)
    {
        return await(IgdbClient(environment).queryGames(Query, isRetry, on401));
    }

    // The Authorization headers of the games requests, in the order they were sent.
    QList<QByteArray> authorizations() const
    {
        QList<QByteArray> sent;
        for (const RecordedRequest& request : server.requests("/v4/games"))
            sent.append(request.header("Authorization"));
        return sent;
    }
};

TEST_F(IgdbClientTest, QueryIsPostedWithTheTokenAndClientId)
{
    server.route("/v4/games", FakeResponse::json(R"([{"id": 74, "name": "Halo"}, {"id": 75}])"));
    const auto games = query();
    ASSERT_TRUE(games);
    ASSERT_EQ(games->size(), 2);
    EXPECT_EQ(games->at(0).name, "Halo");
    EXPECT_EQ(games->at(1).id, 75);

    ASSERT_EQ(server.requests().size(), 1);
    const RecordedRequest& request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v4/games");
    EXPECT_EQ(request.header("Authorization"), "Bearer stored");
    EXPECT_EQ(request.header("Client-ID"), "client-1");
    EXPECT_EQ(request.header("Accept"), "application/json");
    // The query goes out as the raw body, without a Content-Type header.
    EXPECT_FALSE(request.hasHeader("Content-Type"));
    EXPECT_EQ(request.body, Query);
}

TEST_F(IgdbClientTest, UnauthorizedIsRetriedOnceWithAFreshToken)
{
    server.route("/v4/games", {FakeResponse::json(R"({"message": "Authorization Failure"})", 401),
                               FakeResponse::json(R"([{"id": 74}])")});
    const auto games = query();
    ASSERT_TRUE(games);
    EXPECT_EQ(games->first().id, 74);
    EXPECT_EQ(authorizations(), (QList<QByteArray>{"Bearer stored", "Bearer fresh"}));
    EXPECT_EQ(server.requests("/oauth2/token").size(), 1);
    // The fresh token replaces the stored one.
    EXPECT_EQ(credentials.value(CredentialStore::IGDBAccessToken), "fresh");
}

TEST_F(IgdbClientTest, SecondUnauthorizedEndsTheQuery)
{
    server.route("/v4/games", FakeResponse::json("{}", 401));
    EXPECT_FALSE(query());
    // Two queries and one token fetch are made; a second 401 ends the query without another retry.
    EXPECT_EQ(server.requests("/v4/games").size(), 2);
    EXPECT_EQ(server.requests("/oauth2/token").size(), 1);
}

TEST_F(IgdbClientTest, ARetryForcesTheTokenAndIsNotRepeated)
{
    server.route("/v4/games", FakeResponse::json("{}", 401));
    EXPECT_FALSE(query(true));
    // A call marked as a retry already carries the fresh token on its one attempt, and its 401 is
    // not retried.
    EXPECT_EQ(authorizations(), QList<QByteArray>{"Bearer fresh"});
}

TEST_F(IgdbClientTest, QueriesThatGiveUpOnUnauthorizedKeepTheToken)
{
    server.route("/v4/games", FakeResponse::json("{}", 401));
    EXPECT_FALSE(query(false, IgdbClient::On401::GiveUp));
    EXPECT_EQ(server.requests().size(), 1);
    // With GiveUp, a 401 sends no second request and leaves the stored token unchanged.
    EXPECT_EQ(credentials.value(CredentialStore::IGDBAccessToken), "stored");
}

TEST_F(IgdbClientTest, RefusalWarnsAndIsNotRetried)
{
    // Even with a valid list body, the 429 status gives nothing and sends no retry.
    server.route("/v4/games", FakeResponse::json(R"([{"id": 1}])", 429));
    EXPECT_FALSE(query());
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(monitor.rateLimitWarning(), APIMonitor::rateLimitText(ServiceHost::IGDB));
}

TEST_F(IgdbClientTest, AnswersThatAreNotAListOfGamesGiveNothing)
{
    for (const FakeResponse& answer : {FakeResponse::json(R"({"title": "Syntax Error"})"), FakeResponse::json(R"([{"name": "no id"}])"),
                                       FakeResponse::json("[]", 500), FakeResponse::json("[]", 404)}) {
        server.route("/v4/games", answer);
        EXPECT_FALSE(query()) << answer.body.toStdString() << " " << answer.status;
    }
    // An empty list with status 200 is a valid answer with no games, unlike the failures above.
    server.route("/v4/games", FakeResponse::json("[]"));
    const auto empty = query();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
}

TEST_F(IgdbClientTest, NoClientIdMeansNoQueryEvenWithAStoredToken)
{
    credentials.set(CredentialStore::IGDBClientID, "");
    EXPECT_FALSE(query());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(IgdbClientTest, NoTokenMeansNoQuery)
{
    credentials.set(CredentialStore::IGDBAccessToken, "");
    // With no token stored and the token endpoint refusing with a 400, no games request is sent.
    server.route("/oauth2/token", FakeResponse::json(R"({"error": "bad"})", 400));
    EXPECT_FALSE(query());
    EXPECT_TRUE(server.requests("/v4/games").isEmpty());
}

} // namespace

/*
 * Calls the three connection tests directly against the fake server and checks the status string
 * each one returns. The fixture's helpers await each coroutine, so a test reads its outcome at
 * once, and between calls tests change credentials, endpoints, timeouts or the offline state on
 * the shared environment. The cases cover what counts as success for each service and that a
 * credential missing from the store stops the test before any request. They also check that
 * Steam's test stays outside the rate-limit bookkeeping and that IGDB asks for a new token on
 * every run.
 */
#include "services/lookup_test_support.h"

#include "sheets/connection_tests.h"

#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A RAWG search answer with one game, which counts as success.
const QByteArray RawgHits = R"({"results": [{"id": 3328, "name": "Super Mario Odyssey"}]})";
// An IGDB answer whose game has a cover URL, which the IGDB test needs to pass.
const QByteArray MarioCover = R"([{"id": 1, "cover": {"id": 9, "url": "//images.igdb.com/t_thumb/mario.jpg"}}])";

// IGDB credentials and a valid stored token are in place (LookupTest); RAWG and
// Steam have no key until a test gives one.
class ConnectionTestsTest : public LookupTest
{
protected:
    // The RAWG and IGDB tests read their credentials from the store, while Steam's takes the key
    // as an argument.
    QString rawg() { return await(ConnectionTests::testRAWGConnection(environment)); }
    QString steam(const QString& key) { return await(ConnectionTests::testSteamConnection(environment, key)); }
    QString igdb() { return await(ConnectionTests::testIGDBConnection(environment)); }
};

TEST_F(ConnectionTestsTest, RAWGSucceedsOnlyWhenRAWGItselfFindsAGame)
{
    // IGDB would find games: a RAWG test must not pass on them.
    server.route("/v4/games", FakeResponse::json(R"([{"id": 1, "name": "Mario"}])"));
    struct Case
    {
        const char* name;
        FakeResponse answer;
        QString status;
    };
    // A 401 with an error body fails the same way as an answer with no hits.
    for (const Case& c : {Case{"hits", FakeResponse::json(RawgHits), ConnectionTests::Success},
                          Case{"no hits", FakeResponse::json(R"({"results": []})"), ConnectionTests::RAWGFailed},
                          Case{"wrong key", FakeResponse::json(R"({"error": "The key is invalid"})", 401),
                               ConnectionTests::RAWGFailed}}) {
        SCOPED_TRACE(c.name);
        // Set again in each case, so each RAWG request carries the stored key.
        credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
        server.route("/api/games", c.answer);
        EXPECT_EQ(rawg(), c.status);
        // The RAWG test always searches for "Mario".
        EXPECT_EQ(server.requests("/api/games").last().query.queryItemValue("search"), "Mario");
    }
    EXPECT_TRUE(server.requests("/v4/games").isEmpty());
}

// The sheet saves a key before its test reads it back from the store, so a store without
// it could not keep it: the test names that, with the keyring's reason, not the key.
TEST_F(ConnectionTestsTest, ACredentialTheStoreDoesNotHoldIsNamedAsTheCause)
{
    const QString reason = QStringLiteral("No keyring is available to keep the credential.");
    credentials.setUnavailable(CredentialStore::Error{reason});
    // The keyring's reason follows the NotSaved text after one space.
    EXPECT_EQ(rawg(), ConnectionTests::NotSaved + " " + reason);
    EXPECT_EQ(igdb(), ConnectionTests::NotSaved + " " + reason);
    EXPECT_TRUE(server.requests().isEmpty()) << "nothing to send";

    credentials.setUnavailable(std::nullopt);
    // The store works but holds no RAWG key, so NotSaved stands alone with no reason after it.
    EXPECT_EQ(rawg(), ConnectionTests::NotSaved) << "a keyring that keeps keys, without this one";
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ConnectionTestsTest, SteamTellsAnswersFromFailuresToConnect)
{
    struct Case
    {
        const char* name;
        FakeResponse answer;
        QString status;
    };
    // A 200 with an empty body fails like a refusal, so success needs an interface list in the
    // answer.
    for (const Case& c : {Case{"interface list", FakeResponse::json(R"({"apilist": {"interfaces": []}})"), ConnectionTests::Success},
                          Case{"empty 200", FakeResponse::json(""), ConnectionTests::SteamFailed},
                          Case{"forbidden", FakeResponse::text("<html>Forbidden</html>", 403), ConnectionTests::SteamFailed},
                          Case{"rate limited", FakeResponse::text("Too Many Requests", 429), ConnectionTests::SteamFailed}}) {
        SCOPED_TRACE(c.name);
        server.route("/ISteamWebAPIUtil/GetSupportedAPIList/v1/", c.answer);
        EXPECT_EQ(steam("steam-key"), c.status);
    }
    // Outside the request path's bookkeeping: the 429 raised no warning and started
    // no cool-down, and nothing waited.
    EXPECT_FALSE(monitor.rateLimitWarning());
    // Even during a Steam cool-down the test sends its request without waiting; the empty sleep
    // record shows that no delay was taken.
    rateLimiter.triggerCooldown(ServiceHost::Steam);
    EXPECT_EQ(steam("steam-key"), ConnectionTests::SteamFailed);
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST_F(ConnectionTestsTest, SteamSendsTheKeyAsTypedInOneValue)
{
    server.route("/ISteamWebAPIUtil/GetSupportedAPIList/v1/", FakeResponse::json("{}"));
    // The second key holds characters that would split a query or start a fragment; it must still
    // arrive as one key value.
    for (const QString& key : {QString(" spaced "), QString("a&format=xml#b+c")}) {
        EXPECT_EQ(steam(key), ConnectionTests::Success);
        const RecordedRequest& request = server.requests().last();
        EXPECT_EQ(request.method, "GET");
        // Decoded items must be exactly one pair, proving no extra parameters were formed from the
        // key.
        EXPECT_EQ(request.query.queryItems(QUrl::FullyDecoded), (QList<std::pair<QString, QString>>{{"key", key}}));
    }
}

TEST_F(ConnectionTestsTest, SteamWithoutAnAnswerIsANetworkError)
{
    // Timeouts are shortened so the silent server fails the test quickly.
    environment.timeouts = RequestTimeouts{300ms, 5000ms};
    server.route("/ISteamWebAPIUtil/GetSupportedAPIList/v1/", FakeResponse::silent());
    EXPECT_EQ(steam("steam-key"), ConnectionTests::NetworkError) << "a server that never answers";

    QTcpServer closed;
    // Port 0 lets the system pick a free port; closing it right after leaves a known port that
    // refuses connections.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    environment.endpoints.steam = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    EXPECT_EQ(steam("steam-key"), ConnectionTests::NetworkError) << "a closed port";

    environment.endpoints.steam = QStringLiteral("not an address");
    // An endpoint that is not an address gets its own outcome instead of NetworkError.
    EXPECT_EQ(steam("steam-key"), ConnectionTests::SteamInvalidURL);
}

// Offline, every test blames the network rather than the key.
TEST_F(ConnectionTestsTest, ARequestThatNeverReachedTheServerIsANetworkErrorForEveryService)
{
    credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
    // With the network off, even the IGDB token request cannot be sent.
    goOffline();
    EXPECT_EQ(rawg(), ConnectionTests::NetworkError);
    EXPECT_EQ(steam("steam-key"), ConnectionTests::NetworkError);
    EXPECT_EQ(igdb(), ConnectionTests::NetworkError);
}

TEST_F(ConnectionTestsTest, IGDBAsksForANewTokenAndTheCoverEveryTime)
{
    server.route("/v4/games", FakeResponse::json(MarioCover));
    EXPECT_EQ(igdb(), ConnectionTests::Success);
    // A valid token is already stored, yet a new one is requested.
    EXPECT_EQ(server.requests("/oauth2/token").size(), 1) << "the stored token is not trusted";
    // The games request carries the token just issued, not the stored one.
    EXPECT_EQ(server.requests("/v4/games").last().header("Authorization"), "Bearer fresh");
    EXPECT_EQ(QString::fromUtf8(server.requests("/v4/games").last().body),
              "search \"Super Mario Bros.\"; fields cover.url; limit 1;");

    // The secret is now wrong: neither the cover found before nor the token issued
    // before may pass the test.
    credentials.set(CredentialStore::IGDBClientSecret, "wrong");
    // The token endpoint now refuses the wrong secret.
    server.route("/oauth2/token", FakeResponse::json(R"({"status": 403, "message": "invalid client secret"})", 403));
    EXPECT_EQ(igdb(), ConnectionTests::IGDBFailed);
    ASSERT_EQ(server.requests("/oauth2/token").size(), 2);
    EXPECT_TRUE(server.requests("/oauth2/token").last().body.contains("client_secret=wrong"));
    // After the token refusal no games request follows, so the count stays at one.
    EXPECT_EQ(server.requests("/v4/games").size(), 1);
}

TEST_F(ConnectionTestsTest, IGDBFailsWhenNoCoverComesBack)
{
    // No results, a result without a cover, and a 401 all fail the IGDB test.
    for (const FakeResponse& answer : {FakeResponse::json("[]"), FakeResponse::json(R"([{"id": 1}])"),
                                       FakeResponse::json("{}", 401)}) {
        server.route("/v4/games", answer);
        EXPECT_EQ(igdb(), ConnectionTests::IGDBFailed) << answer.body.toStdString();
    }
    // Three answers give exactly three games requests, one for each run.
    EXPECT_EQ(server.requests("/v4/games").size(), 3) << "a 401 on a token just issued is not sent again";
}

} // namespace

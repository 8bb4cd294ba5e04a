/*
 * Tests how NetworkManager obtains the Twitch token used for IGDB: the form POST to /oauth2/token,
 * where the token and its expiry are kept, and when a stored token is reused. It also covers
 * forced refresh and the answers that leave an old token in place. The token lives in
 * CredentialStore under IGDBAccessToken and its expiry as a UTC QDateTime in QSettings under
 * TwitchTokenClient::ExpiryKey, and each test reads both after calling.
 */
#include "service_test_support.h"

#include "services/credential_store.h"
#include "services/network_manager.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

class IGDBTokenTest : public ServiceTest
{
protected:
    IGDBTokenTest()
    {
        credentials.set(CredentialStore::IGDBClientID, "client-1");
        // The secret contains + & = / so the test can show the form body encodes them and decodes
        // back to the same text.
        credentials.set(CredentialStore::IGDBClientSecret, "secret+&=/");
        server.route("/oauth2/token", FakeResponse::json(R"({"access_token": "fresh", "expires_in": 5000, "token_type": "bearer"})"));
    }

    // With no secondsLeft no expiry is written, so a caller must remove any earlier one first.
    void storeToken(const QString& token, std::optional<qint64> secondsLeft)
    {
        credentials.set(CredentialStore::IGDBAccessToken, token);
        if (secondsLeft)
            QSettings().setValue(TwitchTokenClient::ExpiryKey, QDateTime::currentDateTimeUtc().addSecs(*secondsLeft));
    }

    QDateTime storedExpiry() const { return QSettings().value(TwitchTokenClient::ExpiryKey).toDateTime(); }

    std::optional<QString> token(bool forceRefresh = false)
    {
        return await(facade.getIGDBToken(forceRefresh));
    }

    NetworkManager facade{environment};
};

// Every value travels in the form body, exactly three fields, with nothing in the address's query
// string.
TEST_F(IGDBTokenTest, TokenRequestKeepsTheSecretOutOfTheAddress)
{
    EXPECT_EQ(token(), "fresh");
    ASSERT_EQ(server.requests().size(), 1);
    const RecordedRequest& request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/oauth2/token");
    EXPECT_TRUE(request.query.isEmpty());
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    const QUrlQuery form(QString::fromLatin1(request.body));
    EXPECT_EQ(form.queryItemValue("client_id", QUrl::FullyDecoded), "client-1");
    EXPECT_EQ(form.queryItemValue("client_secret", QUrl::FullyDecoded), "secret+&=/");
    EXPECT_EQ(form.queryItemValue("grant_type"), "client_credentials");
    EXPECT_EQ(form.queryItems().size(), 3);
}

// The stored expiry must lie between the time before the call plus 5000 seconds and the time after
// it plus 5000 seconds. The token is not written to QSettings under the igdbAuthToken key.
TEST_F(IGDBTokenTest, FreshTokenIsStoredAsASecretWithItsExpiry)
{
    const QDateTime before = QDateTime::currentDateTimeUtc();
    EXPECT_EQ(token(), "fresh");
    EXPECT_EQ(credentials.value(CredentialStore::IGDBAccessToken), "fresh");
    EXPECT_FALSE(QSettings().contains("igdbAuthToken"));
    EXPECT_GE(storedExpiry(), before.addSecs(5000));
    EXPECT_LE(storedExpiry(), QDateTime::currentDateTimeUtc().addSecs(5000));

    EXPECT_EQ(token(), "fresh");
    EXPECT_EQ(server.requests().size(), 1) << "a stored token is used again";
    EXPECT_FALSE(monitor.rateLimitWarning());
}

// 61 seconds left reuses the token, while exactly 60, 30 or a past expiry sends a new request. A
// token with no stored expiry is reused.
TEST_F(IGDBTokenTest, StoredTokenIsUsedWhileMoreThanAMinuteRemains)
{
    struct Case
    {
        std::optional<qint64> secondsLeft;
        bool reused;
    };
    for (const Case& c : {Case{61, true}, Case{3600, true}, Case{std::nullopt, true}, Case{60, false},
                          Case{30, false}, Case{-10, false}}) {
        // Clearing the expiry each round keeps an earlier case from leaking into the no-expiry
        // case.
        QSettings().remove(TwitchTokenClient::ExpiryKey);
        storeToken("stored", c.secondsLeft);
        const qsizetype requestsBefore = server.requests().size();
        EXPECT_EQ(token(), c.reused ? "stored" : "fresh") << c.secondsLeft.value_or(-1);
        EXPECT_EQ(server.requests().size() - requestsBefore, c.reused ? 0 : 1) << c.secondsLeft.value_or(-1);
    }
}

// A stored value that is not a date counts as no expiry, so the token is reused without a request.
TEST_F(IGDBTokenTest, ExpiryOfAnotherKindCountsAsNoExpiry)
{
    storeToken("stored", std::nullopt);
    QSettings().setValue(TwitchTokenClient::ExpiryKey, "tomorrow");
    EXPECT_EQ(token(), "stored");
    EXPECT_TRUE(server.requests().isEmpty());
}

// A forced refresh ignores an unexpired token. With an empty client id it still clears the stored
// token and expiry, then sends nothing.
TEST_F(IGDBTokenTest, ForcedRefreshDropsTheStoredToken)
{
    storeToken("stored", 3600);
    EXPECT_EQ(token(true), "fresh");
    EXPECT_EQ(server.requests().size(), 1);

    storeToken("stored", 3600);
    credentials.set(CredentialStore::IGDBClientID, "");
    EXPECT_FALSE(token(true));
    EXPECT_FALSE(credentials.contains(CredentialStore::IGDBAccessToken));
    EXPECT_FALSE(QSettings().contains(TwitchTokenClient::ExpiryKey));
    EXPECT_EQ(server.requests().size(), 1) << "no client id, no request";
}

// An empty id or an empty secret gives no token and no request.
TEST_F(IGDBTokenTest, MissingCredentialsSendNothing)
{
    credentials.set(CredentialStore::IGDBClientSecret, "");
    EXPECT_FALSE(token());
    credentials.set(CredentialStore::IGDBClientSecret, "secret");
    credentials.set(CredentialStore::IGDBClientID, "");
    EXPECT_FALSE(token());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(IGDBTokenTest, ValidStoredTokenIsReturnedWithoutReadingCredentials)
{
    storeToken("stored", 3600);
    credentials.set(CredentialStore::IGDBClientID, "");
    EXPECT_EQ(token(), "stored");
}

TEST_F(IGDBTokenTest, AnswerWithoutATokenLeavesTheOldOneStored)
{
    // The cases are an error status, a missing token, a fractional lifetime, text that is not JSON
    // and no answer at all. None of them replaces the expired token or its expiry.
    for (const FakeResponse& answer :
         {FakeResponse::json(R"({"status": 400, "message": "invalid client secret"})", 400),
          FakeResponse::json(R"({"expires_in": 5000})"), FakeResponse::json(R"({"access_token": "x", "expires_in": 1.5})"),
          FakeResponse::text("<html>oops</html>", 200), FakeResponse::silent()}) {
        // Short timeouts keep the silent case brief. A new facade is built each round so it takes
        // them up.
        environment.timeouts = RequestTimeouts{std::chrono::milliseconds(200), std::chrono::milliseconds(400)};
        NetworkManager shortFacade(environment);
        server.route("/oauth2/token", answer);
        storeToken("expired", -5);
        EXPECT_FALSE(await(shortFacade.getIGDBToken(false)));
        EXPECT_EQ(credentials.value(CredentialStore::IGDBAccessToken), "expired");
        EXPECT_LT(storedExpiry(), QDateTime::currentDateTimeUtc());
    }
}

// A zero lifetime still returns the token, but it counts as expired at once, so the next call asks
// again.
TEST_F(IGDBTokenTest, ZeroLifetimeMeansTheNextCallAsksAgain)
{
    server.route("/oauth2/token", FakeResponse::json(R"({"access_token": "brief", "expires_in": 0})"));
    EXPECT_EQ(token(), "brief");
    EXPECT_EQ(token(), "brief");
    EXPECT_EQ(server.requests().size(), 2);
}

// A lifetime of the largest qint64 must not break the expiry arithmetic; both calls still return
// the token.
TEST_F(IGDBTokenTest, HugeLifetimeDoesNotBreakTheExpiry)
{
    server.route("/oauth2/token", FakeResponse::json(R"({"access_token": "long", "expires_in": 9223372036854775807})"));
    EXPECT_EQ(token(), "long");
    EXPECT_EQ(token(), "long");
}

} // namespace

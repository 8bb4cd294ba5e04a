/*
 * Tests NetworkManager's own state and lifetime. It starts with empty results and loading off, and
 * its change signals fire only as shown. Credentials are read when a call runs, not when the
 * facade is built, and a pending call finishes after its facade is destroyed.
 */
#include "service_test_support.h"

#include "services/network_manager.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class NetworkManagerTest : public ServiceTest
{
protected:
    NetworkManager facade{environment};
};

TEST_F(NetworkManagerTest, StartsEmptyAndIdle)
{
    EXPECT_TRUE(facade.searchResults().isEmpty());
    EXPECT_FALSE(facade.isLoading());
}

// isLoadingChanged fires only when the value changes, while searchResultsChanged fires on every
// set, even with the same list.
TEST_F(NetworkManagerTest, LoadingNotifiesOnlyOnChange)
{
    QSignalSpy spy(&facade, &NetworkManager::isLoadingChanged);
    facade.setIsLoading(true);
    facade.setIsLoading(true);
    EXPECT_EQ(spy.count(), 1);
    facade.setIsLoading(false);
    facade.setIsLoading(false);
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(NetworkManagerTest, SearchResultsAlwaysNotify)
{
    QSignalSpy spy(&facade, &NetworkManager::searchResultsChanged);
    const QList<RAWGGameItem> hits{RAWGGameItem{-74, "Halo", {}, 95, {}, {}, "2001-11-15", {}}};
    facade.setSearchResults(hits);
    facade.setSearchResults(hits);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(facade.searchResults().first().name, "Halo");
}

// The first call fails without credentials. Setting them afterwards is enough for the same facade,
// so they are read per call.
TEST_F(NetworkManagerTest, CredentialsAreReadWhenACallNeedsThem)
{
    server.route("/oauth2/token", FakeResponse::json(R"({"access_token": "t", "expires_in": 5000})"));
    EXPECT_FALSE(await(facade.getIGDBToken(false)));
    credentials.set(CredentialStore::IGDBClientID, "id");
    credentials.set(CredentialStore::IGDBClientSecret, "secret");
    EXPECT_EQ(await(facade.getIGDBToken(false)), "t");
}

TEST_F(NetworkManagerTest, DroppingTheFacadeLetsItsCallFinish)
{
    credentials.set(CredentialStore::IGDBClientID, "id");
    credentials.set(CredentialStore::IGDBClientSecret, "secret");
    // The slow token answer keeps the call pending while the facade is reset, and awaiting it
    // afterwards still yields the token.
    server.route("/oauth2/token", FakeResponse::trickle(R"({"access_token": "t", "expires_in": 5000})", std::chrono::milliseconds(5)));
    auto owned = std::make_unique<NetworkManager>(environment);
    QCoro::Task<std::optional<QString>> call = owned->getIGDBToken(false);
    owned.reset();
    EXPECT_EQ(await(std::move(call)), "t");
}

} // namespace

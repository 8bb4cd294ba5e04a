/*
 * Tests for screenshot lookups through the facade. A positive id asks RAWG with the stored key and
 * a page size of 30 and keeps only images with web addresses. A list that arrives, even an empty
 * one, is kept and served again for the rest of the run; a failed lookup is not kept. A negative
 * id asks IGDB for the matching positive id, is never cached and needs no RAWG key. IGDB answers
 * without screenshots, and error answers, give an empty list.
 */
#include "lookup_test_support.h"

#include <gtest/gtest.h>

namespace {

class ScreenshotsTest : public LookupTest
{
protected:
    // An absent result means the lookup failed, as distinct from a present but empty list.
    std::optional<QList<RAWGScreenshot>> screenshots(qint64 id) { return await(facade.fetchScreenshots(id)); }

    // Keeps the image addresses in result order, so a whole list can be compared in one check.
    static QStringList images(const QList<RAWGScreenshot>& shots)
    {
        QStringList urls;
        for (const RAWGScreenshot& shot : shots)
            urls.append(shot.image);
        return urls;
    }
};

TEST_F(ScreenshotsTest, RAWGListIsFetchedOnceAndKeptForTheRun)
{
    credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
    // Of these three entries, only the https address counts as a picture. The file address and the
    // address without a scheme are both dropped.
    server.route("/api/games/3498/screenshots", FakeResponse::json(R"({"count": 3, "results": [
        {"id": 1, "image": "https://media.rawg.io/1.jpg"},
        {"id": 2, "image": "file:///Users/me/secret.png"},
        {"id": 3, "image": "//media.rawg.io/3.jpg"}]})"));

    const auto first = screenshots(3498);
    ASSERT_TRUE(first);
    EXPECT_EQ(images(*first), QStringList{"https://media.rawg.io/1.jpg"}) << "only web addresses are pictures";
    const RecordedRequest& request = server.requests().first();
    EXPECT_EQ(request.query.queryItemValue("key"), "rawg-key");
    EXPECT_EQ(request.query.queryItemValue("page_size"), "30");

    // With the key cleared, a second answer can only come from the cache, because a request would
    // need the key.
    credentials.set(CredentialStore::RawgAPIKey, "");
    const auto again = screenshots(3498);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->first().id, 1);
    EXPECT_EQ(server.requests().size(), 1) << "served from the cache, without a key";
}

TEST_F(ScreenshotsTest, EmptyListIsKeptButAFailureIsNot)
{
    credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
    server.route("/api/games/7/screenshots", FakeResponse::json(R"({"results": []})"));
    ASSERT_TRUE(screenshots(7));
    const auto cached = screenshots(7);
    ASSERT_TRUE(cached);
    EXPECT_TRUE(cached->isEmpty());
    EXPECT_EQ(server.requests("/api/games/7/screenshots").size(), 1);

    // The route answers the two requests in turn: a 429 first, then a list.
    server.route("/api/games/8/screenshots", {FakeResponse::json(R"({"error": "busy"})", 429),
                                              FakeResponse::json(R"({"results": [{"id": 5, "image": "https://m/5.jpg"}]})")});
    // The 429 gives no result. The test then expects a second request, which shows the failure was
    // not cached.
    EXPECT_FALSE(screenshots(8));
    ASSERT_TRUE(screenshots(8)) << "a failed lookup is tried again";
    EXPECT_EQ(server.requests("/api/games/8/screenshots").size(), 2);

    // Id 0 gives no result at all, not an empty list.
    EXPECT_FALSE(screenshots(0)) << "RAWG has no game 0";
}

TEST_F(ScreenshotsTest, NegativeIdAsksIGDBWithoutCacheOrRAWGKey)
{
    server.route("/v4/games", FakeResponse::json(R"([{"id": 1234, "screenshots": [
        {"id": 11, "image_id": "a"}, {"id": 12, "image_id": "b"}]}])"));
    // The same id is asked twice, and each ask must reach IGDB, because negative ids are never
    // cached.
    for (int ask = 0; ask < 2; ++ask) {
        const auto shots = screenshots(-1234);
        ASSERT_TRUE(shots);
        ASSERT_EQ(shots->size(), 2);
        EXPECT_EQ(shots->at(0).id, 11);
        EXPECT_EQ(shots->at(1).id, 12);
        // Each address is the server base, then the IGDB upload path at t_1080p, then the image_id
        // with ".jpg" added.
        EXPECT_EQ(images(*shots), (QStringList{server.baseUrl() + "/igdb/image/upload/t_1080p/a.jpg",
                                               server.baseUrl() + "/igdb/image/upload/t_1080p/b.jpg"}));
    }
    // Both asks send the same query with the positive id, 1234.
    EXPECT_EQ(igdbQueries(), QStringList(2, "fields screenshots.image_id; where id = 1234;"));
    // The RAWG screenshot cache has no entry under either the negative or the positive id.
    EXPECT_FALSE(cache.screenshotsCache.lookup(-1234));
    EXPECT_FALSE(cache.screenshotsCache.lookup(1234));
}

TEST_F(ScreenshotsTest, IGDBAnswersWithoutScreenshotsGiveAnEmptyList)
{
    // The four answers are: a game without a screenshots key, an empty screenshots array, no game
    // at all, and a 429 whose body does list a screenshot. Each one must give an empty list.
    for (const FakeResponse& answer : {FakeResponse::json(R"([{"id": 1}])"), FakeResponse::json(R"([{"id": 1, "screenshots": []}])"),
                                       FakeResponse::json("[]"), FakeResponse::json(R"([{"id": 1, "screenshots": [{"id": 2, "image_id": "x"}]}])", 429)}) {
        server.route("/v4/games", answer);
        const auto shots = await(facade.fetchIGDBScreenshots(1));
        EXPECT_TRUE(shots.isEmpty()) << answer.body.toStdString();
    }
    // The 429 answer leaves the IGDB rate-limit warning on the monitor.
    EXPECT_EQ(monitor.rateLimitWarning(), APIMonitor::rateLimitText(ServiceHost::IGDB));
}

TEST_F(ScreenshotsTest, UnauthorizedIGDBScreenshotsAreNotRetried)
{
    // A 401 is not answered by fetching a new token and retrying. Only one games request is sent,
    // no token request is made, and the stored token stays as it was.
    server.route("/v4/games", FakeResponse::json(R"([{"id": 1, "screenshots": [{"id": 2, "image_id": "x"}]}])", 401));
    EXPECT_TRUE(await(facade.fetchIGDBScreenshots(1)).isEmpty());
    EXPECT_EQ(server.requests("/v4/games").size(), 1);
    EXPECT_TRUE(server.requests("/oauth2/token").isEmpty());
    EXPECT_EQ(credentials.value(CredentialStore::IGDBAccessToken), "stored");
}

} // namespace

/*
 * Tests the IGDB lookups of NetworkManager against the fake server. It checks the exact query text
 * each lookup posts to /v4/games, how gallery and vertical cover answers become image addresses,
 * and what is cached under which key. It also checks the retry after a 401 and the webImageURL
 * filter. Every fixture builds on LookupTest, so credentials and an unexpired token are already
 * stored and a lookup sends only its own query.
 */
#include "lookup_test_support.h"

#include "services/web_image_url.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using IGDBCall = std::function<void(NetworkManager&)>;

// One parameter row: a display name, the lookup to run on the facade, and the exact body /v4/games
// must receive.
struct QueryCase
{
    const char* name;
    IGDBCall call;
    const char* query;
};

// gtest calls this to print a parameter, so failure messages show the case name instead of the raw
// bytes of the struct and its std::function.
void PrintTo(const QueryCase& queryCase, std::ostream* out)
{
    *out << queryCase.name;
}

class IGDBQueryTextTest : public LookupTest, public ::testing::WithParamInterface<QueryCase>
{
};

// Every title goes between the search quotes with its own double quotes removed.
TEST_P(IGDBQueryTextTest, EachLookupSendsItsQuery)
{
    // An empty list lets every lookup finish quietly; only the body that was sent matters here.
    server.route("/v4/games", FakeResponse::json("[]"));
    GetParam().call(facade);
    // Comparing the whole list also shows that each lookup sends exactly one query.
    EXPECT_EQ(igdbQueries(), QStringList{GetParam().query});
}

// For example, Say "Cheese" is searched as "Say Cheese" and a title of only quotes becomes an
// empty search. Leading and trailing spaces and a semicolon stay inside the quotes. With an id,
// the title is ignored and a where clause is used. The last lambda names each instance after its
// case.
INSTANTIATE_TEST_SUITE_P(
    Lookups, IGDBQueryTextTest,
    ::testing::Values(
        QueryCase{"Search", [](NetworkManager& f) { await(f.searchIGDB(R"(Say "Cheese")", false)); },
                  "search \"Say Cheese\"; fields name, cover.url, artworks.url, platforms.name, genres.name, "
                  "first_release_date, summary, aggregated_rating; limit 15;"},
        QueryCase{"OnlyQuotes", [](NetworkManager& f) { await(f.searchIGDB(R"(""")", false)); },
                  "search \"\"; fields name, cover.url, artworks.url, platforms.name, genres.name, "
                  "first_release_date, summary, aggregated_rating; limit 15;"},
        QueryCase{"Rating", [](NetworkManager& f) { await(f.fetchIGDBRating(" Halo; 3 ", false)); },
                  "search \" Halo; 3 \"; fields aggregated_rating; limit 1;"},
        QueryCase{"ImagesById", [](NetworkManager& f) { await(f.fetchIGDBImages("Ignored", 1942, false)); },
                  "fields cover.url, artworks.url; where id = 1942;"},
        QueryCase{"ImagesByTitle", [](NetworkManager& f) { await(f.fetchIGDBImages(R"(The "Game")", std::nullopt, false)); },
                  "search \"The Game\"; fields cover.url, artworks.url; limit 5;"},
        QueryCase{"VerticalCover", [](NetworkManager& f) { await(f.fetchIGDBVerticalCover("Super Mario Bros.", false)); },
                  "search \"Super Mario Bros.\"; fields cover.url; limit 1;"},
        QueryCase{"Screenshots", [](NetworkManager& f) { await(f.fetchIGDBScreenshots(77)); },
                  "fields screenshots.image_id; where id = 77;"}),
    [](const auto& info) { return std::string(info.param.name); });

class IGDBImagesTest : public LookupTest
{
protected:
    QStringList gallery(const QString& title, std::optional<qint64> id = std::nullopt)
    {
        return await(facade.fetchIGDBImages(title, id, false));
    }
    std::optional<QString> verticalCover(const QString& title) { return await(facade.fetchIGDBVerticalCover(title, false)); }
};

// Trace: game 1's protocol-relative t_thumb cover gains https and t_cover_big, then its artworks
// follow in order. Game 2 adds nothing. In game 3 the file address and the relative a4.jpg are
// dropped, and //i/a5.jpg gains https. Game 4 repeats game 1's cover and it is listed again.
TEST_F(IGDBImagesTest, GalleryListsEachGamesCoverThenArtworks)
{
    server.route("/v4/games", FakeResponse::json(R"([
        {"id": 1, "cover": {"id": 1, "url": "//images.igdb.com/t_thumb/c1.jpg"},
         "artworks": [{"id": 2, "url": "https://images.igdb.com/t_screenshot_big/a1.jpg"}, {"id": 3, "url": "//i/t_thumb/a2.jpg"}]},
        {"id": 2},
        {"id": 3, "artworks": [{"id": 4, "url": "file:///tmp/a3.jpg"}, {"id": 5, "url": "a4.jpg"}, {"id": 6, "url": "//i/a5.jpg"}]},
        {"id": 4, "cover": {"id": 7, "url": "//images.igdb.com/t_thumb/c1.jpg"}}])"));
    EXPECT_EQ(gallery("Mario"), (QStringList{"https://images.igdb.com/t_cover_big/c1.jpg",
                                             "https://images.igdb.com/t_screenshot_big/a1.jpg", "https://i/t_cover_big/a2.jpg",
                                             "https://i/a5.jpg", "https://images.igdb.com/t_cover_big/c1.jpg"}));
}

// With an id, the cache key is the id alone. Without one, the key is the title with its quotes
// removed but with its case and spaces kept.
TEST_F(IGDBImagesTest, GalleryIsCachedByIdOrByTitle)
{
    server.route("/v4/games", FakeResponse::json(R"([{"id": 1942, "cover": {"id": 1, "url": "https://i/c.jpg"}}])"));
    EXPECT_EQ(gallery("Witcher 3", 1942), QStringList{"https://i/c.jpg"});
    EXPECT_EQ(gallery("Another title", 1942), QStringList{"https://i/c.jpg"}) << "with an id the title plays no part";
    EXPECT_EQ(server.requests("/v4/games").size(), 1);

    gallery("Witcher 3");
    gallery(R"("Witcher" 3)");
    // The second call, with "Witcher" in quotes, reuses the entry made by the first, so only one
    // more request is counted.
    EXPECT_EQ(server.requests("/v4/games").size(), 2) << "the title has its own entry, quotes aside";
    gallery("witcher 3");
    gallery("Witcher 3 ");
    EXPECT_EQ(server.requests("/v4/games").size(), 4) << "case and spaces make other entries";
}

// An empty answer is cached, so asking again sends nothing. A 500 is not cached, so the next call
// asks again and gets the second queued response.
TEST_F(IGDBImagesTest, EmptyGalleryIsKeptButAFailureIsNot)
{
    server.route("/v4/games", FakeResponse::json("[]"));
    EXPECT_TRUE(gallery("Nothing").isEmpty());
    EXPECT_TRUE(gallery("Nothing").isEmpty());
    EXPECT_EQ(server.requests("/v4/games").size(), 1);

    // A list of responses is served one per request, in order.
    server.route("/v4/games", {FakeResponse::json("[]", 500), FakeResponse::json(R"([{"id": 1, "cover": {"id": 1, "url": "https://i/c.jpg"}}])")});
    EXPECT_TRUE(gallery("Flaky").isEmpty());
    EXPECT_EQ(gallery("Flaky"), QStringList{"https://i/c.jpg"});
}

// The first game's cover is normalised, and the result is cached under the title with its quotes
// removed. The second lookup is served from that entry after withoutIGDB clears every credential.
TEST_F(IGDBImagesTest, VerticalCoverIsNormalisedAndKept)
{
    server.route("/v4/games", FakeResponse::json(R"([{"id": 1, "cover": {"id": 1, "url": "//images.igdb.com/igdb/image/upload/t_thumb/co1.jpg"}},
                                                    {"id": 2, "cover": {"id": 2, "url": "https://i/other.jpg"}}])"));
    const QString expected = "https://images.igdb.com/igdb/image/upload/t_cover_big/co1.jpg";
    EXPECT_EQ(verticalCover(R"(Super "Mario" Bros.)"), expected);

    withoutIGDB();
    EXPECT_EQ(verticalCover("Super Mario Bros."), expected) << "quotes aside the same entry, needing no credentials";
    EXPECT_EQ(server.requests("/v4/games").size(), 1);
}

// Only the first game's cover counts, so game 2's cover in the first answer is not used. A file
// address and a bare path are rejected even after normalisation. None of these misses is cached,
// which gives four requests.
TEST_F(IGDBImagesTest, MissingVerticalCoverIsAskedForAgain)
{
    for (const char* answer : {R"([{"id": 1}, {"id": 2, "cover": {"id": 2, "url": "https://i/c.jpg"}}])", "[]",
                               R"([{"id": 1, "cover": {"id": 2, "url": "file:///etc/t_thumb/c.jpg"}}])",
                               R"([{"id": 1, "cover": {"id": 2, "url": "/t_thumb/c.jpg"}}])"}) {
        server.route("/v4/games", FakeResponse::json(answer));
        EXPECT_FALSE(verticalCover("Obscure")) << answer;
    }
    EXPECT_EQ(server.requests("/v4/games").size(), 4);
}

TEST_F(IGDBImagesTest, VerticalCoverAfterUnauthorizedUsesAFreshToken)
{
    // The 401 makes the lookup fetch a new token through LookupTest's token route, store it and
    // repeat the query, which then gets the second response.
    server.route("/v4/games", {FakeResponse::json("{}", 401), FakeResponse::json(R"([{"id": 1, "cover": {"id": 1, "url": "https://i/c.jpg"}}])")});
    EXPECT_EQ(verticalCover("Halo"), "https://i/c.jpg");
    EXPECT_EQ(server.requests("/oauth2/token").size(), 1);
    EXPECT_EQ(credentials.value(CredentialStore::IGDBAccessToken), "fresh");
}

TEST(WebImageURL, OnlyAbsoluteWebAddressesAreAccepted)
{
    // The scheme is matched without regard to case and a host is required. A protocol-relative
    // address is refused, so IGDB addresses must be normalised before they pass.
    const QList<std::pair<QString, bool>> cases{
        {"https://media.rawg.io/media/games/a.jpg", true},
        {"http://images.example/a.jpg", true},
        {"HTTPS://images.example/a.jpg", true},
        {"file:///etc/passwd", false},
        {"file://host/share/a.jpg", false},
        {"/media/games/a.jpg", false},
        {"media/a.jpg", false},
        {"//images.igdb.com/a.jpg", false},
        {"https:///a.jpg", false},
        {"ftp://host/a.jpg", false},
        {"data:image/png;base64,AAAA", false},
        {"qrc:/icons/a.png", false},
        {"", false},
    };
    for (const auto& [address, accepted] : cases)
        EXPECT_EQ(webImageURL(address).has_value(), accepted) << address.toStdString();
    // An absent optional also yields no address.
    EXPECT_FALSE(webImageURL(std::optional<QString>()));
}

} // namespace

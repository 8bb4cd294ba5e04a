/*
 * Tests for fetching one game's details. A negative id names an IGDB game by its negated id, and a
 * positive id names a RAWG game. A caller's IGDB title is searched on IGDB first, and RAWG is
 * asked only when that search finds nothing. The critic score is taken from Metacritic pages,
 * RAWG's own score or IGDB's rounded aggregated_rating, in an order the tests pin down. Fake
 * answers on one route are served in the order listed, so every multi-answer route must match the
 * order in which the code sends its requests.
 */
#include "lookup_test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The exact field list that every IGDB details query starts with; tests add " where id = N;" to
// compare the whole query text.
constexpr const char* DetailsFields =
    "fields name, cover.url, artworks.url, platforms.name, genres.name, first_release_date, summary, aggregated_rating, "
    "involved_companies.company.name, involved_companies.developer, involved_companies.publisher, "
    "age_ratings.rating_category.rating, game_modes.name, franchises.name;";

// Builds a Metacritic page that embeds its score in a criticScoreSummary object; for example, 91
// gives ...,"score":91}}</script>.
QByteArray metacriticPage(int score)
{
    return R"(<script>{"criticScoreSummary":{"url":"/critic-reviews/","score":)" + QByteArray::number(score) + "}}</script>";
}

// RAWG's details answer for id 22511, with the metacritic value spliced in as raw JSON, so "88"
// becomes a number and "null" becomes JSON null.
QByteArray rawgDetails(const char* metacritic)
{
    return R"({"id": 22511, "name": "The Legend of Zelda: Breath of the Wild", "metacritic": )" + QByteArray(metacritic)
         + R"(, "background_image": "https://media.rawg.io/botw.jpg", "description_raw": "Step into a world.",
              "platforms": [{"platform": {"id": 7, "name": "Nintendo Switch"}}], "developers": [{"name": "Nintendo"}]})";
}

class GameDetailsTest : public LookupTest
{
protected:
    // Runs facade.fetchGameDetails and waits for its result.
    std::optional<RAWGGameDetails> details(qint64 id, std::optional<QString> igdbName = std::nullopt)
    {
        return await(facade.fetchGameDetails(id, std::move(igdbName)));
    }

    // Metacritic requests are picked out by their "/game/" path prefix and kept in the order they
    // were sent, so tests can check which slugs were tried, and in what sequence.
    QStringList metacriticPaths() const
    {
        QStringList paths;
        for (const RecordedRequest& request : server.requests()) {
            if (request.path.startsWith("/game/"))
                paths.append(request.path);
        }
        return paths;
    }
};

TEST_F(GameDetailsTest, NegativeIdAsksIGDBForThatGameOnly)
{
    credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
    // The rating 76.5 is expected back as 77, so halves round up.
    server.route("/v4/games", FakeResponse::json(R"([{"id": 1234, "name": "Halo", "aggregated_rating": 76.5}])"));
    // The id -1234 stands for IGDB game 1234; the caller's title is not used to search IGDB, but
    // it is still tried on Metacritic.
    const auto found = details(-1234, "Ignored by IGDB");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, -1234);
    EXPECT_EQ(found->metacritic, 77) << "no Metacritic page for either title: IGDB's rating";
    EXPECT_EQ(igdbQueries(), QStringList{QString(DetailsFields) + " where id = 1234;"});
    // Slugs are the lower-cased title with spaces turned into hyphens. IGDB's own name is tried
    // first, then the caller's title. No page is routed for either, so the score falls back to
    // IGDB's rating.
    EXPECT_EQ(metacriticPaths(), (QStringList{"/game/halo/", "/game/ignored-by-igdb/"}));
    EXPECT_TRUE(server.requests("/api/games/1234").isEmpty());
}

TEST_F(GameDetailsTest, TitleThatIGDBFindsGivesIGDBDetails)
{
    credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
    // The first answer serves the title search and the second serves the details query. Only the
    // first hit's id, 7346, is fetched; the hit with id 9 is ignored.
    server.route("/v4/games", {FakeResponse::json(R"([{"id": 7346, "name": "Zelda"}, {"id": 9}])"),
                               FakeResponse::json(R"([{"id": 7346, "name": "Zelda", "aggregated_rating": 97.2}])")});
    const auto found = details(22511, "Zelda");
    ASSERT_TRUE(found);
    // IGDB details come back under the negated IGDB id, not under the RAWG id that was asked for.
    EXPECT_EQ(found->id, -7346);
    EXPECT_EQ(found->metacritic, 97);
    ASSERT_EQ(igdbQueries().size(), 2);
    EXPECT_TRUE(igdbQueries()[0].startsWith("search \"Zelda\"; fields name,"));
    EXPECT_EQ(igdbQueries()[1], QString(DetailsFields) + " where id = 7346;");
    // RAWG is never asked once IGDB has found the caller's title.
    EXPECT_TRUE(server.requests("/api/games/22511").isEmpty());
}

struct ScoreCase
{
    const char* name;
    const char* rawgMetacritic;           // as RAWG sends it
    std::optional<int> pageForRawgName;   // Metacritic score on the page of RAWG's name
    std::optional<int> pageForIGDBTitle;  // ... on the page of the caller's IGDB title
    const char* igdbRatingAnswer;         // IGDB's answer to the rating query
    // The metacritic value the details must end with; nullopt means that no source had one.
    std::optional<qint64> expected;
    int igdbQueries;                      // the search by name, and the rating query if asked
};

class CriticScoreOrderTest : public GameDetailsTest, public ::testing::WithParamInterface<ScoreCase>
{
};

// RAWG details of a game IGDB cannot find by the caller's title take their score from
// Metacritic by RAWG's name, else Metacritic by that title, else RAWG, else IGDB's rating.
TEST_P(CriticScoreOrderTest, ScoreComesFromTheFirstSourceThatHasOne)
{
    const ScoreCase& c = GetParam();
    credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
    server.route("/api/games/22511", FakeResponse::json(rawgDetails(c.rawgMetacritic)));
    // The empty first answer makes the search for "BotW" fail, so RAWG's details are used. The
    // second answer is consumed only if the rating query is sent.
    server.route("/v4/games", {FakeResponse::json("[]"), FakeResponse::json(c.igdbRatingAnswer)});
    // A page is routed only when the case gives it a score; otherwise that slug is left without a
    // route.
    if (c.pageForRawgName)
        server.route("/game/the-legend-of-zelda-breath-of-the-wild/", FakeResponse::text(metacriticPage(*c.pageForRawgName)));
    if (c.pageForIGDBTitle)
        server.route("/game/botw/", FakeResponse::text(metacriticPage(*c.pageForIGDBTitle)));

    // "BotW" becomes the slug "botw".
    const auto found = details(22511, "BotW");

    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, 22511);
    EXPECT_EQ(found->metacritic, c.expected);
    EXPECT_EQ(found->descriptionRaw, "Step into a world.");
    EXPECT_EQ(found->developerNames(), "Nintendo");
    EXPECT_EQ(igdbQueries().size(), c.igdbQueries);
    // The rating query searches by RAWG's name, not by the caller's title, and asks for one hit.
    if (c.igdbQueries == 2) {
        EXPECT_EQ(igdbQueries()[1], "search \"The Legend of Zelda: Breath of the Wild\"; fields aggregated_rating; limit 1;");
    }
}

// FoundScoreOfZero shows that a score of 0 still counts as found. RAWGsOwnScore shows that RAWG's
// 88 beats IGDB's 50 without any rating query. IGDBRating rounds 91.5 to 92. In the last two
// cases, the rating query finds either a hit without a rating or no hit at all.
INSTANTIATE_TEST_SUITE_P(
    Sources, CriticScoreOrderTest,
    ::testing::Values(ScoreCase{"MetacriticByRAWGName", "88", 91, 95, "[]", 91, 1},
                      ScoreCase{"MetacriticByIGDBTitle", "88", std::nullopt, 93, "[]", 93, 1},
                      ScoreCase{"FoundScoreOfZero", "88", 0, std::nullopt, "[]", 0, 1},
                      ScoreCase{"RAWGsOwnScore", "88", std::nullopt, std::nullopt, R"([{"id": 1, "aggregated_rating": 50}])", 88, 1},
                      ScoreCase{"IGDBRating", "null", std::nullopt, std::nullopt, R"([{"id": 1, "aggregated_rating": 91.5}])", 92, 2},
                      ScoreCase{"BestMatchWithoutRating", "null", std::nullopt, std::nullopt, R"([{"id": 1}])", std::nullopt, 2},
                      ScoreCase{"Nowhere", "null", std::nullopt, std::nullopt, "[]", std::nullopt, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDetailsTest, RAWGDetailsWithoutACallersTitleAskMetacriticOnce)
{
    // With no IGDB credentials and no caller's title, only RAWG is asked. The one slug comes from
    // RAWG's name, and since no page is routed, RAWG's 88 stands.
    withoutIGDB();
    // The "&" in the key checks that the key is percent-encoded and arrives as a single query
    // value.
    credentials.set(CredentialStore::RawgAPIKey, "k&ey");
    server.route("/api/games/22511", FakeResponse::json(rawgDetails("88")));
    const auto found = details(22511);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->metacritic, 88);
    EXPECT_EQ(found->backgroundImage, "https://media.rawg.io/botw.jpg");
    EXPECT_EQ(metacriticPaths(), QStringList{"/game/the-legend-of-zelda-breath-of-the-wild/"});
    EXPECT_EQ(server.requests("/api/games/22511").first().query.queryItemValue("key", QUrl::FullyDecoded), "k&ey");
}

TEST_F(GameDetailsTest, FailuresGiveNoDetails)
{
    // No RAWG key and no title: nothing is asked at all.
    EXPECT_FALSE(details(22511));
    // Without a RAWG key or a title, not even Metacritic is asked.
    EXPECT_TRUE(server.requests().isEmpty());

    credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
    // A 404 answer gives no details, after exactly one request.
    server.route("/api/games/0", FakeResponse::json(R"({"detail": "Not found."})", 404));
    EXPECT_FALSE(details(0));
    EXPECT_EQ(server.requests("/api/games/0").size(), 1);

    server.route("/v4/games", FakeResponse::json("[]"));
    EXPECT_FALSE(details(-5)) << "IGDB does not know the game, and RAWG is not asked for a negative id";
    // The lowest qint64 has no positive counterpart, so it cannot name an IGDB game and gives no
    // details.
    EXPECT_FALSE(details(std::numeric_limits<qint64>::min()));
}

TEST_F(GameDetailsTest, IGDBDetailsMapEveryField)
{
    // The trailing game with id 2 checks that only the first game in the answer is mapped.
    server.route("/v4/games", FakeResponse::json(R"([{
        "id": 1020, "name": "Grand Theft Auto V", "summary": "Los Santos.",
        "cover": {"id": 1, "url": "//images.igdb.com/t_thumb/cover.jpg"},
        "artworks": [{"id": 2, "url": "file:///t_thumb/art.jpg"}],
        "platforms": [{"name": "PC"}, {"name": "PlayStation 5"}], "genres": [],
        "first_release_date": 1379376000, "aggregated_rating": 96.4,
        "involved_companies": [
            {"company": {"name": "Rockstar North"}, "developer": true, "publisher": false},
            {"company": {"name": "Rockstar Games"}, "developer": true, "publisher": true},
            {"developer": true},
            {"company": {}, "publisher": true},
            {"company": {"name": "Take-Two"}}],
        "age_ratings": [{"id": 1}, {"rating_category": {}}, {"rating_category": {"rating": "M"}}, {"rating_category": {"rating": "18"}}],
        "game_modes": [{"name": "Single player"}, {"name": "Multiplayer"}],
        "franchises": []}, {"id": 2}])"));
    // This page holds the score as a ratingValue string, a second page shape that is also read.
    server.route("/game/grand-theft-auto-v/", FakeResponse::text(R"({"ratingValue": "97"})"));

    const auto found = await(facade.fetchIGDBDetails(1020, std::nullopt, false));

    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, -1020);
    EXPECT_EQ(found->name, "Grand Theft Auto V");
    EXPECT_EQ(found->metacritic, 97) << "Metacritic wins over IGDB's rating";
    // The artwork wins over the cover. Because its address is not a web address, there is no
    // picture at all, and the cover is not used in its place.
    EXPECT_FALSE(found->backgroundImage) << "the first artwork is chosen, and it is no web address";
    EXPECT_EQ(found->platformNames(), "PC, PlayStation 5");
    // An empty genres list stays present but empty, unlike franchises.
    ASSERT_TRUE(found->genres);
    EXPECT_TRUE(found->genres->isEmpty());
    EXPECT_EQ(found->descriptionRaw, "Los Santos.");
    // The release date is the epoch seconds formatted as yyyy-MM-dd.
    EXPECT_EQ(found->released, QDateTime::fromSecsSinceEpoch(1379376000).toString("yyyy-MM-dd"));
    EXPECT_FALSE(found->playtime);
    // Only companies flagged as developer that have a name are listed. Entries without a company
    // or a name are dropped, and Take-Two, with no flags, is not listed.
    EXPECT_EQ(found->developerNames(), "Rockstar North, Rockstar Games");
    EXPECT_EQ(found->publisherNames(), "Rockstar Games");
    // Age ratings without rating_category, or without a rating, are passed over. The first one
    // with a rating text, "M", is taken, and the later "18" is ignored.
    ASSERT_TRUE(found->esrbRating);
    EXPECT_EQ(found->esrbRating->name, "M");
    EXPECT_EQ(found->gameModesList, (QStringList{"Single player", "Multiplayer"}));
    EXPECT_FALSE(found->franchiseList) << "an empty list becomes absent";
}

TEST_F(GameDetailsTest, IGDBDetailsScoreRule)
{
    // The game has no name and a 76.5 rating; the Metacritic page scores 84.
    server.route("/v4/games", FakeResponse::json(R"([{"id": 1, "aggregated_rating": 76.5}])"));
    server.route("/game/known-title/", FakeResponse::text(metacriticPage(84)));

    // No name: "Unknown", and Metacritic is asked with the empty text, which asks nothing.
    const auto unnamed = await(facade.fetchIGDBDetails(1, std::nullopt, false));
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->name, "Unknown");
    // Without a page, the rating 76.5 is rounded to 77.
    EXPECT_EQ(unnamed->metacritic, 77);
    EXPECT_TRUE(metacriticPaths().isEmpty());
    EXPECT_FALSE(unnamed->developers || unnamed->publishers || unnamed->esrbRating || unnamed->gameModesList);

    // The caller's title gives the slug known-title, whose page score of 84 replaces the rating.
    const auto byCallersTitle = await(facade.fetchIGDBDetails(1, "Known Title", false));
    ASSERT_TRUE(byCallersTitle);
    EXPECT_EQ(byCallersTitle->metacritic, 84);
}

TEST_F(GameDetailsTest, DetailsByNameSearchThenFetchTheFirstHit)
{
    // Answers in order: the name search, whose first hit is 55, then the details query for 55.
    server.route("/v4/games", {FakeResponse::json(R"([{"id": 55, "name": "Celeste"}, {"id": 56}])"),
                               FakeResponse::json(R"([{"id": 55, "name": "Celeste"}])")});
    const auto found = await(facade.fetchIGDBDetailsByName("Celeste"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, -55);
    EXPECT_EQ(igdbQueries().last(), QString(DetailsFields) + " where id = 55;");

    server.route("/v4/games", FakeResponse::json("[]"));
    // A search with no hit gives no details.
    EXPECT_FALSE(await(facade.fetchIGDBDetailsByName("Nothing")));
}

TEST_F(GameDetailsTest, RatingIsRoundedAndRetriedOnceAfterUnauthorized)
{
    // A 401 answer, then a rating of 84.5, which is rounded to 85.
    server.route("/v4/games", {FakeResponse::json("{}", 401), FakeResponse::json(R"([{"id": 1, "aggregated_rating": 84.5}])")});
    EXPECT_EQ(await(facade.fetchIGDBRating(R"("Quoted" Title)", false)), 85);
    // Double quotes are stripped from the title, and the retry sends the same query text.
    EXPECT_EQ(igdbQueries(), QStringList(2, "search \"Quoted Title\"; fields aggregated_rating; limit 1;"));
    EXPECT_EQ(server.requests("/oauth2/token").size(), 1);
    // The retry carries the token fetched after the 401.
    EXPECT_EQ(server.requests("/v4/games").last().header("Authorization"), "Bearer fresh");
}

} // namespace

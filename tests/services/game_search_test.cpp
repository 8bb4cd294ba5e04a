/*
 * Tests for game search. IGDB is asked first, and its hits are stored with negated ids. RAWG is
 * asked when IGDB gives nothing usable or has no credentials, or directly when the RAWG flag is
 * set. Results land in searchResults, and isLoading is toggled around the work. The tests also pin
 * when earlier results are replaced, emptied or kept, which pictures survive, how IGDB fields map
 * to hits, and how an empty search reports its cause through lastSearchProblem and
 * lastSearchReachedService.
 */
#include "lookup_test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Everything an IGDB search query has after its quoted search term, including a limit of 15 hits.
const QString IGDBSearchFields = "; fields name, cover.url, artworks.url, platforms.name, genres.name, first_release_date, "
                                 "summary, aggregated_rating; limit 15;";

// Two RAWG hits. The second hit has a local file as its picture, which filtering must drop.
constexpr const char* RawgHits = R"({"count": 2, "results": [
    {"id": 3498, "name": "Grand Theft Auto V", "background_image": "https://media.rawg.io/gta.jpg", "metacritic": 92},
    {"id": 4200, "name": "Portal 2", "background_image": "file:///etc/passwd"}]})";

class GameSearchTest : public LookupTest
{
protected:
    // When useRAWG is true, IGDB is skipped and only RAWG is asked.
    void search(const QString& query, bool useRAWG = false) { await(facade.search(query, useRAWG)); }

    QList<qint64> resultIds() const
    {
        QList<qint64> ids;
        for (const RAWGGameItem& item : facade.searchResults())
            ids.append(item.id);
        return ids;
    }

    // Results left by an earlier search, to see whether a search replaced them.
    void earlierResults() { facade.setSearchResults({RAWGGameItem{7, "Earlier", {}, {}, {}, {}, {}, {}}}); }
};

TEST_F(GameSearchTest, IGDBHitsWinAndRAWGIsNotAsked)
{
    credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
    // The RAWG key is set, yet RAWG must stay unasked because IGDB has hits.
    server.route("/v4/games", FakeResponse::json(R"([{"id": 74, "name": "Halo"}, {"id": 75, "name": "Halo 2"}])"));
    QSignalSpy loading(&facade, &NetworkManager::isLoadingChanged);

    // The stray double quote is removed, so the query searches for "Halo".
    search(R"(Ha"lo)");

    // IGDB ids are stored negated.
    EXPECT_EQ(resultIds(), (QList<qint64>{-74, -75}));
    EXPECT_FALSE(facade.isLoading());
    EXPECT_EQ(loading.count(), 2) << "set while searching, cleared at the end";
    EXPECT_EQ(igdbQueries(), QStringList{"search \"Halo\"" + IGDBSearchFields});
    EXPECT_TRUE(server.requests("/api/games").isEmpty());
}

struct FallbackCase
{
    const char* name;
    bool igdbCredentials;
    // The HTTP status of IGDB's answer; 500 is paired with a list body to show that an error
    // status wins over a decodable body.
    int igdbStatus;
    const char* igdbBody;
};

// By name: gtest would otherwise print the raw bytes, padding and all.
void PrintTo(const FallbackCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class RAWGFallbackTest : public GameSearchTest, public ::testing::WithParamInterface<FallbackCase>
{
};

TEST_P(RAWGFallbackTest, RAWGAnswersWhenIGDBGivesNothing)
{
    // Without IGDB credentials, the routed IGDB answer is never requested, and RAWG answers
    // instead.
    if (!GetParam().igdbCredentials)
        withoutIGDB();
    server.route("/v4/games", FakeResponse::json(GetParam().igdbBody, GetParam().igdbStatus));
    credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
    server.route("/api/games", FakeResponse::json(RawgHits));

    search("gta");

    // RAWG ids stay positive.
    EXPECT_EQ(resultIds(), (QList<qint64>{3498, 4200}));
    EXPECT_FALSE(facade.isLoading());
    EXPECT_EQ(server.requests("/api/games").size(), 1);
}

INSTANTIATE_TEST_SUITE_P(IGDBOutcomes, RAWGFallbackTest,
                         ::testing::Values(FallbackCase{"NoHit", true, 200, "[]"},
                                           FallbackCase{"ServerError", true, 500, R"([{"id": 1}])"},
                                           FallbackCase{"Undecodable", true, 200, R"({"message": "bad query"})"},
                                           FallbackCase{"NoCredentials", false, 200, R"([{"id": 1}])"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty RAWG result replaces the earlier results rather than leaving them.
TEST_F(GameSearchTest, BypassAsksOnlyRAWGAndAnEmptyAnswerEmptiesTheList)
{
    credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
    server.route("/api/games", FakeResponse::json(R"({"results": []})"));
    earlierResults();
    search("Mario", true);
    EXPECT_TRUE(facade.searchResults().isEmpty());
    EXPECT_TRUE(server.requests("/v4/games").isEmpty());
    EXPECT_EQ(server.requests("/api/games").size(), 1);
}

TEST_F(GameSearchTest, RAWGQueryArrivesAsOneValue)
{
    credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
    server.route("/api/games", FakeResponse::json(RawgHits));
    // The "&", "+" and "=" characters must be encoded so that the whole text arrives as one search
    // value.
    search("Ratchet & Clank + 1=2", true);

    ASSERT_EQ(server.requests("/api/games").size(), 1);
    const QUrlQuery query = server.requests("/api/games").first().query;
    EXPECT_EQ(query.queryItemValue("search", QUrl::FullyDecoded), "Ratchet & Clank + 1=2");
    EXPECT_EQ(query.queryItemValue("key"), "rawg-key");
    EXPECT_EQ(query.queryItemValue("page_size"), "15");
    // Exactly three query items are sent: search, key and page_size.
    EXPECT_EQ(query.queryItems().size(), 3);
}

TEST_F(GameSearchTest, FailedRAWGSearchEmptiesTheList)
{
    credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
    // A 401 answer, a result without a name, and a 429 answer; each must empty the list.
    for (const FakeResponse& answer : {FakeResponse::json(R"({"error": "The key is invalid"})", 401),
                                       FakeResponse::json(R"({"results": [{"id": 1}]})"),
                                       FakeResponse::json(R"({"results": []})", 429)}) {
        earlierResults();
        server.route("/api/games", answer);
        search("zelda", true);
        EXPECT_TRUE(facade.searchResults().isEmpty()) << answer.body.toStdString();
        EXPECT_FALSE(facade.isLoading());
    }
    // The 429 answer leaves RAWG's rate-limit warning on the monitor.
    EXPECT_EQ(monitor.rateLimitWarning(), APIMonitor::rateLimitText(ServiceHost::RAWG));
}

// With neither IGDB credentials nor a RAWG key, no request is sent, and unlike a failed search,
// the earlier results are kept.
TEST_F(GameSearchTest, WithoutAnyCredentialTheResultsStayAsTheyWere)
{
    withoutIGDB();
    earlierResults();
    search("zelda");
    EXPECT_EQ(resultIds(), QList<qint64>{7});
    EXPECT_FALSE(facade.isLoading());
    EXPECT_TRUE(server.requests().isEmpty());
}

// An empty query sends nothing, does not toggle isLoading and keeps the results. A lone space is
// not trimmed and is searched as it is.
TEST_F(GameSearchTest, EmptyQueryDoesNothingButSpacesAreSearched)
{
    QSignalSpy loading(&facade, &NetworkManager::isLoadingChanged);
    earlierResults();
    search("");
    EXPECT_EQ(loading.count(), 0);
    EXPECT_EQ(resultIds(), QList<qint64>{7});
    EXPECT_TRUE(server.requests().isEmpty());

    server.route("/v4/games", FakeResponse::json("[]"));
    search(" ");
    EXPECT_EQ(igdbQueries(), QStringList{"search \" \"" + IGDBSearchFields});
}

TEST_F(GameSearchTest, IGDBGamesBecomeSearchHits)
{
    // The last id is the lowest qint64, which has no negation in qint64.
    server.route("/v4/games", FakeResponse::json(R"([
        {"id": 1942},
        {"id": 2, "name": "Cover only", "cover": {"id": 1, "url": "//images.igdb.com/t_thumb/c.jpg"}, "artworks": [],
         "platforms": [], "aggregated_rating": 89.5, "first_release_date": 1552003200},
        {"id": 3, "name": "Artwork first", "cover": {"id": 1, "url": "https://i/c.jpg"},
         "artworks": [{"id": 2, "url": "//images.igdb.com/t_thumb/a.jpg"}],
         "platforms": [{"name": "PC"}, {"name": "Switch"}], "genres": [{"name": "RPG"}]},
        {"id": 4, "name": "Local cover", "cover": {"id": 1, "url": "file:///home/me/t_thumb/c.jpg"}},
        {"id": 5, "name": "Relative cover", "cover": {"id": 1, "url": "/t_thumb/c.jpg"}},
        {"id": -9223372036854775808, "name": "An id without a negation"}])"));
    search("anything");

    const QList<RAWGGameItem>& hits = facade.searchResults();
    // Five of the six games remain, because the one whose id cannot be negated is dropped.
    ASSERT_EQ(hits.size(), 5) << "a game whose id cannot travel negated is left out";

    EXPECT_EQ(hits[0].id, -1942);
    // A game without a name is listed as "Unknown", with every optional field absent.
    EXPECT_EQ(hits[0].name, "Unknown");
    EXPECT_FALSE(hits[0].backgroundImage || hits[0].metacritic || hits[0].platforms || hits[0].genres
                 || hits[0].released || hits[0].playtime);

    // A "//" cover address gets an https: scheme, and t_thumb is replaced by t_cover_big.
    EXPECT_EQ(hits[1].backgroundImage, "https://images.igdb.com/t_cover_big/c.jpg");
    // The 89.5 rating is rounded to 90.
    EXPECT_EQ(hits[1].metacritic, 90);
    ASSERT_TRUE(hits[1].platforms);
    // An empty platforms list stays present, while missing genres stay absent.
    EXPECT_TRUE(hits[1].platforms->isEmpty());
    EXPECT_FALSE(hits[1].genres);
    EXPECT_EQ(hits[1].released, QDateTime::fromSecsSinceEpoch(1552003200).toString("yyyy-MM-dd"));

    // The artwork is chosen over the cover.
    EXPECT_EQ(hits[2].backgroundImage, "https://images.igdb.com/t_cover_big/a.jpg");
    EXPECT_EQ(hits[2].platformNames(), "PC, Switch");
    EXPECT_EQ(hits[2].genreNames(), "RPG");

    // Neither a file address nor a relative path becomes a picture.
    EXPECT_FALSE(hits[3].backgroundImage) << "a service never points at local files";
    EXPECT_FALSE(hits[4].backgroundImage);
}

TEST_F(GameSearchTest, RAWGHitsKeepOnlyWebPictures)
{
    credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
    server.route("/api/games", FakeResponse::json(RawgHits));
    search("gta", true);
    ASSERT_EQ(facade.searchResults().size(), 2);
    EXPECT_EQ(facade.searchResults()[0].backgroundImage, "https://media.rawg.io/gta.jpg");
    EXPECT_EQ(facade.searchResults()[0].metacritic, 92);
    EXPECT_FALSE(facade.searchResults()[1].backgroundImage);
}

TEST_F(GameSearchTest, DroppedFacadeLetsItsSearchFinish)
{
    // The answer trickles out slowly, so the search is still running when its NetworkManager is
    // destroyed.
    server.route("/v4/games", FakeResponse::trickle(R"([{"id": 74, "name": "Halo"}])", std::chrono::milliseconds(2)));
    auto owned = std::make_unique<NetworkManager>(environment);
    QCoro::Task<> running = owned->search("Halo", false);
    // The task is awaited after its owner is gone; the test expects it to finish and its one IGDB
    // request to have been sent.
    owned.reset();
    await(std::move(running));
    EXPECT_EQ(server.requests("/v4/games").size(), 1);
}


// Declared ahead because each case's arrange step takes the fixture, which in turn needs the case
// type for WithParamInterface.
class EmptySearchTest;

struct EmptySearchCase
{
    const char* name;
    // Prepares the fixture before the search runs.
    std::function<void(EmptySearchTest&)> arrange;
    // The cause of an empty search the case expects; nullopt means no problem.
    std::optional<LookupProblem> problem;
    // Whether the case expects the search to have reached IGDB.
    bool reachedService;
};

void PrintTo(const EmptySearchCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

// The using declarations make the protected helpers public, so the lambdas in the case table can
// call them.
class EmptySearchTest : public LookupTest, public ::testing::WithParamInterface<EmptySearchCase>
{
public:
    using LookupTest::goOffline;
    using LookupTest::withoutIGDB;

    void igdbAnswers(int status, const char* body = "[]") { server.route("/v4/games", FakeResponse::json(body, status)); }
};

// Why a search found nothing, as the add-game sheet tells it.
TEST_P(EmptySearchTest, KnowsWhy)
{
    // The case is arranged first, and then a new NetworkManager is built on the same environment.
    GetParam().arrange(*this);
    NetworkManager net(environment);
    await(net.search(QStringLiteral("Halo"), false));
    EXPECT_EQ(net.lastSearchProblem(), GetParam().problem);
    EXPECT_EQ(net.lastSearchReachedService(), GetParam().reachedService);
}

// A 200 answer gives no problem, whether it is empty or has a hit. 401 and 429 answers did reach
// the service, while a missing key or no network did not.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, EmptySearchTest,
    ::testing::Values(
        EmptySearchCase{"no key", [](EmptySearchTest& t) { t.withoutIGDB(); }, LookupProblem::NoKey, false},
        EmptySearchCase{"no network", [](EmptySearchTest& t) { t.goOffline(); }, LookupProblem::Unreachable, false},
        EmptySearchCase{"key rejected", [](EmptySearchTest& t) { t.igdbAnswers(401); }, LookupProblem::KeyRejected, true},
        EmptySearchCase{"rate limit", [](EmptySearchTest& t) { t.igdbAnswers(429); }, LookupProblem::RateLimited, true},
        EmptySearchCase{"nothing found", [](EmptySearchTest& t) { t.igdbAnswers(200); }, std::nullopt, true},
        EmptySearchCase{"found", [](EmptySearchTest& t) { t.igdbAnswers(200, R"([{"id": 74, "name": "Halo"}])"); },
                        std::nullopt, true}));

} // namespace

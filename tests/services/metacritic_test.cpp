/*
 * Tests the Metacritic score lookup: turning a title into page slugs, finding the score in page
 * text, and the client's requests, caching and refusals. A title is normalised by
 * APICache::metacriticKey and slugs are built from that key. Each slug's page is fetched in order
 * until one yields a score, and only found scores are cached.
 */
#include "lookup_test_support.h"

#include "services/api_cache.h"
#include "services/metacritic_client.h"

#include <gtest/gtest.h>

namespace {

TEST(MetacriticSlugs, TwoCandidatesWithoutDuplicates)
{
    // Accents are folded, straight and curly apostrophes are dropped and other punctuation is
    // removed. Where the forms differ, a second candidate changes how a run of separators becomes
    // hyphens: Ratchet & Clank tries ratchet-clank first and Mario  Kart 8 tries mario--kart-8
    // first. Identical forms are listed once, other scripts are kept, and a title with nothing
    // left gives no slug.
    const QList<std::pair<const char*, QStringList>> cases{
        {"The Legend of Zelda: Breath of the Wild", {"the-legend-of-zelda-breath-of-the-wild"}},
        {"Ratchet & Clank", {"ratchet-clank", "ratchet--clank"}},
        {"Star Wars - Episode I: Racer", {"star-wars-episode-i-racer", "star-wars---episode-i-racer"}},
        {"Marvel's Spider-Man", {"marvels-spider-man"}},
        {"Marvel\u2019s Spider-Man", {"marvels-spider-man"}},
        {"Dr. Mario", {"dr-mario"}},
        {"Mario  Kart 8", {"mario--kart-8", "mario-kart-8"}},
        {"Pokémon Snap", {"pokemon-snap"}},
        {"Halo 3: ODST!?", {"halo-3-odst"}},
        {"Ōkami 大神", {"okami-大神"}},
        {"Déjà Vu (1985)", {"deja-vu-1985"}},
        {"...", {}},
        {"   ", {}},
        {"?!", {}},
    };
    for (const auto& [title, slugs] : cases)
        EXPECT_EQ(metacriticSlugs(APICache::metacriticKey(QString::fromUtf8(title))), slugs) << title;
}

TEST(MetacriticPage, OnlyTheScoreDigitsAreRead)
{
    // criticScoreSummary's score wins even when ratingValue comes first. If a nested object
    // precedes score inside it, ratingValue is used instead. ratingValue may be quoted or bare
    // digits. Null, non-digit and overflowing values give nothing, while a score of 0 counts.
    const QList<std::pair<const char*, std::optional<qint64>>> cases{
        {R"({"criticScoreSummary":{"url":"/x/","max":100,"score":97},"ratingValue":"12"})", 97},
        {R"("ratingValue":"12" ... "criticScoreSummary":{"score":88})", 88},
        {R"({"ratingValue": "85"})", 85},
        {R"({"ratingValue":  91, "bestRating": 100})", 91},
        {R"({"criticScoreSummary":{"nested":{"a":1},"score":70}, "ratingValue": 65})", 65},
        {R"({"criticScoreSummary":{"score":null}})", std::nullopt},
        {R"({"ratingValue":"tbd"})", std::nullopt},
        {R"({"criticScoreSummary":{"score":99999999999999999999}})", std::nullopt},
        {R"(<a href="https://elsewhere/">score 90</a>)", std::nullopt},
        {R"({"criticScoreSummary":{"score":0}})", 0},
    };
    for (const auto& [page, score] : cases)
        EXPECT_EQ(metacriticScoreInPage(QString::fromUtf8(page)), score) << page;
}

class MetacriticTest : public LookupTest
{
protected:
    std::optional<qint64> score(const QString& title) { return await(facade.fetchMetacriticScore(title)); }

    // The score sits inside a script block in HTML, as on a real page.
    static FakeResponse page(int score)
    {
        return FakeResponse::text(R"(<html><script>window.__DATA__={"criticScoreSummary":{"score":)" + QByteArray::number(score)
                                  + "}}</script></html>");
    }
};

TEST_F(MetacriticTest, PageIsRequestedLikeABrowser)
{
    // The page is fetched with GET and browser-style User-Agent, Accept and Accept-Language
    // headers.
    server.route("/game/the-legend-of-zelda-breath-of-the-wild/", page(97));
    EXPECT_EQ(score("The Legend of Zelda: Breath of the Wild"), 97);

    ASSERT_EQ(server.requests().size(), 1);
    const RecordedRequest& request = server.requests().first();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.header("User-Agent"), "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 "
                                            "(KHTML, like Gecko) Version/17.4 Safari/605.1.15");
    EXPECT_EQ(request.header("Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(request.header("Accept-Language"), "en-US,en;q=0.9");
}

// Case, a trailing space, an apostrophe and a period all normalise away, so the four titles share
// the key pokemon snap and one request. A score of 0 is cached too.
TEST_F(MetacriticTest, FoundScoresAreKeptUnderTheNormalisedTitle)
{
    server.route("/game/pokemon-snap/", page(0));
    EXPECT_EQ(score("Pokémon Snap"), 0);
    EXPECT_EQ(score("pokemon snap"), 0);
    EXPECT_EQ(score("POKEMON SNAP "), 0);
    EXPECT_EQ(score("Poke'mon. Snap"), 0);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(cache.metacriticCache.lookup("pokemon snap"), 0);
}

// The first slug has no route, so the second is tried after it: two requests, in slug order.
TEST_F(MetacriticTest, SecondCandidateIsTriedAfterAMiss)
{
    server.route("/game/ratchet--clank/", page(88));
    EXPECT_EQ(score("Ratchet & Clank"), 88);
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests().first().path, "/game/ratchet-clank/");
}

// Both slugs miss and nothing is cached, so repeating the lookup sends both requests again.
TEST_F(MetacriticTest, MissesAreNotKept)
{
    EXPECT_FALSE(score("Star Wars - Episode I: Racer"));
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_FALSE(score("Star Wars - Episode I: Racer"));
    EXPECT_EQ(server.requests().size(), 4);

    EXPECT_FALSE(score("..."));
    EXPECT_EQ(server.requests().size(), 4) << "a title without slug asks nothing";
}

TEST_F(MetacriticTest, UnusablePagesGiveNoScore)
{
    struct Case
    {
        const char* name;
        FakeResponse answer;
    };
    // The prefix pushes the body past MaxPageBytes by its own length.
    QByteArray oversized = "{\"ratingValue\": 90}" + QByteArray(MetacriticClient::MaxPageBytes, ' ');
    FakeResponse redirect = FakeResponse::text("", 301);
    redirect.headers.append(std::pair<QByteArray, QByteArray>("Location", "/game/elsewhere/"));
    // Every body holds a usable ratingValue, so only the rule under test can stop the score. The
    // redirect points at a routed page that must never be requested.
    const QList<Case> cases{
        {"refused", FakeResponse::text(R"({"ratingValue": 90})", 403)},
        {"server error", FakeResponse::text(R"({"ratingValue": 90})", 500)},
        {"not UTF-8", FakeResponse::text("{\"ratingValue\": 90} \xff\xfe")},
        {"no score", FakeResponse::text("<html>Page not found</html>")},
        {"too large", FakeResponse::text(oversized)},
        {"redirect", redirect},
    };
    server.route("/game/elsewhere/", page(50));
    for (const Case& c : cases) {
        server.route("/game/halo/", c.answer);
        EXPECT_FALSE(score("Halo")) << c.name;
    }
    EXPECT_TRUE(server.requests("/game/elsewhere/").isEmpty()) << "no link in an answer is followed";
    // After these answers the monitor shows Metacritic's blocking warning.
    EXPECT_EQ(monitor.rateLimitWarning(), APIMonitor::blockingText(ServiceHost::Metacritic));
}

} // namespace

/*
 * Tests for the HowLongToBeat lookup. They cover the JSON search body built from a title, how the
 * best hit is chosen from a list, and fetchHowLongToBeat itself. That fetch posts the search with
 * browser-like headers, turns comp_main seconds into hours, and caches found hours under the
 * trimmed, lower-cased title. Answers that are refused, malformed, oversized or without a usable
 * time give nothing and are not cached.
 */
#include "lookup_test_support.h"

#include "services/how_long_to_beat_client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

TEST(HowLongToBeatBody, SearchRequestBody)
{
    // The title is split on single spaces without trimming, so "  Portal 2 " gives the terms "",
    // "", "Portal", "2" and "".
    const QJsonDocument body = QJsonDocument::fromJson(howLongToBeatSearchBody("  Portal 2 "));
    const QJsonDocument expected = QJsonDocument::fromJson(R"({
        "searchType": "games",
        "searchTerms": ["", "", "Portal", "2", ""],
        "searchPage": 1,
        "size": 20,
        "searchOptions": {
            "games": {"userId": 0, "platform": "", "sortCategory": "popular", "rangeCategory": "main",
                      "rangeTime": {"min": 0, "max": 0},
                      "gameplay": {"perspective": "", "flow": "", "genre": ""}, "modifier": ""},
            "users": {"sortCategory": "postcount"},
            "filter": "", "sort": 0, "randomizer": 0}})");
    // Guards against a typo in the expected JSON, which would otherwise compare as a null
    // document.
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(body, expected);
}

TEST(HowLongToBeatBody, TitleTextCannotBreakOutOfItsStrings)
{
    // Quotes, a brace, a backslash and a non-ASCII letter must all end up inside search terms,
    // with the size still 20.
    const QString title = QString::fromUtf8(R"(Say "Hi"}, "size": 1 \ Pokémon)");
    const QJsonObject body = QJsonDocument::fromJson(howLongToBeatSearchBody(title)).object();
    EXPECT_EQ(body.value("searchTerms").toArray().toVariantList(), QVariant(title.split(' ')).toList());
    EXPECT_EQ(body.value("size").toInt(), 20);
}

TEST(HowLongToBeatBestHit, PreferenceOrder)
{
    struct Case
    {
        const char* name;
        QList<HLTBGame> hits;
        std::optional<qint64> picked;
    };
    // Exact names match case-insensitively and need a time above zero, and the first such hit wins
    // ("PORTAL 2" with 200, not 300). After exact names come names containing the title, then any
    // hit with a time; otherwise there is none.
    const QList<Case> cases{
        {"exact name first", {{"Portal 2 DLC", 100}, {"PORTAL 2", 200}, {"portal 2", 300}}, 200},
        {"exact name without time passed over", {{"Portal 2", 0}, {"Portal 2: Peer Review", 400}, {"Portal 2", -5}}, 400},
        {"containing name", {{"Other", 50}, {"The Portal 2 Collection", 60}}, 60},
        {"any timed hit", {{"Other", 0}, {"Unrelated", 70}, {"Later", 80}}, 70},
        {"no timed hit", {{"Portal 2", 0}}, std::nullopt},
        {"no hits", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<HLTBGame> best = bestHowLongToBeatHit(c.hits, "portal 2");
        // Hits are compared by their comp_main value.
        EXPECT_EQ(best ? std::optional<qint64>(best->comp_main) : std::nullopt, c.picked) << c.name;
    }
}

class HowLongToBeatTest : public LookupTest
{
protected:
    std::optional<double> hours(const QString& title) { return await(facade.fetchHowLongToBeat(title)); }
};

TEST_F(HowLongToBeatTest, SearchIsPostedLikeTheSite)
{
    server.route("/api/search", FakeResponse::json(R"({"color": "blue", "data": [{"game_name": "Portal 2", "comp_main": 45000, "id": 7}]})"));
    // 45000 seconds divided by 3600 is 12.5 hours; the unknown fields in the answer are ignored.
    EXPECT_EQ(hours("Portal 2"), 12.5);

    ASSERT_EQ(server.requests().size(), 1);
    const RecordedRequest& request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    // The origin is the service's base address, and the referer is that address plus "/".
    EXPECT_EQ(request.header("origin"), server.baseUrl().toUtf8());
    EXPECT_EQ(request.header("referer"), server.baseUrl().toUtf8() + "/");
    EXPECT_EQ(request.header("content-type"), "application/json");
    EXPECT_EQ(request.header("user-agent"), "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15");
    EXPECT_EQ(request.body, howLongToBeatSearchBody("Portal 2"));
}

TEST_F(HowLongToBeatTest, FoundHoursAreKeptUnderTheTrimmedLowerCaseTitle)
{
    server.route("/api/search", FakeResponse::json(R"({"data": [{"game_name": "Celeste", "comp_main": 5400}]})"));
    // 5400 seconds is 1.5 hours. Both spellings map to the key "celeste", so the second call is
    // served from the cache.
    EXPECT_EQ(hours("Celeste "), 1.5);
    EXPECT_EQ(hours("\tCELESTE"), 1.5);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(cache.hltbCache.lookup("celeste"), 1.5);
}

TEST_F(HowLongToBeatTest, NothingFoundIsNotKept)
{
    struct Case
    {
        const char* name;
        FakeResponse answer;
    };
    // A single hit without a time, or with a null or fractional time, spoils the whole answer even
    // though Celeste has 5400. An answer padded past MaxAnswerBytes is rejected.
    const QList<Case> cases{
        {"no hits", FakeResponse::json(R"({"data": []})")},
        {"only zero times", FakeResponse::json(R"({"data": [{"game_name": "Celeste", "comp_main": 0}]})")},
        {"one hit without time", FakeResponse::json(R"({"data": [{"game_name": "Celeste", "comp_main": 5400}, {"game_name": "X"}]})")},
        {"null time", FakeResponse::json(R"({"data": [{"game_name": "Celeste", "comp_main": null}]})")},
        {"fractional time", FakeResponse::json(R"({"data": [{"game_name": "Celeste", "comp_main": 5400.5}]})")},
        {"no data", FakeResponse::json(R"({"error": "search key expired"})")},
        {"refused", FakeResponse::json(R"({"data": [{"game_name": "Celeste", "comp_main": 5400}]})", 429)},
        {"too large", FakeResponse::json(R"({"data": [{"game_name": "Celeste", "comp_main": 5400}]})"
                                         + QByteArray(HowLongToBeatClient::MaxAnswerBytes, ' '))},
    };
    for (const Case& c : cases) {
        server.route("/api/search", c.answer);
        EXPECT_FALSE(hours("Celeste")) << c.name;
    }
    // Since no miss is cached, every call sends a new request.
    EXPECT_EQ(server.requests().size(), cases.size()) << "every miss asks again";
    EXPECT_EQ(monitor.rateLimitWarning(), APIMonitor::rateLimitText(ServiceHost::HowLongToBeat));
}

} // namespace

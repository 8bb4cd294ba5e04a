/*
 * Tests the decoding of IGDB game lists and Twitch token answers, and the conversions applied to
 * decoded values. A game list decodes only if every game has an id and every field present has its
 * expected type, so one bad game fails the whole answer. A few nested parts, such as company names
 * and age rating categories, may be missing. The conversions cover image addresses, rating
 * rounding, id negation, escaping of search text and release date text in the local time zone, set
 * per block by LocalTimeZone.
 */
#include "services/igdb_conversions.h"
#include "services/igdb_records.h"

#include "decode_case.h"
#include "support/local_time_zone.h"

#include <gtest/gtest.h>

#include <limits>
#include <time.h>

namespace {

class IGDBGamesDecoding : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(IGDBGamesDecoding, AcceptsOnlyWellFormedAnswers)
{
    // The body doubles as the failure message, so a failing row shows its JSON.
    EXPECT_EQ(decodeIGDBGames(GetParam().body).has_value(), GetParam().decodes) << GetParam().body;
}

// A null or missing required value fails the answer: a game id, a cover or artwork url, a name in
// a platform, mode or franchise, or a screenshot's image_id. A wrong type fails it too. A number
// beyond double range fails it only where an id needs that value. A broken literal such as 01
// fails it even beside such a number.
INSTANTIATE_TEST_SUITE_P(
    Answers, IGDBGamesDecoding,
    ::testing::Values(
        DecodeCase{"EmptyList", "[]", true},
        DecodeCase{"OnlyId", R"([{"id": 1942}])", true},
        DecodeCase{"ErrorObject", R"({"title": "Authorization Failure"})", false},
        DecodeCase{"IdMissingLosesOthers", R"([{"id": 1, "name": "A"}, {"name": "B"}])", false},
        DecodeCase{"IdNull", R"([{"id": null}])", false},
        DecodeCase{"CoverWithoutUrl", R"([{"id": 1, "cover": {"id": 5}}])", false},
        DecodeCase{"CoverUrlNull", R"([{"id": 1, "cover": {"id": 5, "url": null}}])", false},
        DecodeCase{"CoverAsNumber", R"([{"id": 1, "cover": 5}])", false},
        DecodeCase{"PlatformNameNull", R"([{"id": 1, "platforms": [{"name": null}]}])", false},
        DecodeCase{"GameModeWithoutName", R"([{"id": 1, "game_modes": [{"id": 2}]}])", false},
        DecodeCase{"FranchiseNameNumber", R"([{"id": 1, "franchises": [{"name": 7}]}])", false},
        DecodeCase{"ScreenshotWithoutImageId", R"([{"id": 1, "screenshots": [{"id": 9}]}])", false},
        DecodeCase{"RatingAsText", R"([{"id": 1, "aggregated_rating": "85"}])", false},
        DecodeCase{"DeveloperFlagAsNumber", R"([{"id": 1, "involved_companies": [{"developer": 1}]}])", false},
        DecodeCase{"CompanyNameNull", R"([{"id": 1, "involved_companies": [{"company": {"name": null}}]}])", true},
        DecodeCase{"InvolvedWithoutCompany", R"([{"id": 1, "involved_companies": [{"developer": true}]}])", true},
        DecodeCase{"AgeRatingWithoutCategory", R"([{"id": 1, "age_ratings": [{"id": 3}]}])", true},
        DecodeCase{"CategoryWithoutRating", R"([{"id": 1, "age_ratings": [{"rating_category": {}}]}])", true},
        DecodeCase{"IdBeyondEveryRange", R"([{"id": 1e400}, {"id": 2}])", false},
        DecodeCase{"NumberBeyondRangeInAList", R"([{"id": 1, "artworks": [{"id": 1e400, "url": "a"}]}])", false},
        DecodeCase{"BrokenNumberBesideOneBeyondRange", R"([{"id": 1, "first_release_date": 1e400, "x": 01}])", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A number no double can hold costs only the optional field that holds it: the other
// fields and the other games of the answer decode as ever, and texts are left alone.
TEST(IGDBRecords, ANumberBeyondEveryRangeLosesOnlyItsField)
{
    // 1e400 and -1E+400 overflow a double and 1e-400 is too small for one, so each loses only its
    // field. The same characters inside strings stay plain text, and the escaped quote and
    // backslash in the summary decode as usual.
    const auto games = decodeIGDBGames(R"([
        {"id": 1, "name": "Far Future", "first_release_date": 1e400, "aggregated_rating": -1E+400,
         "summary": "a \"1e400\" in text, \\", "cover": {"id": 5, "url": "//c/1e400.jpg"}},
        {"id": 2, "name": "Tiny", "first_release_date": 1e-400, "aggregated_rating": 88.5},
        {"id": 3, "name": "Plain", "first_release_date": 1488499200}])");
    ASSERT_TRUE(games);
    ASSERT_EQ(games->size(), 3);
    const IGDBGame& far = games->at(0);
    EXPECT_EQ(far.name, "Far Future");
    EXPECT_FALSE(far.first_release_date);
    EXPECT_FALSE(far.aggregated_rating);
    EXPECT_EQ(far.summary, "a \"1e400\" in text, \\");
    EXPECT_EQ(far.cover->url, "//c/1e400.jpg");
    // A number too close to zero to be held is dropped the same way as one too large.
    EXPECT_FALSE(games->at(1).first_release_date);
    EXPECT_EQ(games->at(1).aggregated_rating, 88.5);
    EXPECT_EQ(games->at(2).first_release_date, 1488499200.0);
}

TEST(IGDBRecords, GameDecodesEveryField)
{
    // The list of bare numbers under websites does not stop decoding. A company object without a
    // name and an involvement without a developer flag are both accepted.
    const auto games = decodeIGDBGames(R"([{
        "id": 7346, "name": "The Legend of Zelda: Breath of the Wild",
        "cover": {"id": 1, "url": "//images.igdb.com/igdb/image/upload/t_thumb/co3p2d.jpg"},
        "artworks": [{"id": 2, "url": "//a/t_thumb/ar1.jpg"}, {"id": 3, "url": "https://b/ar2.jpg"}],
        "platforms": [{"id": 130, "name": "Nintendo Switch"}], "genres": [],
        "first_release_date": 1488499200, "summary": "Step into a world.", "aggregated_rating": 97.5,
        "screenshots": [{"id": 8, "image_id": "sc1"}],
        "involved_companies": [{"company": {"name": "Nintendo EPD"}, "developer": true, "publisher": false},
                               {"company": {}, "publisher": true}],
        "age_ratings": [{"rating_category": {"rating": "E10"}}],
        "game_modes": [{"name": "Single player"}], "franchises": [{"name": "The Legend of Zelda"}],
        "websites": [1, 2]}])");
    ASSERT_TRUE(games);
    ASSERT_EQ(games->size(), 1);
    const IGDBGame& game = games->first();
    EXPECT_EQ(game.id, 7346);
    EXPECT_EQ(game.name, "The Legend of Zelda: Breath of the Wild");
    ASSERT_TRUE(game.cover);
    EXPECT_EQ(game.cover->url, "//images.igdb.com/igdb/image/upload/t_thumb/co3p2d.jpg");
    ASSERT_TRUE(game.artworks);
    EXPECT_EQ(game.artworks->size(), 2);
    ASSERT_TRUE(game.genres);
    EXPECT_TRUE(game.genres->isEmpty());
    EXPECT_EQ(game.first_release_date, 1488499200.0); // a JSON integer reads as a double
    EXPECT_EQ(game.aggregated_rating, 97.5);
    EXPECT_EQ(game.screenshots->first().image_id, "sc1");
    ASSERT_EQ(game.involved_companies->size(), 2);
    EXPECT_EQ(game.involved_companies->at(0).developer, true);
    EXPECT_FALSE(game.involved_companies->at(1).company->name);
    // A missing developer flag reads as false.
    EXPECT_FALSE(game.involved_companies->at(1).developer);
    EXPECT_EQ(game.age_ratings->first().rating_category->rating, "E10");
    EXPECT_EQ(game.game_modes->first().name, "Single player");
    EXPECT_EQ(game.franchises->first().name, "The Legend of Zelda");

    // Absent fields stay empty optionals, while an empty list is present but empty, so callers can
    // tell missing from empty.
    const auto bare = decodeIGDBGames(R"([{"id": 1942, "platforms": []}])");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->first().name);
    EXPECT_FALSE(bare->first().cover);
    EXPECT_FALSE(bare->first().aggregated_rating);
    ASSERT_TRUE(bare->first().platforms);
    EXPECT_TRUE(bare->first().platforms->isEmpty());
}

TEST(IGDBRecords, TwitchTokenAnswer)
{
    // A token answer needs a string access_token and a whole-number expires_in. A fractional
    // lifetime, a missing field or an error object gives no token.
    const auto token = decodeTwitchTokenResponse(R"({"access_token": "abc", "expires_in": 5184000, "token_type": "bearer"})");
    ASSERT_TRUE(token);
    EXPECT_EQ(token->access_token, "abc");
    EXPECT_EQ(token->expires_in, 5184000);

    EXPECT_FALSE(decodeTwitchTokenResponse(R"({"access_token": "abc"})"));
    EXPECT_FALSE(decodeTwitchTokenResponse(R"({"access_token": "abc", "expires_in": 10.5})"));
    EXPECT_FALSE(decodeTwitchTokenResponse(R"({"expires_in": 100})"));
    EXPECT_FALSE(decodeTwitchTokenResponse(R"({"status": 400, "message": "invalid client secret"})"));
}

TEST(IGDBConversions, ImageAddresses)
{
    // A leading // gains https and every t_thumb becomes t_cover_big, even in the file name. An
    // http scheme, other size names and an upper-case T_THUMB are left as they are.
    EXPECT_EQ(normalizedIGDBImageURL("//images.igdb.com/igdb/image/upload/t_thumb/co1.jpg"),
              "https://images.igdb.com/igdb/image/upload/t_cover_big/co1.jpg");
    EXPECT_EQ(normalizedIGDBImageURL("//x/t_thumb/t_thumb.jpg"), "https://x/t_cover_big/t_cover_big.jpg");
    EXPECT_EQ(normalizedIGDBImageURL("http://x/t_thumb/a.jpg"), "http://x/t_cover_big/a.jpg");
    EXPECT_EQ(normalizedIGDBImageURL("//x/t_720p/a.jpg"), "https://x/t_720p/a.jpg");
    EXPECT_EQ(normalizedIGDBImageURL("/x/T_THUMB/a.jpg"), "/x/T_THUMB/a.jpg");
}

TEST(IGDBConversions, RatingsRoundHalvesAwayFromZero)
{
    // Halves round away from zero, so 84.5 gives 85 and -2.5 gives -3. 9.3e18 is above the largest
    // qint64, so it gives nothing, like infinity and NaN.
    const std::pair<double, std::optional<qint64>> cases[] = {
        {84.5, 85}, {84.49, 84}, {72.5, 73}, {0.4, 0}, {89.5, 90}, {100.0, 100}, {-2.5, -3},
        {1e300, std::nullopt}, {-1e300, std::nullopt}, {9.3e18, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt}, {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& [rating, expected] : cases)
        EXPECT_EQ(roundedIGDBRating(rating), expected) << rating;
}

TEST(IGDBConversions, NegatingIds)
{
    EXPECT_EQ(negatedID(1234), -1234);
    EXPECT_EQ(negatedID(-1020), 1020);
    EXPECT_EQ(negatedID(0), 0);
    EXPECT_EQ(negatedID(std::numeric_limits<qint64>::max()), -std::numeric_limits<qint64>::max());
    // The smallest qint64 has no positive counterpart, so negating it gives nothing.
    EXPECT_FALSE(negatedID(std::numeric_limits<qint64>::min()));
}

TEST(IGDBConversions, SearchTextCannotLeaveItsQuotes)
{
    // Double quotes are removed and each backslash is doubled. A trailing backslash therefore
    // cannot escape the closing quote, and text like ; fields *; stays inside the search string.
    EXPECT_EQ(igdbSearchText(R"(The "Best" Game)"), "The Best Game");
    EXPECT_EQ(igdbSearchText(R"("""")"), "");
    EXPECT_EQ(igdbSearchText(R"(Ends in \)"), R"(Ends in \\)");
    EXPECT_EQ(igdbSearchText(R"(a\"; fields *; limit 500;)"), R"(a\\; fields *; limit 500;)");
    EXPECT_EQ(igdbSearchText("  spaces; kept "), "  spaces; kept ");
}


// 1488499200 is midnight UTC on 2017-03-03. Los Angeles is behind UTC, so that instant and 0 fall
// on the previous day there, while Tokyo, ahead of UTC, stays on the same date.
TEST(IGDBConversions, ReleaseDateIsTheDayInTheUsersTimeZone)
{
    {
        LocalTimeZone zone("UTC");
        EXPECT_EQ(igdbReleaseDateText(0), "1970-01-01");
        EXPECT_EQ(igdbReleaseDateText(1488499200), "2017-03-03");
    }
    {
        LocalTimeZone zone("Asia/Tokyo");
        EXPECT_EQ(igdbReleaseDateText(0), "1970-01-01");
    }
    {
        LocalTimeZone zone("America/Los_Angeles");
        EXPECT_EQ(igdbReleaseDateText(0), "1969-12-31");
        EXPECT_EQ(igdbReleaseDateText(1488499200), "2017-03-02");
    }
    // Values no date can hold, including NaN, give no text.
    EXPECT_FALSE(igdbReleaseDateText(1e300));
    EXPECT_FALSE(igdbReleaseDateText(std::numeric_limits<double>::quiet_NaN()));
}

TEST(IGDBConversions, ReleaseDatesOutsideTheYears1To9999AreAbsent)
{
    // -62135596800 is the first second of 0001-01-01 and 253402300799 the last second of
    // 9999-12-31 in UTC, so one second beyond either bound gives nothing.
    const std::pair<double, std::optional<QString>> utcCases[] = {
        {-62135596800, "0001-01-01"}, {-62135596801, std::nullopt}, {-1e15, std::nullopt},
        {253402300799, "9999-12-31"}, {253402300800, std::nullopt}, {1e15, std::nullopt},
    };
    {
        LocalTimeZone zone("UTC");
        for (const auto& [seconds, text] : utcCases)
            EXPECT_EQ(igdbReleaseDateText(seconds), text) << qint64(seconds);
    }
    // The day in the user's time zone decides, not the day in UTC.
    LocalTimeZone zone("America/Los_Angeles");
    // An hour after the lower bound in UTC is still year 0 in Los Angeles, so it is absent. An
    // hour into year 10000 in UTC is still 9999-12-31 there.
    EXPECT_FALSE(igdbReleaseDateText(-62135596800 + 3600));
    EXPECT_EQ(igdbReleaseDateText(253402300800 + 3600), "9999-12-31");
}

} // namespace

/*
 * Tests for the decoders that turn RAWG JSON into records: search results, game details and
 * screenshot lists. The tests also cover the helpers that join names, and the release-date parser.
 * A decoder gives an absent result for any body whose shape or types don't match, and a single bad
 * element fails the whole answer. Optional fields that are null or missing come out absent. An
 * empty array comes out as a present, empty list. Release dates are accepted only as a valid date
 * in year-month-day form.
 */
#include "services/network_manager.h"
#include "services/service_records.h"

#include "decode_case.h"

#include <gtest/gtest.h>

namespace {

// Each DecodeCase supplies a name, a body and whether that body should decode.
class SearchResultDecoding : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(SearchResultDecoding, AcceptsOnlyWellFormedAnswers)
{
    // Only success or failure is checked here, and the body is printed when a case fails.
    EXPECT_EQ(decodeRAWGSearchResult(GetParam().body).has_value(), GetParam().decodes) << GetParam().body;
}

// The cases show the rules. A results array is required, but it may be empty. Unknown keys are
// ignored. A metacritic score must be a whole JSON number. An id of 9223372036854775808, one past
// the largest signed 64-bit value, is rejected. A name must be present and not null. Platforms
// must be an array, and each platform and genre needs a name. The lambda names each instance after
// its case.
INSTANTIATE_TEST_SUITE_P(
    Answers, SearchResultDecoding,
    ::testing::Values(
        DecodeCase{"EmptyResults", R"({"results": []})", true},
        DecodeCase{"UnknownKeysIgnored", R"({"count": 1, "results": [{"id": 1, "name": "A", "slug": "a"}]})", true},
        DecodeCase{"EmptyObject", R"({})", false},
        DecodeCase{"ErrorBody", R"({"error": "The key is invalid"})", false},
        DecodeCase{"NotJson", "<html>Too many requests</html>", false},
        DecodeCase{"TopLevelArray", R"([{"id": 1, "name": "A"}])", false},
        DecodeCase{"ResultsNull", R"({"results": null})", false},
        DecodeCase{"ScoreAsText", R"({"results": [{"id": 1, "name": "A", "metacritic": "85"}]})", false},
        DecodeCase{"ScoreNotWhole", R"({"results": [{"id": 1, "name": "A", "metacritic": 85.5}]})", false},
        DecodeCase{"IdBeyond64Bits", R"({"results": [{"id": 9223372036854775808, "name": "A"}]})", false},
        DecodeCase{"NameMissing", R"({"results": [{"id": 1}]})", false},
        DecodeCase{"NameNull", R"({"results": [{"id": 1, "name": null}]})", false},
        DecodeCase{"OneBadHitFailsAll", R"({"results": [{"id": 1, "name": "A"}, {"id": "2", "name": "B"}]})", false},
        DecodeCase{"PlatformsAsObject", R"({"results": [{"id": 1, "name": "A", "platforms": {}}]})", false},
        DecodeCase{"PlatformWithoutName", R"({"results": [{"id": 1, "name": "A", "platforms": [{"platform": {"id": 4}}]}]})", false},
        DecodeCase{"GenreWithoutName", R"({"results": [{"id": 1, "name": "A", "genres": [{"id": 4}]}]})", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServiceRecords, SearchHitWithNullAndMissingOptionalsHasThemAbsent)
{
    // The null metacritic and platforms fields, and the missing released field, must all come out
    // absent. The empty genres array must come out as an empty list.
    const auto answer = decodeRAWGSearchResult(
        R"({"results": [{"id": 3498, "name": "Grand Theft Auto V", "metacritic": null, "platforms": null,
            "background_image": "https://media.example/gta.jpg", "genres": [], "playtime": 74}]})");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->results.size(), 1);
    const RAWGGameItem& hit = answer->results.first();
    EXPECT_EQ(hit.id, 3498);
    EXPECT_EQ(hit.name, "Grand Theft Auto V");
    EXPECT_FALSE(hit.metacritic);
    EXPECT_FALSE(hit.platforms);
    EXPECT_FALSE(hit.released);
    EXPECT_EQ(hit.backgroundImage, "https://media.example/gta.jpg");
    ASSERT_TRUE(hit.genres);
    EXPECT_TRUE(hit.genres->isEmpty()); // an empty array is an empty list, not an absent one
    EXPECT_EQ(hit.playtime, 74);
}

TEST(ServiceRecords, DetailsDecodeEveryField)
{
    // One body that sets every field. The second platform has no id, and the developer is listed
    // twice.
    const auto details = decodeRAWGGameDetails(R"({
        "id": 22511, "name": "The Legend of Zelda: Breath of the Wild", "background_image": "https://media.example/z.jpg",
        "metacritic": 97, "description_raw": "Forget everything.", "released": "2017-03-03", "playtime": 60,
        "platforms": [{"platform": {"id": 7, "name": "Nintendo Switch"}}, {"platform": {"name": "Wii U"}}],
        "genres": [{"name": "Action"}, {"name": "Adventure"}],
        "developers": [{"name": "Nintendo EPD"}, {"name": "Nintendo EPD"}],
        "publishers": [{"name": "Nintendo"}],
        "esrb_rating": {"id": 2, "name": "Everyone 10+"},
        "game_modes": ["Single player"], "franchises": ["The Legend of Zelda"]})");
    ASSERT_TRUE(details);
    EXPECT_EQ(details->id, 22511);
    EXPECT_EQ(details->descriptionRaw, "Forget everything.");
    EXPECT_EQ(details->released, "2017-03-03");
    EXPECT_EQ(details->metacritic, 97);
    // The joiners put ", " between names in their order in the array. A platform is shown by its
    // name whether or not it has an id.
    EXPECT_EQ(details->platformNames(), "Nintendo Switch, Wii U");
    EXPECT_EQ(details->genreNames(), "Action, Adventure");
    EXPECT_EQ(details->developerNames(), "Nintendo EPD, Nintendo EPD"); // duplicates are kept
    EXPECT_EQ(details->publisherNames(), "Nintendo");
    ASSERT_TRUE(details->esrbRating);
    EXPECT_EQ(details->esrbRating->name, "Everyone 10+");
    EXPECT_EQ(details->gameModesList, QStringList{"Single player"});
    EXPECT_EQ(details->franchiseList, QStringList{"The Legend of Zelda"});
}

TEST(ServiceRecords, DetailsRulesForNestedRecords)
{
    // With a null rating and no genres or game_modes, the rating and game modes come out absent,
    // and the missing genres join to an empty string.
    const auto nullRating = decodeRAWGGameDetails(R"({"id": 1, "name": "A", "esrb_rating": null})");
    ASSERT_TRUE(nullRating);
    EXPECT_FALSE(nullRating->esrbRating);
    EXPECT_EQ(nullRating->genreNames(), ""); // absent list
    EXPECT_FALSE(nullRating->gameModesList);

    // A rating object without a name fails the whole record, and so do game modes given as objects
    // and franchises given as a string. A "Not found." body has no id or name, so it fails too.
    EXPECT_FALSE(decodeRAWGGameDetails(R"({"id": 1, "name": "A", "esrb_rating": {"id": 4}})"));
    EXPECT_FALSE(decodeRAWGGameDetails(R"({"id": 1, "name": "A", "game_modes": [{"name": "Co-op"}]})"));
    EXPECT_FALSE(decodeRAWGGameDetails(R"({"id": 1, "name": "A", "franchises": "Zelda"})"));
    EXPECT_FALSE(decodeRAWGGameDetails(R"({"detail": "Not found."})"));
}

TEST(ServiceRecords, ScreenshotAnswers)
{
    const auto answer = decodeRAWGScreenshotResponse(
        R"({"count": 2, "results": [{"id": 11, "image": "https://media.example/1.jpg", "width": 1920},
                                    {"id": 12, "image": "https://media.example/2.jpg"}]})");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->results.size(), 2);
    EXPECT_EQ(answer->results[1].id, 12);
    EXPECT_EQ(answer->results[1].image, "https://media.example/2.jpg");

    // A screenshot must carry an image, and the image may not be null.
    EXPECT_FALSE(decodeRAWGScreenshotResponse(R"({"results": [{"id": 11}]})"));
    EXPECT_FALSE(decodeRAWGScreenshotResponse(R"({"results": [{"id": 11, "image": null}]})"));
}

TEST(ServiceRecords, NameJoiners)
{
    // A default item has its platforms absent. Both an absent list and an empty list join to an
    // empty string.
    RAWGGameItem item;
    EXPECT_EQ(item.platformNames(), "");
    item.platforms = QList<PlatformContainer>{};
    EXPECT_EQ(item.platformNames(), "");
    // The nested braces build each container around a platform named by the string.
    item.platforms = QList<PlatformContainer>{{{"PC"}}, {{"PlayStation 5"}}, {{"Xbox Series S/X"}}};
    EXPECT_EQ(item.platformNames(), "PC, PlayStation 5, Xbox Series S/X");
    item.genres = QList<RAWGGenre>{{"Indie"}};
    EXPECT_EQ(item.genreNames(), "Indie");

    RAWGGameDetails details;
    // Names are not trimmed and empty names are not dropped, so an empty name leaves two
    // separators side by side.
    details.developers = QList<RAWGCompany>{{" Spaced "}, {""}, {"Studio"}};
    EXPECT_EQ(details.developerNames(), " Spaced , , Studio"); // names as they are
}

TEST(ServiceRecords, ParseReleaseDate)
{
    // A valid date becomes midnight at its start, in local time.
    const auto date = NetworkManager::parseReleaseDate(QStringLiteral("2019-03-22"));
    ASSERT_TRUE(date);
    EXPECT_EQ(*date, QDateTime(QDate(2019, 3, 22), QTime(0, 0))); // midnight, local time
    EXPECT_EQ(date->timeSpec(), Qt::LocalTime);

    // Rejected inputs: no text, empty text, a year alone, day-first order, an impossible date such
    // as 30 February, a date with a time, and a placeholder word.
    for (const std::optional<QString>& text :
         {std::optional<QString>(), std::optional<QString>(QString()), std::optional<QString>("2019"),
          std::optional<QString>("22/03/2019"), std::optional<QString>("2019-02-30"),
          std::optional<QString>("2019-03-22T10:00:00"), std::optional<QString>("TBA")})
        EXPECT_FALSE(NetworkManager::parseReleaseDate(text)) << text.value_or("(absent)").toStdString();
}

} // namespace

/*
 * Reads IGDB game arrays and the Twitch token answer through JsonReader, one small decode function
 * per object shape. decodeGame composes the nested readers, so a broken cover, company or rating
 * anywhere sets the shared failure flag and the whole answer decodes to nothing.
 */
#include "services/igdb_records.h"

#include "services/json_reader.h"

namespace {

IGDBCover decodeCover(JsonReader& json)
{
    IGDBCover cover;
    // Both keys are required: a cover or artwork lacking its id or url fails the entire answer.
    cover.id = json.integer("id");
    cover.url = json.string("url");
    return cover;
}

IGDBScreenshot decodeIGDBScreenshot(JsonReader& json)
{
    IGDBScreenshot screenshot;
    screenshot.id = json.integer("id");
    screenshot.image_id = json.string("image_id");
    return screenshot;
}

IGDBNamed decodeNamed(JsonReader& json)
{
    return IGDBNamed{json.string("name")};
}

IGDBCompany decodeCompany(JsonReader& json)
{
    return IGDBCompany{json.optionalString("name")};
}

IGDBInvolvedCompany decodeInvolvedCompany(JsonReader& json)
{
    IGDBInvolvedCompany involved;
    involved.company = json.optionalObject("company", decodeCompany);
    involved.developer = json.optionalBool("developer");
    involved.publisher = json.optionalBool("publisher");
    return involved;
}

IGDBAgeRating decodeAgeRating(JsonReader& json)
{
    // A missing or null category leaves the label absent instead of failing the answer.
    return IGDBAgeRating{json.optionalObject("rating_category", [](JsonReader& category) {
        return IGDBAgeRatingCategory{category.optionalString("rating")};
    })};
}

IGDBGame decodeGame(JsonReader& json)
{
    IGDBGame game;
    game.id = json.integer("id");
    game.name = json.optionalString("name");
    game.cover = json.optionalObject("cover", decodeCover);
    // Artworks share the cover's shape, so the same decoder reads them.
    game.artworks = json.optionalList("artworks", decodeCover);
    game.platforms = json.optionalList("platforms", decodeNamed);
    game.genres = json.optionalList("genres", decodeNamed);
    game.first_release_date = json.optionalDouble("first_release_date");
    game.summary = json.optionalString("summary");
    game.aggregated_rating = json.optionalDouble("aggregated_rating");
    game.screenshots = json.optionalList("screenshots", decodeIGDBScreenshot);
    game.involved_companies = json.optionalList("involved_companies", decodeInvolvedCompany);
    game.age_ratings = json.optionalList("age_ratings", decodeAgeRating);
    game.game_modes = json.optionalList("game_modes", decodeNamed);
    game.franchises = json.optionalList("franchises", decodeNamed);
    return game;
}

} // namespace

std::optional<QList<IGDBGame>> decodeIGDBGames(const QByteArray& body)
{
    // One game's number out of every range costs that field, not every hit.
    return decodeJsonArray(parseJsonWithOutOfRangeNumbersAsNull(body), decodeGame);
}

std::optional<TwitchTokenResponse> decodeTwitchTokenResponse(const QByteArray& body)
{
    // The token body is parsed plainly, so an out-of-range number here fails the whole token
    // answer rather than reading as null.
    return decodeJsonObject(body, [](JsonReader& json) {
        TwitchTokenResponse token;
        token.access_token = json.string("access_token");
        // expires_in must be a whole number within 64 bits; a fractional value fails the answer.
        token.expires_in = json.integer("expires_in");
        return token;
    });
}

/*
 * Decodes RAWG search, details and screenshot bodies into the shared records, and joins the
 * records' name lists into display text. Each public decoder hands a function for the top-level
 * object to decodeJsonObject, and the helpers below decode one nested object or list entry each.
 * One template serves every record that holds only a name. All name getters go through joinNames,
 * with a small accessor picking the name out of each entry.
 */
#include "services/service_records.h"

#include "services/json_reader.h"

namespace {

// Names as they are, in order, duplicates and empty names kept.
template <typename Entry, typename Name>
QString joinNames(const std::optional<QList<Entry>>& entries, Name name)
{
    // An absent list and an empty one both give an empty string, so a caller cannot tell them
    // apart from the result.
    if (!entries)
        return {};
    QStringList names;
    names.reserve(entries->size());
    for (const Entry& entry : *entries)
        names.append(name(entry));
    return names.join(QStringLiteral(", "));
}

QString platformName(const PlatformContainer& entry)
{
    return entry.platform.name;
}

template <typename Named>
QString nameOf(const Named& entry)
{
    return entry.name;
}

// Serves platform, genre, company and rating alike, since each is a record with a single name
// field read with the required-string reader.
template <typename Named>
Named decodeNamed(JsonReader& json)
{
    return Named{json.string("name")};
}

PlatformContainer decodePlatformContainer(JsonReader& json)
{
    return PlatformContainer{json.object("platform", decodeNamed<PlatformInfo>)};
}

// Only "id" and "name" are read with the required readers; every other field goes through an
// optional reader and stays empty when that reader finds nothing.
RAWGGameItem decodeGameItem(JsonReader& json)
{
    RAWGGameItem item;
    item.id = json.integer("id");
    item.name = json.string("name");
    item.backgroundImage = json.optionalString("background_image");
    item.metacritic = json.optionalInteger("metacritic");
    item.platforms = json.optionalList("platforms", decodePlatformContainer);
    item.genres = json.optionalList("genres", decodeNamed<RAWGGenre>);
    item.released = json.optionalString("released");
    item.playtime = json.optionalInteger("playtime");
    return item;
}

// Repeats the search hit's fields and adds the description, companies, rating, modes and
// franchises; "game_modes" and "franchises" are read as plain string lists, not as lists of named
// objects.
RAWGGameDetails decodeGameDetails(JsonReader& json)
{
    RAWGGameDetails details;
    details.id = json.integer("id");
    details.name = json.string("name");
    details.backgroundImage = json.optionalString("background_image");
    details.metacritic = json.optionalInteger("metacritic");
    details.platforms = json.optionalList("platforms", decodePlatformContainer);
    details.genres = json.optionalList("genres", decodeNamed<RAWGGenre>);
    details.descriptionRaw = json.optionalString("description_raw");
    details.released = json.optionalString("released");
    details.playtime = json.optionalInteger("playtime");
    details.developers = json.optionalList("developers", decodeNamed<RAWGCompany>);
    details.publishers = json.optionalList("publishers", decodeNamed<RAWGCompany>);
    details.esrbRating = json.optionalObject("esrb_rating", decodeNamed<RAWGESRBRating>);
    details.gameModesList = json.optionalStringList("game_modes");
    details.franchiseList = json.optionalStringList("franchises");
    return details;
}

RAWGScreenshot decodeRAWGScreenshot(JsonReader& json)
{
    RAWGScreenshot screenshot;
    screenshot.id = json.integer("id");
    screenshot.image = json.string("image");
    return screenshot;
}

} // namespace

QString RAWGGameItem::platformNames() const
{
    return joinNames(platforms, platformName);
}

QString RAWGGameItem::genreNames() const
{
    return joinNames(genres, nameOf<RAWGGenre>);
}

QString RAWGGameDetails::platformNames() const
{
    return joinNames(platforms, platformName);
}

QString RAWGGameDetails::genreNames() const
{
    return joinNames(genres, nameOf<RAWGGenre>);
}

QString RAWGGameDetails::developerNames() const
{
    return joinNames(developers, nameOf<RAWGCompany>);
}

QString RAWGGameDetails::publisherNames() const
{
    return joinNames(publishers, nameOf<RAWGCompany>);
}

std::optional<RAWGSearchResult> decodeRAWGSearchResult(const QByteArray& body)
{
    // The hits sit in the body's "results" list, read with the required-list reader and decoded
    // one by one through decodeGameItem.
    return decodeJsonObject(body, [](JsonReader& json) {
        return RAWGSearchResult{json.list("results", decodeGameItem)};
    });
}

std::optional<RAWGGameDetails> decodeRAWGGameDetails(const QByteArray& body)
{
    // The details body is the game object itself, with no wrapper around it.
    return decodeJsonObject(body, decodeGameDetails);
}

std::optional<RAWGScreenshotResponse> decodeRAWGScreenshotResponse(const QByteArray& body)
{
    return decodeJsonObject(body, [](JsonReader& json) {
        return RAWGScreenshotResponse{json.list("results", decodeRAWGScreenshot)};
    });
}

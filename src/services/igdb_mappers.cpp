/*
 * Maps decoded IGDB games into the application-wide search, details and screenshot records.
 * makeSearchItem and makeGameDetails share the same field helpers, and both give nothing when
 * negatedID gives nothing for the game's id. Platforms and genres stay absent only when IGDB sent
 * no list, while companies, game modes and franchises are also absent when the list is empty.
 * Cover and artwork addresses all pass through igdbImageAddress, so one that is not a web address
 * is dropped rather than kept.
 */
#include "services/igdb_mappers.h"

#include "services/igdb_conversions.h"
#include "services/web_image_url.h"

namespace {

// The first artwork, else the cover.
std::optional<QString> mainPicture(const IGDBGame& game)
{
    // An artwork list that is present but empty falls through to the cover; a first artwork whose
    // address is not a web address gives nothing, without trying the cover.
    if (game.artworks && !game.artworks->isEmpty())
        return igdbImageAddress(game.artworks->first().url);
    if (game.cover)
        return igdbImageAddress(game.cover->url);
    return std::nullopt;
}

std::optional<qint64> rating(const IGDBGame& game)
{
    // A game with no aggregated rating has no score; otherwise the score is whatever
    // roundedIGDBRating makes of it.
    if (!game.aggregated_rating)
        return std::nullopt;
    return roundedIGDBRating(*game.aggregated_rating);
}

std::optional<QString> releaseDate(const IGDBGame& game)
{
    if (!game.first_release_date)
        return std::nullopt;
    return igdbReleaseDateText(*game.first_release_date);
}

QString nameOrUnknown(const IGDBGame& game)
{
    return game.name.value_or(QStringLiteral("Unknown"));
}

std::optional<QList<PlatformContainer>> platforms(const IGDBGame& game)
{
    // An absent list stays absent, but an empty one becomes an empty list, unlike names() below.
    if (!game.platforms)
        return std::nullopt;
    QList<PlatformContainer> containers;
    for (const IGDBPlatform& platform : *game.platforms)
        containers.append(PlatformContainer{PlatformInfo{platform.name}});
    return containers;
}

std::optional<QList<RAWGGenre>> genres(const IGDBGame& game)
{
    if (!game.genres)
        return std::nullopt;
    QList<RAWGGenre> mapped;
    for (const IGDBGenre& genre : *game.genres)
        mapped.append(RAWGGenre{genre.name});
    return mapped;
}

// The named companies with the role; absent when none qualifies.
std::optional<QList<RAWGCompany>> companies(const IGDBGame& game, std::optional<bool> IGDBInvolvedCompany::*role)
{
    // The role selects the developer or publisher flag; a missing flag counts as false and a
    // company without a name is skipped. With one named developer and one developer lacking a
    // company object, the developer list holds one company.
    QList<RAWGCompany> named;
    for (const IGDBInvolvedCompany& involved : game.involved_companies.value_or(QList<IGDBInvolvedCompany>())) {
        if ((involved.*role).value_or(false) && involved.company && involved.company->name)
            named.append(RAWGCompany{*involved.company->name});
    }
    if (named.isEmpty())
        return std::nullopt;
    return named;
}

// The first rating label found, whatever its board.
std::optional<RAWGESRBRating> ageRating(const IGDBGame& game)
{
    // Ratings are tried in the answer's order, skipping those without a category or label.
    for (const IGDBAgeRating& rating : game.age_ratings.value_or(QList<IGDBAgeRating>())) {
        if (rating.rating_category && rating.rating_category->rating)
            return RAWGESRBRating{*rating.rating_category->rating};
    }
    return std::nullopt;
}

// The names; absent when the list is absent or empty.
std::optional<QStringList> names(const std::optional<QList<IGDBNamed>>& entries)
{
    if (!entries || entries->isEmpty())
        return std::nullopt;
    QStringList texts;
    for (const IGDBNamed& entry : *entries)
        texts.append(entry.name);
    return texts;
}

} // namespace

std::optional<QString> igdbImageAddress(const QString& url)
{
    return webImageURL(normalizedIGDBImageURL(url));
}

std::optional<RAWGGameItem> makeSearchItem(const IGDBGame& game)
{
    const std::optional<qint64> id = negatedID(game.id);
    // A game whose id has no negation gives no search item at all.
    if (!id)
        return std::nullopt;
    RAWGGameItem item;
    item.id = *id;
    item.name = nameOrUnknown(game);
    item.backgroundImage = mainPicture(game);
    item.metacritic = rating(game);
    item.platforms = platforms(game);
    item.genres = genres(game);
    item.released = releaseDate(game);
    return item;
}

std::optional<RAWGGameDetails> makeGameDetails(const IGDBGame& game, std::optional<qint64> metacritic)
{
    const std::optional<qint64> id = negatedID(game.id);
    if (!id)
        return std::nullopt;
    RAWGGameDetails details;
    details.id = *id;
    details.name = nameOrUnknown(game);
    details.backgroundImage = mainPicture(game);
    // Unlike a search hit, the score is not taken from the game's own rating here; the caller's
    // value is stored as given.
    details.metacritic = metacritic;
    details.platforms = platforms(game);
    details.genres = genres(game);
    details.descriptionRaw = game.summary;
    details.released = releaseDate(game);
    details.developers = companies(game, &IGDBInvolvedCompany::developer);
    details.publishers = companies(game, &IGDBInvolvedCompany::publisher);
    details.esrbRating = ageRating(game);
    details.gameModesList = names(game.game_modes);
    details.franchiseList = names(game.franchises);
    return details;
}

QStringList igdbImageAddresses(const QList<IGDBGame>& games)
{
    QStringList addresses;
    // Addresses that igdbImageAddress rejects are skipped, so the list can be shorter than the
    // covers and artworks present.
    const auto add = [&addresses](const QString& url) {
        if (std::optional<QString> address = igdbImageAddress(url))
            addresses.append(*address);
    };
    for (const IGDBGame& game : games) {
        if (game.cover)
            add(game.cover->url);
        for (const IGDBArtwork& artwork : game.artworks.value_or(QList<IGDBArtwork>()))
            add(artwork.url);
    }
    return addresses;
}

QList<RAWGScreenshot> makeScreenshots(const IGDBGame& game, const QString& imageHost)
{
    QList<RAWGScreenshot> shots;
    for (const IGDBScreenshot& screenshot : game.screenshots.value_or(QList<IGDBScreenshot>())) {
        // The address is built from the host, the 1080p upload path and the screenshot's image
        // key, with a .jpg ending.
        const QString image = imageHost + QStringLiteral("/igdb/image/upload/t_1080p/") + screenshot.image_id
                            + QStringLiteral(".jpg");
        // The built address is kept as it is; webImageURL only decides whether the screenshot is
        // dropped.
        if (webImageURL(image))
            shots.append(RAWGScreenshot{screenshot.id, image});
    }
    return shots;
}

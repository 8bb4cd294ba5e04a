/*
 * Merges what the metadata services answered into a game's refreshable fields, and moves those
 * fields between a Game and a plain GameMetadata value. metadataOf and coverLocksOf read a game,
 * mergeMetadata builds the new value from the answers, and applyMetadata writes it back. The
 * private merge helper applies the field rules to both answer shapes, the details alone or a
 * search hit with optional details, through a MetadataSource.
 */
#include "mainwindow/metadata_merge.h"

#include "model/game.h"
#include "services/network_manager.h"
#include "services/web_image_url.h"

namespace {

const QString ListSeparator = QStringLiteral(", ");

// Where the merged values come from: the details, or a search hit with its details.
// Cover, score and platforms are read from the record that was found (the hit, not its
// details); the descriptive fields from the details, empty without them.
struct MetadataSource
{
    std::optional<qint64> rawgID; // re-links the game when set
    std::optional<QString> image;
    std::optional<qint64> score;
    QString platformNames;
    const RAWGGameDetails* details = nullptr;
    QString genresWithoutDetails;
    std::optional<qint64> playtime;
};

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// A platform text of "Custom" was typed in by hand as a placeholder.
bool hasMissingPlatforms(const QString& platforms)
{
    return platforms.isEmpty() || platforms.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0;
}

void fillBlank(QString& field, const QString& value)
{
    if (isBlank(field))
        field = value;
}

template <class T>
QString joined(const std::optional<T>& list)
{
    return list ? list->join(ListSeparator) : QString();
}

// Only the search-hit path sets rawgID. The main cover is replaced only by a web image while
// unlocked, the score only when none exists, the platforms only when empty or "Custom", and each
// text field only when it is blank after trimming.
void merge(GameMetadata& game, CoverLocks locks, const MetadataSource& source, std::optional<double> hours)
{
    if (source.rawgID)
        game.rawgID = source.rawgID;
    if (!locks.main) {
        if (std::optional<QString> image = webImageURL(source.image))
            game.coverURL = *image;
    }
    if (!game.metascore)
        game.metascore = source.score;
    if (hasMissingPlatforms(game.platforms))
        game.platforms = source.platformNames;

    const RAWGGameDetails* details = source.details;
    // Without details, the genres come from genresWithoutDetails, which the caller leaves empty
    // unless HitGenres was asked for; the other descriptive fields keep their current values.
    fillBlank(game.genres, details ? details->genreNames() : source.genresWithoutDetails);
    fillBlank(game.developer, details ? details->developerNames() : QString());
    fillBlank(game.publisher, details ? details->publisherNames() : QString());
    fillBlank(game.ageRating, details && details->esrbRating ? details->esrbRating->name : QString());
    fillBlank(game.gameModes, details ? joined(details->gameModesList) : QString());
    fillBlank(game.franchise, details ? joined(details->franchiseList) : QString());
    fillBlank(game.aboutGame, details ? details->descriptionRaw.value_or(QString()) : QString());
    if (!game.releaseDate && details)
        game.releaseDate = NetworkManager::parseReleaseDate(details->released);
    // A stored time to beat of zero counts as missing, so it is re-estimated like an absent one.
    if (!game.timeToBeat || *game.timeToBeat == 0)
        game.timeToBeat = timeToBeatEstimate(source.playtime, hours);
}

} // namespace

std::optional<double> timeToBeatEstimate(std::optional<qint64> playtime, std::optional<double> hours)
{
    // A playtime below one hour is ignored. Example: playtime 10 with hours 14 gives (14 + 10) ×
    // 0.5 = 12; playtime 0 with hours 14 gives 14; playtime 10 without hours gives 10.
    if (playtime && *playtime >= 1)
        return hours ? (*hours + double(*playtime)) * 0.5 : double(*playtime);
    return hours;
}

GameMetadata mergeMetadata(const GameMetadata& current, CoverLocks locks, const MetadataAnswers& answers,
                           HitGenresWithoutDetails hitGenres)
{
    GameMetadata merged = current;
    if (!locks.vertical) {
        if (std::optional<QString> cover = webImageURL(answers.verticalCover))
            merged.verticalCoverURL = *cover;
    }

    // Details from the direct lookup win over a search hit; with neither, only the vertical cover
    // above can change.
    if (const std::optional<RAWGGameDetails>& details = answers.details) {
        merge(merged, locks,
              MetadataSource{std::nullopt, details->backgroundImage, details->metacritic, details->platformNames(),
                             &*details, QString(), details->playtime},
              answers.hours);
    } else if (const std::optional<MetadataSearchHit>& found = answers.searchHit) {
        const RAWGGameItem& hit = found->hit;
        const RAWGGameDetails* details = found->details ? &*found->details : nullptr;
        const QString genresWithoutDetails = hitGenres == HitGenresWithoutDetails::HitGenres ? hit.genreNames() : QString();
        // The playtime from the hit's details is preferred, falling back to the hit's own when the
        // details lack one or are absent.
        const std::optional<qint64> playtime = details && details->playtime ? details->playtime : hit.playtime;
        merge(merged, locks,
              MetadataSource{hit.id, hit.backgroundImage, hit.metacritic, hit.platformNames(), details,
                             genresWithoutDetails, playtime},
              answers.hours);
    }
    return merged;
}

GameMetadata metadataOf(const Game& game)
{
    // The values must follow GameMetadata's member order, since aggregate initialization fills the
    // members in declaration order.
    return GameMetadata{game.rawgID(),    game.coverURL(),  game.verticalCoverURL(), game.metascore(),
                        game.platforms(), game.genres(),    game.developer(),        game.publisher(),
                        game.ageRating(), game.gameModes(), game.franchise(),        game.aboutGame(),
                        game.releaseDate(), game.timeToBeat()};
}

CoverLocks coverLocksOf(const Game& game)
{
    return CoverLocks{game.isCustomMainCoverLocked(), game.isCustomVerticalCoverLocked()};
}

void applyMetadata(Game& game, const GameMetadata& metadata)
{
    game.setVerticalCoverURL(metadata.verticalCoverURL);
    game.setRawgID(metadata.rawgID);
    game.setCoverURL(metadata.coverURL);
    game.setMetascore(metadata.metascore);
    game.setPlatforms(metadata.platforms);
    game.setGenres(metadata.genres);
    game.setDeveloper(metadata.developer);
    game.setPublisher(metadata.publisher);
    game.setAgeRating(metadata.ageRating);
    game.setGameModes(metadata.gameModes);
    game.setFranchise(metadata.franchise);
    game.setAboutGame(metadata.aboutGame);
    game.setReleaseDate(metadata.releaseDate);
    game.setTimeToBeat(metadata.timeToBeat);
}

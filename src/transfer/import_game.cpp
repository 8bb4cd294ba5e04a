/*
 * Turns imported rows into games. Local "file:" image references are re-pointed at the Documents
 * folder, under a fresh name when one was given, or dropped; any other text passes through
 * unchanged. createGameFromImport fills each field from the row first, then from the looked-up
 * details, then from the search result, and inserts the game at the end of the column found or
 * created for the row's list.
 */
#include "transfer/import_game.h"

#include "services/network_manager.h"
#include "store/model_context.h"
#include "transfer/brindle_backup_document.h"
#include "transfer/import_columns.h"

#include <QDir>
#include <QUrl>

namespace {

const QString kCustomSuffix = QStringLiteral("#custom");

// An absent list gives an empty one; entries that remapLocalURL drops are left out and the rest
// keep their order.
QStringList remapped(const std::optional<QStringList>& urls, const ImportImageFolder& folder)
{
    QStringList result;
    if (!urls)
        return result;
    result.reserve(urls->size());
    for (const QString& url : *urls) {
        if (std::optional<QString> kept = remapLocalURL(url, folder))
            result << *kept;
    }
    return result;
}

// Absent stays absent, but a dropped local reference becomes the empty text rather than absent.
std::optional<QString> remappedCover(const std::optional<QString>& text, const ImportImageFolder& folder)
{
    if (!text)
        return std::nullopt;
    return remapLocalURL(*text, folder).value_or(QString());
}

QString joined(const std::optional<QStringList>& names)
{
    return names ? names->join(QStringLiteral(", ")) : QString();
}

// The service's whole hours to beat, when there are any: the details' own count when
// they have one, else the search result's.
std::optional<double> lookedUpHours(const std::optional<RAWGGameDetails>& details,
                                    const std::optional<RAWGGameItem>& searchResult)
{
    // E.g. 12 hours gives 12.0, while 0 gives absent because only counts of at least one are kept.
    std::optional<qint64> hours;
    if (details && details->playtime)
        hours = details->playtime;
    else if (searchResult)
        hours = searchResult->playtime;
    if (hours && *hours >= 1)
        return double(*hours);
    return std::nullopt;
}

std::optional<QDateTime> lookedUpReleaseDate(const std::optional<RAWGGameDetails>& details,
                                             const std::optional<RAWGGameItem>& searchResult)
{
    // The details' date wins when present; otherwise the search result's text, or absent without
    // one, goes to the same parser.
    if (details && details->released)
        return NetworkManager::parseReleaseDate(details->released);
    return NetworkManager::parseReleaseDate(searchResult ? searchResult->released : std::nullopt);
}

QString lookedUpCover(const std::optional<RAWGGameDetails>& details, const std::optional<RAWGGameItem>& searchResult)
{
    // Details without an image give the empty text; the search result is not consulted then.
    if (details)
        return details->backgroundImage.value_or(QString());
    if (searchResult)
        return searchResult->backgroundImage.value_or(QString());
    return {};
}

QString platformsOf(const CSVGameItem& row, const std::optional<RAWGGameDetails>& details)
{
    // An empty platform, or the placeholder "Custom", is replaced by the details' platform names.
    if (details && (row.platform.isEmpty() || row.platform == u"Custom"))
        return details->platformNames();
    return row.platform;
}

QString genresOf(const CSVGameItem& row, const std::optional<RAWGGameDetails>& details,
                 const std::optional<RAWGGameItem>& searchResult)
{
    // A present genre text wins even when it is empty.
    if (row.genres)
        return *row.genres;
    if (details)
        return details->genreNames();
    if (searchResult)
        return searchResult->genreNames();
    return {};
}

} // namespace

bool isLocalImageReference(const QString& text)
{
    // Case-insensitive, so "FILE:" counts as well.
    return text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

std::optional<QString> importedImageName(const QString& urlText)
{
    if (!isLocalImageReference(urlText))
        return std::nullopt;
    QString text = urlText;
    text.remove(kCustomSuffix);
    const QUrl url(text);
    if (!url.isValid() || !url.isLocalFile())
        return std::nullopt;
    // The segment as written, decoded once: an escaped "/" stays in the name, where it
    // is refused, rather than splitting it into a path.
    const QString encodedPath = url.path(QUrl::FullyEncoded);
    // Without a "/" the index is -1 and the whole path is the segment; e.g. "/x/My%20Cover.png"
    // gives "My%20Cover.png", decoded to "My Cover.png".
    const QString segment = encodedPath.mid(encodedPath.lastIndexOf(u'/') + 1);
    const QString name = QUrl::fromPercentEncoding(segment.toLatin1());
    if (!isAcceptedMediaName(name))
        return std::nullopt;
    return name;
}

std::optional<QString> remapLocalURL(const QString& text, const ImportImageFolder& folder)
{
    // Non-local text, such as a web cover URL, comes back unchanged.
    if (!isLocalImageReference(text))
        return text;
    const std::optional<QString> name = importedImageName(text);
    if (!name || folder.documentsFolder.isEmpty())
        return std::nullopt;
    // A name absent from `renamed` keeps its own.
    const QString target = folder.renamed.value(*name, *name);
    // Fully encoded, as the media store writes its own: a literal space would fail the
    // strict reading of the export and of the media store's in-use check.
    const QString url =
        QUrl::fromLocalFile(QDir(folder.documentsFolder).filePath(target)).toString(QUrl::FullyEncoded);
    // The suffix is added back only at the end, whatever position it held before.
    return text.endsWith(kCustomSuffix) ? url + kCustomSuffix : url;
}

CSVGameItem withImagesInDocuments(CSVGameItem row, const ImportImageFolder& folder)
{
    row.coverURL = remappedCover(row.coverURL, folder);
    row.verticalCoverURL = remappedCover(row.verticalCoverURL, folder);
    // Only present lists are re-pointed, so an absent list stays absent instead of becoming empty.
    for (std::optional<QStringList>* list : {&row.customCovers, &row.customVerticalCovers, &row.customMemories})
        if (*list)
            *list = remapped(*list, folder);
    return row;
}

Game* createGameFromImport(ModelContext& context, const ImportImageFolder& images, const CSVGameItem& row,
                           const std::optional<RAWGGameDetails>& details, const std::optional<RAWGGameItem>& searchResult,
                           const QDateTime& now)
{
    // The column comes first because the game's order is taken from its endOrder before the game
    // is inserted.
    BoardColumn* column = findOrCreateColumn(context, row.list, row.listCategory);

    Game::Init init;
    // The row's own id wins over the search result's id.
    init.rawgID = row.rawgID ? row.rawgID : searchResult ? std::optional<qint64>(searchResult->id) : std::nullopt;
    init.title = row.title;
    // remappedCover of a present text always has a value, so a dropped local cover becomes empty
    // and never falls back to the looked-up cover.
    init.coverURL = row.coverURL ? *remappedCover(row.coverURL, images) : lookedUpCover(details, searchResult);
    init.verticalCoverURL = remappedCover(row.verticalCoverURL, images);
    init.order = column->endOrder();
    init.personalNotes = row.personalNotes.value_or(QString());
    init.aboutGame = row.aboutGame ? *row.aboutGame : details ? details->descriptionRaw.value_or(QString()) : QString();
    // Row first, then the details' score when they hold one, then the search result's.
    init.metascore = row.metascore ? row.metascore
                   : details && details->metacritic ? details->metacritic
                   : searchResult ? searchResult->metacritic
                                  : std::nullopt;
    init.platforms = platformsOf(row, details);
    init.genres = genresOf(row, details, searchResult);
    init.developer = row.developer ? *row.developer : details ? details->developerNames() : QString();
    init.publisher = row.publisher ? *row.publisher : details ? details->publisherNames() : QString();
    init.ageRating = row.ageRating ? *row.ageRating
                   : details && details->esrbRating ? details->esrbRating->name
                                                     : QString();
    init.gameModes = row.gameModes ? *row.gameModes : details ? joined(details->gameModesList) : QString();
    init.franchise = row.franchise ? *row.franchise : details ? joined(details->franchiseList) : QString();
    // An absent rating becomes 0, and an absent date added becomes `now`.
    init.myRating = row.myRating.value_or(0);
    init.dateAdded = row.dateAdded.value_or(now);
    init.releaseDate = row.releaseDate ? row.releaseDate : lookedUpReleaseDate(details, searchResult);
    init.timeToBeat = row.timeToBeat ? row.timeToBeat : lookedUpHours(details, searchResult);
    init.purchasePrice = row.purchasePrice;
    init.column = column;

    // A fresh game's lock flags are false and its sort index 999.
    auto* game = new Game(init);
    // Lists come from the raw row, remapped here; absent lists become empty ones.
    game->setCustomCovers(remapped(row.customCovers, images));
    game->setCustomVerticalCovers(remapped(row.customVerticalCovers, images));
    game->setCustomMemories(remapped(row.customMemories, images));
    // Inserted only after its image lists are set.
    context.insert(game);
    return game;
}

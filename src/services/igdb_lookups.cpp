/*
 * Higher-level IGDB lookups, each building one query text and sending it through a fresh
 * IgdbClient. Search results and details are mapped into RAWGGameItem and RAWGGameDetails records;
 * images and vertical covers check the shared response cache first, and gameDetailsByName chains a
 * search into a details lookup. Every failure becomes an empty list or nothing rather than an
 * error.
 */
#include "services/igdb_lookups.h"

#include "services/api_cache.h"
#include "services/igdb_client.h"
#include "services/igdb_conversions.h"
#include "services/igdb_mappers.h"
#include "services/metacritic_client.h"

namespace {

// A search clause for the title, then the field list and limit.
QString searchQuery(const QString& text, const QString& fieldsAndLimit)
{
    // For the title The "Witcher" and "fields cover.url; limit 1;" this gives: search "The
    // Witcher"; fields cover.url; limit 1;
    return QStringLiteral("search \"") + igdbSearchText(text) + QStringLiteral("\"; ") + fieldsAndLimit;
}

// The field list, then an id clause.
QString idQuery(const QString& fields, qint64 id)
{
    // For "fields cover.url;" and 1942 this gives: fields cover.url; where id = 1942;
    return fields + QStringLiteral(" where id = ") + QString::number(id) + QLatin1Char(';');
}

} // namespace

IgdbLookups::IgdbLookups(ServiceEnvironment environment)
    : m_environment(std::move(environment))
{
}

QCoro::Task<QList<RAWGGameItem>> IgdbLookups::searchGames(QString text, bool isRetry)
{
    const QString query = searchQuery(text, QStringLiteral("fields name, cover.url, artworks.url, platforms.name, genres.name, "
                                                           "first_release_date, summary, aggregated_rating; limit 15;"));
    const std::optional<QList<IGDBGame>> games = co_await IgdbClient(m_environment).queryGames(query, isRetry);
    QList<RAWGGameItem> items;
    // A failed query gives the same empty list as a search without hits, and games the mapper
    // rejects are left out.
    for (const IGDBGame& game : games.value_or(QList<IGDBGame>())) {
        if (std::optional<RAWGGameItem> item = makeSearchItem(game))
            items.append(*item);
    }
    co_return items;
}

QCoro::Task<std::optional<RAWGGameDetails>> IgdbLookups::gameDetails(qint64 igdbID, std::optional<QString> callerTitle,
                                                                     bool isRetry)
{
    const QString query = idQuery(QStringLiteral("fields name, cover.url, artworks.url, platforms.name, genres.name, "
                                                 "first_release_date, summary, aggregated_rating, "
                                                 "involved_companies.company.name, involved_companies.developer, "
                                                 "involved_companies.publisher, age_ratings.rating_category.rating, "
                                                 "game_modes.name, franchises.name;"),
                                  igdbID);
    const std::optional<QList<IGDBGame>> games = co_await IgdbClient(m_environment).queryGames(query, isRetry);
    if (!games || games->isEmpty())
        co_return std::nullopt;
    const IGDBGame& game = games->first();

    // The score falls back in order: Metacritic for IGDB's name (the empty text when IGDB has
    // none), then Metacritic for the caller's title, then IGDB's aggregated rating, rounded.
    std::optional<qint64> score = co_await MetacriticClient(m_environment).score(game.name.value_or(QString()));
    if (!score && callerTitle)
        score = co_await MetacriticClient(m_environment).score(*callerTitle);
    if (!score && game.aggregated_rating)
        score = roundedIGDBRating(*game.aggregated_rating);
    co_return makeGameDetails(game, score);
}

QCoro::Task<std::optional<RAWGGameDetails>> IgdbLookups::gameDetailsByName(QString name)
{
    const QList<RAWGGameItem> hits = co_await searchGames(name, false);
    if (hits.isEmpty())
        co_return std::nullopt;
    // Search hits carry the IGDB id negated.
    const qint64 id = hits.first().id;
    // The given name also serves as the caller's title, so Metacritic is tried with it when IGDB's
    // name finds no score.
    co_return co_await gameDetails(id < 0 ? -id : id, name, false);
}

QCoro::Task<std::optional<qint64>> IgdbLookups::rating(QString title, bool isRetry)
{
    const QString query = searchQuery(title, QStringLiteral("fields aggregated_rating; limit 1;"));
    const std::optional<QList<IGDBGame>> games = co_await IgdbClient(m_environment).queryGames(query, isRetry);
    // A game without aggregated_rating gives nothing, just as a failed query does.
    if (!games || games->isEmpty() || !games->first().aggregated_rating)
        co_return std::nullopt;
    co_return roundedIGDBRating(*games->first().aggregated_rating);
}

QCoro::Task<QStringList> IgdbLookups::images(QString title, std::optional<qint64> igdbID, bool isRetry)
{
    const QString key = APICache::igdbCoversKey(title, igdbID);
    if (std::optional<QStringList> stored = m_environment.cache->igdbCoversCache.lookup(key))
        co_return *stored;

    // With an id the lookup is exact; without one it searches the title and takes the covers and
    // artworks of up to five games.
    const QString query = igdbID ? idQuery(QStringLiteral("fields cover.url, artworks.url;"), *igdbID)
                                 : searchQuery(title, QStringLiteral("fields cover.url, artworks.url; limit 5;"));
    const std::optional<QList<IGDBGame>> games = co_await IgdbClient(m_environment).queryGames(query, isRetry);
    // A failed query is not cached, so the next call asks again; a successful answer without
    // images is cached as an empty list and is not asked again.
    if (!games)
        co_return QStringList();
    const QStringList addresses = igdbImageAddresses(*games);
    m_environment.cache->igdbCoversCache.store(key, addresses);
    co_return addresses;
}

QCoro::Task<std::optional<QString>> IgdbLookups::verticalCover(QString title, bool isRetry, Freshness freshness)
{
    // Any Freshness other than MayReuse skips the cache read, though a found address still
    // replaces the cached one.
    const bool mayReuse = freshness == Freshness::MayReuse;
    const QString key = APICache::verticalCoverKey(title);
    if (mayReuse) {
        if (std::optional<QString> stored = m_environment.cache->verticalCoverCache.lookup(key))
            co_return stored;
    }

    // Forcing a new token is what a repeat after a 401 does; a 401 on that token is final.
    const QString query = searchQuery(title, QStringLiteral("fields cover.url; limit 1;"));
    const std::optional<QList<IGDBGame>> games =
        co_await IgdbClient(m_environment).queryGames(query, isRetry || !mayReuse);
    if (!games || games->isEmpty() || !games->first().cover)
        co_return std::nullopt;
    const std::optional<QString> address = igdbImageAddress(games->first().cover->url);
    // Only a found address is stored, so a miss is tried again next time.
    if (address)
        m_environment.cache->verticalCoverCache.store(key, *address);
    co_return address;
}

QCoro::Task<QList<RAWGScreenshot>> IgdbLookups::screenshots(qint64 igdbID)
{
    const QString query = idQuery(QStringLiteral("fields screenshots.image_id;"), igdbID);
    // A 401 here ends the lookup with no second attempt, and the result does not go through the
    // response cache.
    const std::optional<QList<IGDBGame>> games =
        co_await IgdbClient(m_environment).queryGames(query, false, IgdbClient::On401::GiveUp);
    if (!games || games->isEmpty())
        co_return QList<RAWGScreenshot>();
    co_return makeScreenshots(games->first(), m_environment.endpoints.igdbImages);
}

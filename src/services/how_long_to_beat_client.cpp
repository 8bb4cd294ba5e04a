/*
 * Looks up a game's main-story time on HowLongToBeat: a JSON search body is built from the title
 * and posted, the answer is decoded into hits, and the best hit is picked against the cache key.
 * hours runs these steps in order and keeps only found times in the shared cache; the three free
 * functions hold no state and can be called on their own.
 */
#include "services/how_long_to_beat_client.h"

#include "services/api_cache.h"
#include "services/json_reader.h"
#include "services/service_request.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QByteArray howLongToBeatSearchBody(const QString& title)
{
    const QJsonObject games{
        {QStringLiteral("userId"), 0},
        {QStringLiteral("platform"), QString()},
        {QStringLiteral("sortCategory"), QStringLiteral("popular")},
        {QStringLiteral("rangeCategory"), QStringLiteral("main")},
        {QStringLiteral("rangeTime"), QJsonObject{{QStringLiteral("min"), 0}, {QStringLiteral("max"), 0}}},
        {QStringLiteral("gameplay"), QJsonObject{{QStringLiteral("perspective"), QString()},
                                                 {QStringLiteral("flow"), QString()},
                                                 {QStringLiteral("genre"), QString()}}},
        {QStringLiteral("modifier"), QString()},
    };
    const QJsonObject searchOptions{
        {QStringLiteral("games"), games},
        {QStringLiteral("users"), QJsonObject{{QStringLiteral("sortCategory"), QStringLiteral("postcount")}}},
        {QStringLiteral("filter"), QString()},
        {QStringLiteral("sort"), 0},
        {QStringLiteral("randomizer"), 0},
    };
    const QJsonObject body{
        {QStringLiteral("searchType"), QStringLiteral("games")},
        {QStringLiteral("searchTerms"), QJsonArray::fromStringList(title.split(QLatin1Char(' ')))},
        {QStringLiteral("searchPage"), 1},
        {QStringLiteral("size"), 20},
        {QStringLiteral("searchOptions"), searchOptions},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

std::optional<QList<HLTBGame>> decodeHowLongToBeatAnswer(const QByteArray& body)
{
    return decodeJsonObject(body, [](JsonReader& json) {
        // Only game_name and comp_main are read from each entry of "data"; everything else in a
        // hit is ignored.
        return json.list("data", [](JsonReader& hit) {
            HLTBGame game;
            game.game_name = hit.string("game_name");
            game.comp_main = hit.integer("comp_main");
            return game;
        });
    });
}

std::optional<HLTBGame> bestHowLongToBeatHit(const QList<HLTBGame>& hits, const QString& key)
{
    const auto firstTimed = [&hits](auto nameMatches) -> std::optional<HLTBGame> {
        for (const HLTBGame& hit : hits) {
            // In all three passes, hits with no time (zero or below) are skipped, and names are
            // lower-cased before they are compared against a key that is already lower-cased.
            if (hit.comp_main > 0 && nameMatches(hit.game_name.toLower()))
                return hit;
        }
        return std::nullopt;
    };
    // For the key "portal" and the hits "Portal 2" (40000 s), "Portal" (0 s) and "PORTAL" (10800
    // s), the second is skipped for its zero time and the third is the exact match.
    if (auto exact = firstTimed([&key](const QString& name) { return name == key; }))
        return exact;
    // With an empty key every name contains it, so this pass takes the first timed hit.
    if (auto containing = firstTimed([&key](const QString& name) { return name.contains(key); }))
        return containing;
    return firstTimed([](const QString&) { return true; });
}

HowLongToBeatClient::HowLongToBeatClient(ServiceEnvironment environment)
    : m_environment(std::move(environment))
{
}

QCoro::Task<std::optional<double>> HowLongToBeatClient::hours(QString title)
{
    const QString key = APICache::hltbKey(title);
    // A cached time ends the call without a request; only times found below are ever stored.
    if (const std::optional<double> stored = m_environment.cache->hltbCache.lookup(key))
        co_return stored;

    const QString origin = m_environment.endpoints.howLongToBeat;
    const std::optional<QUrl> url = serviceURL(origin, QStringLiteral("/api/search"));
    // An origin that serviceURL rejects ends the call with nothing and sends no request.
    if (!url)
        co_return std::nullopt;

    ServiceRequest request;
    request.service = ServiceHost::HowLongToBeat;
    request.url = *url;
    request.method = "POST";
    request.headers = {
        {"origin", origin.toUtf8()},
        {"referer", origin.toUtf8() + '/'},
        {"content-type", "application/json"},
        {"user-agent", "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15"},
    };
    request.body = howLongToBeatSearchBody(title);
    request.followRedirects = false;
    request.maxBodyBytes = MaxAnswerBytes;

    const std::optional<ServiceResponse> response = co_await sendServiceRequest(m_environment, std::move(request));
    if (!response || response->status != 200)
        co_return std::nullopt;
    const std::optional<QList<HLTBGame>> hits = decodeHowLongToBeatAnswer(response->body);
    if (!hits)
        co_return std::nullopt;
    const std::optional<HLTBGame> best = bestHowLongToBeatHit(*hits, key);
    if (!best)
        co_return std::nullopt;
    // For example, 7200 seconds of main story give 2.0 hours.
    const double found = double(best->comp_main) / 3600.0;
    m_environment.cache->hltbCache.store(key, found);
    co_return found;
}

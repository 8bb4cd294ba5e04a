/*
 * Fetches RAWG search hits, game details and screenshots. Each call first builds an address
 * carrying the stored key through address, sends it through get, decodes the body whatever its
 * status, and removes picture addresses that webImageURL rejects. address is where a missing key
 * is recorded in the trace and where a call ends before any request is sent. Only screenshots use
 * the response cache, which is checked before the key is read and is filled with each decoded
 * answer.
 */
#include "services/rawg_client.h"

#include "services/api_cache.h"
#include "services/credential_store.h"
#include "services/request_trace.h"
#include "services/web_image_url.h"

namespace {

template <typename Record>
void keepOnlyWebImage(Record& record)
{
    // The field is overwritten with webImageURL's result; the one template serves both search
    // items and details.
    record.backgroundImage = webImageURL(record.backgroundImage);
}

} // namespace

RawgClient::RawgClient(ServiceEnvironment environment)
    : m_environment(std::move(environment))
{
}

QCoro::Task<std::optional<QList<RAWGGameItem>>> RawgClient::search(QString query)
{
    // The query travels as one fully encoded value, so "&", "=" and "+" in a title
    // reach RAWG as part of the search text.
    const QueryItems search{{QStringLiteral("search"), query}, {QStringLiteral("page_size"), QStringLiteral("15")}};
    const std::optional<QUrl> url = co_await address(QStringLiteral("/api/games"), search);
    // Nothing (no key) stays distinct from an empty list, so the facade can keep its earlier
    // results and report the missing key.
    if (!url)
        co_return std::nullopt;
    const std::optional<QByteArray> body = co_await get(*url);
    // A transport failure and an undecodable answer both give an empty list, which the facade
    // counts as no hits.
    if (!body)
        co_return QList<RAWGGameItem>();
    std::optional<RAWGSearchResult> answer = decodeRAWGSearchResult(*body);
    if (!answer)
        co_return QList<RAWGGameItem>();
    for (RAWGGameItem& item : answer->results)
        keepOnlyWebImage(item);
    co_return answer->results;
}

QCoro::Task<std::optional<RAWGGameDetails>> RawgClient::gameDetails(qint64 id)
{
    const std::optional<QUrl> url = co_await address(QStringLiteral("/api/games/") + QString::number(id), {});
    if (!url)
        co_return std::nullopt;
    const std::optional<QByteArray> body = co_await get(*url);
    if (!body)
        co_return std::nullopt;
    std::optional<RAWGGameDetails> details = decodeRAWGGameDetails(*body);
    if (details)
        keepOnlyWebImage(*details);
    co_return details;
}

QCoro::Task<std::optional<QList<RAWGScreenshot>>> RawgClient::screenshots(qint64 id)
{
    APICache& cache = *m_environment.cache;
    // A cached list is returned before the key is read, so it is served even after the key is
    // removed.
    if (std::optional<QList<RAWGScreenshot>> stored = cache.screenshotsCache.lookup(id))
        co_return stored;

    const QueryItems pageSize{{QStringLiteral("page_size"), QStringLiteral("30")}};
    const std::optional<QUrl> url = co_await address(QStringLiteral("/api/games/%1/screenshots").arg(id), pageSize);
    if (!url)
        co_return std::nullopt;
    const std::optional<QByteArray> body = co_await get(*url);
    if (!body)
        co_return std::nullopt;
    const std::optional<RAWGScreenshotResponse> answer = decodeRAWGScreenshotResponse(*body);
    if (!answer)
        co_return std::nullopt;

    QList<RAWGScreenshot> shots;
    for (const RAWGScreenshot& shot : answer->results) {
        // The whole screenshot record is kept when its image passes the check; its image field
        // stays as RAWG sent it.
        if (webImageURL(shot.image))
            shots.append(shot);
    }
    // Stored even when empty, so a decoded answer with no usable screenshots is also served from
    // the cache later.
    cache.screenshotsCache.store(id, shots);
    co_return shots;
}

QCoro::Task<std::optional<QUrl>> RawgClient::address(QString path, QueryItems query)
{
    // The key is read at the moment of the call, so a key saved in the settings applies to the
    // next request.
    const QString key = co_await m_environment.credentials->read(CredentialStore::RawgAPIKey);
    if (key.isEmpty()) {
        if (m_environment.trace)
            m_environment.trace->recordMissingKey(ServiceHost::RAWG);
        co_return std::nullopt;
    }
    // The key goes first, ahead of the path's own query values.
    query.prepend({QStringLiteral("key"), key});
    co_return serviceURL(m_environment.endpoints.rawg, path, query);
}

QCoro::Task<std::optional<QByteArray>> RawgClient::get(QUrl url)
{
    ServiceRequest request;
    request.service = ServiceHost::RAWG;
    request.url = std::move(url);
    const std::optional<ServiceResponse> response = co_await sendServiceRequest(m_environment, std::move(request));
    // Only a transport failure gives nothing; a 4xx or 5xx body is passed on and later fails to
    // decode.
    if (!response)
        co_return std::nullopt;
    co_return response->body;
}

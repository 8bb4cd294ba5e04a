/*
 * Finds a game's critic score by turning its normalised title into up to two page slugs, fetching
 * each page in turn and scanning the page text with two patterns. score checks the response cache
 * first, then tries the slugs in order through scoreOnPage, and stores the first score found under
 * the title's key. A miss leaves the cache untouched, so the next call asks for the pages again.
 * The slug and page-scanning steps are free functions that need no client or network.
 */
#include "services/metacritic_client.h"

#include "services/api_cache.h"
#include "services/service_request.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// Deletes every character that is neither a letter, a mark, a digit nor a hyphen.
QString slugCharactersOnly(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    // Walking code points rather than UTF-16 units keeps a character outside the basic plane
    // whole, so it is kept or dropped as one unit.
    for (const char32_t codePoint : text.toUcs4()) {
        const bool keep = codePoint == U'-' || QChar::isLetterOrNumber(codePoint) || QChar::isMark(codePoint);
        if (keep)
            kept.append(QString::fromUcs4(&codePoint, 1));
    }
    return kept;
}

QString hyphenSlug(QString key)
{
    // The spaced separators must become hyphens before single spaces do: done in this order "a &
    // b" gives "a-b", while spaces first would give "a-&-b" and then "a--b" once the ampersand is
    // filtered out.
    key.replace(QStringLiteral(" & "), QStringLiteral("-"))
        .replace(QStringLiteral(" - "), QStringLiteral("-"))
        .replace(QStringLiteral(": "), QStringLiteral("-"))
        .replace(QLatin1Char(' '), QLatin1Char('-'));
    return slugCharactersOnly(key);
}

QString colonlessSlug(QString key)
{
    // A colon between spaces, as in "a : b", leaves "a  b"; the halving makes that "a b" before
    // spaces become hyphens, giving "a-b".
    key.remove(QLatin1Char(':')).replace(QStringLiteral("  "), QStringLiteral(" ")).replace(QLatin1Char(' '), QLatin1Char('-'));
    return slugCharactersOnly(key);
}

// Capture group 1 of the first match as a 64-bit number.
std::optional<qint64> firstNumber(const QRegularExpression& pattern, const QString& text)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    // A capture too large for 64 bits fails the conversion and gives nothing rather than a wrapped
    // number.
    const qint64 number = match.captured(1).toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number;
}

} // namespace

QStringList metacriticSlugs(const QString& key)
{
    QStringList slugs;
    // Both forms can coincide: "halo: reach" gives "halo-reach" both ways, so one slug is tried;
    // "a - b" gives "a-b" and "a---b", so two are tried.
    for (const QString& slug : {hyphenSlug(key), colonlessSlug(key)}) {
        if (!slug.isEmpty() && !slugs.contains(slug))
            slugs.append(slug);
    }
    return slugs;
}

std::optional<qint64> metacriticScoreInPage(const QString& page)
{
    // The summary pattern cannot cross a closing brace, so its score counts only when it appears
    // inside the summary object before any nested object ends; the rating value may be quoted or
    // bare.
    static const QRegularExpression summary(QStringLiteral(R"re("criticScoreSummary":\{[^}]*"score":(\d+))re"));
    static const QRegularExpression ratingValue(QStringLiteral(R"re("ratingValue":\s*"?(\d+)"?)re"));
    // The summary wins when both patterns match, even if the rating value appears earlier in the
    // page.
    if (const std::optional<qint64> score = firstNumber(summary, page))
        return score;
    return firstNumber(ratingValue, page);
}

MetacriticClient::MetacriticClient(ServiceEnvironment environment)
    : m_environment(std::move(environment))
{
}

QCoro::Task<std::optional<qint64>> MetacriticClient::score(QString title)
{
    const QString key = APICache::metacriticKey(title);
    // A cached score returns at once, with no request and no rate-limit wait.
    if (const std::optional<qint64> stored = m_environment.cache->metacriticCache.lookup(key))
        co_return stored;

    // A page that is missing or has no score moves on to the next slug; only a found score ends
    // the loop early.
    for (const QString& slug : metacriticSlugs(key)) {
        if (const std::optional<qint64> found = co_await scoreOnPage(slug)) {
            m_environment.cache->metacriticCache.store(key, *found);
            co_return found;
        }
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<qint64>> MetacriticClient::scoreOnPage(QString slug)
{
    const std::optional<QUrl> url = serviceURL(m_environment.endpoints.metacritic,
                                               QStringLiteral("/game/") + slug + QLatin1Char('/'));
    // Without a usable address this slug gives nothing and no request is sent.
    if (!url)
        co_return std::nullopt;

    ServiceRequest request;
    request.service = ServiceHost::Metacritic;
    request.url = *url;
    request.headers = {
        {"User-Agent", "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) "
                       "Version/17.4 Safari/605.1.15"},
        {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
        {"Accept-Language", "en-US,en;q=0.9"},
    };
    // Redirects are not followed, and any status other than 200 below gives nothing, so a moved
    // page counts as a miss for this slug.
    request.followRedirects = false;
    request.maxBodyBytes = MaxPageBytes;

    const std::optional<ServiceResponse> response = co_await sendServiceRequest(m_environment, std::move(request));
    if (!response || response->status != 200)
        co_return std::nullopt;
    // Stateless decoding with an error check turns a body that is not valid UTF-8 into a miss
    // instead of scanning text with replacement characters.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString page = utf8.decode(response->body);
    if (utf8.hasError())
        co_return std::nullopt;
    co_return metacriticScoreInPage(page);
}

/*
 * Converts raw IGDB values into the forms the application uses, giving nothing instead of an
 * overflowed or out-of-range result.
 */
#include "services/igdb_conversions.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace {

// 2^63: the first double beyond the 64-bit integers.
constexpr double Int64Limit = 9223372036854775808.0;

} // namespace

QString igdbSearchText(const QString& text)
{
    return QString(text).remove(QLatin1Char('"')).replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

QString normalizedIGDBImageURL(QString url)
{
    url.replace(QStringLiteral("t_thumb"), QStringLiteral("t_cover_big"));
    if (url.startsWith(QStringLiteral("//")))
        url.prepend(QStringLiteral("https:"));
    return url;
}

std::optional<QString> igdbReleaseDateText(double secondsSinceEpoch)
{
    // Works in whole milliseconds, so 1.5 seconds gives 1500; the range check keeps the cast to
    // qint64 defined.
    const double milliseconds = std::floor(secondsSinceEpoch * 1000.0);
    if (!std::isfinite(milliseconds) || std::abs(milliseconds) >= Int64Limit)
        return std::nullopt;
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(qint64(milliseconds), Qt::LocalTime);
    // Beyond four-digit years the text would no longer read as "yyyy-MM-dd".
    if (!moment.isValid() || moment.date().year() < 1 || moment.date().year() > 9999)
        return std::nullopt;
    return moment.toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<qint64> roundedIGDBRating(double rating)
{
    // std::round takes halves away from zero, so 87.5 gives 88 and -0.5 gives -1.
    const double rounded = std::round(rating);
    if (!std::isfinite(rounded) || rounded < -Int64Limit || rounded >= Int64Limit)
        return std::nullopt;
    return qint64(rounded);
}

std::optional<qint64> negatedID(qint64 id)
{
    // The smallest qint64 has no positive counterpart, so negating it would overflow.
    if (id == std::numeric_limits<qint64>::min())
        return std::nullopt;
    return -id;
}

#include "transfer/csv_numbers.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

// Longer than a double written out in full, which takes at most some 1,100 characters.
constexpr qsizetype kLongestNumber = 2048;

// from_chars works on bytes: anything outside ASCII is no number anyway, and nor is a
// text longer than any number is written, such as a cell of a whole file, which would
// take seconds to turn into bytes.
std::optional<QByteArray> asciiDigits(QStringView text)
{
    if (text.isEmpty() || text.size() > kLongestNumber)
        return std::nullopt;
    // from_chars takes no "+", so it is dropped here, but only before a digit or point:
    // "+-5" and "+ 5" stay invalid.
    if (text.front() == u'+') {
        text = text.mid(1);
        if (text.isEmpty() || !(text.front().isDigit() || text.front() == u'.'))
            return std::nullopt;
    }
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
        bytes.append(char(c.unicode()));
    }
    return bytes;
}

} // namespace

QString formatCSVDouble(double value)
{
    if (!std::isfinite(value))
        return {};
    // Other programs read an exponent badly or not at all, so positional digits up to
    // 1e16; beyond, the shortest form, which may carry one. The smallest doubles take
    // some 330 characters in positional form.
    std::array<char, 400> buffer{};
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    const auto [end, error] = std::fabs(value) < 1e16 ? std::to_chars(first, last, value, std::chars_format::fixed)
                                                      : std::to_chars(first, last, value);
    QString text = QString::fromLatin1(first, end - first);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QLatin1String(".0");
    return text;
}

QString formatCSVDate(const QDateTime& date)
{
    return formatCSVDouble(double(date.toMSecsSinceEpoch()) / 1000.0);
}

std::optional<qint64> parseCSVInteger(QStringView text)
{
    const auto bytes = asciiDigits(text);
    if (!bytes)
        return std::nullopt;
    qint64 value = 0;
    const char* end = bytes->constData() + bytes->size();
    const auto [ptr, error] = std::from_chars(bytes->constData(), end, value);
    if (error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<double> parseCSVNumber(QStringView text)
{
    const auto bytes = asciiDigits(text);
    if (!bytes)
        return std::nullopt;
    double value = 0;
    const char* end = bytes->constData() + bytes->size();
    const auto [ptr, error] = std::from_chars(bytes->constData(), end, value, std::chars_format::general);
    if (error != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<QDateTime> dateFromCSVSeconds(double seconds)
{
    const double msecs = std::round(seconds * 1000.0);
    // Beyond this the milliseconds no longer fit a 64-bit integer.
    if (!std::isfinite(msecs) || std::fabs(msecs) >= 9.2e18)
        return std::nullopt;
    const qint64 whole = qint64(msecs);
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(whole);
    if (!date.isValid() || date.toMSecsSinceEpoch() != whole)
        return std::nullopt;
    return date;
}

/*
 * Implements the strict JsonReader accessors and a retry parse for numbers beyond a double's
 * range. Each accessor looks its key up in the held object: required keys set the shared failure
 * flag when missing or null, optional ones return nothing, and a wrong type sets the flag yet
 * still returns Qt's converted value. parseJsonWithOutOfRangeNumbersAsNull parses once and
 * rewrites the body only when that parse fails with an illegal number.
 */
#include "services/json_reader.h"

#include <charconv>

namespace {

bool isNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Each number token outside strings that lies beyond a double's range, as null.
QByteArray withOutOfRangeNumbersAsNull(const QByteArray& body)
{
    QByteArray result;
    result.reserve(body.size());
    bool inString = false;
    for (qsizetype i = 0; i < body.size();) {
        const char c = body[i];
        if (inString) {
            // An escape is copied as two bytes so an escaped quote does not end the string.
            const qsizetype length = c == '\\' && i + 1 < body.size() ? 2 : 1;
            result += body.sliced(i, length);
            inString = c != '"';
            i += length;
            continue;
        }
        // Only a minus sign or digit outside a string starts a number; everything else, including
        // the letters of true or null, is copied byte by byte.
        if (c != '-' && (c < '0' || c > '9')) {
            result += c;
            inString = c == '"';
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < body.size() && isNumberCharacter(body[end]))
            ++end;
        const char* first = body.constData() + i;
        const char* last = body.constData() + end;
        double value = 0;
        const std::from_chars_result read = std::from_chars(first, last, value);
        // Only a run that from_chars reads to its end and finds out of range becomes null: 1e400
        // does, while 12, or a run from_chars stops early in, is copied unchanged.
        if (read.ec == std::errc::result_out_of_range && read.ptr == last)
            result += "null";
        else
            result.append(first, end - i);
        i = end;
    }
    return result;
}

} // namespace

QJsonDocument parseJsonWithOutOfRangeNumbersAsNull(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A successful parse, or a failure of any other kind, is returned untouched.
    if (error.error != QJsonParseError::IllegalNumber)
        return document;
    // The second parse's error is not checked; a body still broken gives a null document, which
    // the array decoding rejects.
    return QJsonDocument::fromJson(withOutOfRangeNumbersAsNull(body));
}

JsonReader::JsonReader(const QJsonValue& value, bool& failed)
    : m_object(value.toObject())
    , m_failed(failed)
{
    // A non-object leaves m_object empty, so later reads through this reader find every key
    // absent.
    if (!value.isObject())
        m_failed = true;
}

QJsonValue JsonReader::required(const char* key)
{
    const QJsonValue value = m_object.value(QLatin1StringView(key));
    if (isAbsent(value))
        m_failed = true;
    return value;
}

QString JsonReader::toString(const QJsonValue& value)
{
    if (!value.isString())
        m_failed = true;
    return value.toString();
}

qint64 JsonReader::toInteger(const QJsonValue& value)
{
    // toInteger gives its fallback for anything that is not a whole number within 64
    // bits (85.5, 1e300, a text); two different fallbacks tell that apart from a real 0 or 1.
    const qint64 value0 = value.toInteger(0);
    if (!value.isDouble() || value0 != value.toInteger(1))
        m_failed = true;
    return value0;
}

QString JsonReader::string(const char* key)
{
    return toString(required(key));
}

qint64 JsonReader::integer(const char* key)
{
    return toInteger(required(key));
}

std::optional<QString> JsonReader::optionalString(const char* key)
{
    const QJsonValue value = m_object.value(QLatin1StringView(key));
    if (isAbsent(value))
        return std::nullopt;
    return toString(value);
}

std::optional<qint64> JsonReader::optionalInteger(const char* key)
{
    const QJsonValue value = m_object.value(QLatin1StringView(key));
    if (isAbsent(value))
        return std::nullopt;
    return toInteger(value);
}

std::optional<double> JsonReader::optionalDouble(const char* key)
{
    const QJsonValue value = m_object.value(QLatin1StringView(key));
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isDouble())
        m_failed = true;
    return value.toDouble();
}

std::optional<bool> JsonReader::optionalBool(const char* key)
{
    const QJsonValue value = m_object.value(QLatin1StringView(key));
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isBool())
        m_failed = true;
    return value.toBool();
}

std::optional<QStringList> JsonReader::optionalStringList(const char* key)
{
    const QJsonValue value = m_object.value(QLatin1StringView(key));
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isArray()) {
        m_failed = true;
        // A non-array fails the answer; the empty list returned is meaningless.
        return QStringList();
    }
    QStringList texts;
    for (const QJsonValue& element : value.toArray())
        texts.append(toString(element));
    return texts;
}

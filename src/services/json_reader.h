#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>
#include <utility>

// Strict reading of a service answer into records. The answers come from outside, so
// the rules are strict and the same everywhere: a required field that is missing or
// null, or a value of the wrong JSON type anywhere (optional fields included), fails
// the whole answer; an optional field that is missing or null is absent; keys a record
// does not list are ignored; integers must be whole numbers within 64 bits.
//
// A reader holds one JSON object. Failures are collected in a flag shared by every
// reader of one answer; the values read after a failure are empty and meaningless, and
// the decode functions below turn a failed answer into no answer.
class JsonReader
{
public:
    JsonReader(const QJsonValue& value, bool& failed);

    QString string(const char* key);
    qint64 integer(const char* key);

    std::optional<QString> optionalString(const char* key);
    std::optional<qint64> optionalInteger(const char* key);
    std::optional<double> optionalDouble(const char* key);
    std::optional<bool> optionalBool(const char* key);
    std::optional<QStringList> optionalStringList(const char* key);

    // Nested objects and lists of objects, each object read by decode(JsonReader&).
    template <typename Decode>
    auto object(const char* key, Decode decode)
    {
        return decodeObject(required(key), decode);
    }

    template <typename Decode>
    auto optionalObject(const char* key, Decode decode)
    {
        using Record = std::invoke_result_t<Decode, JsonReader&>;
        const QJsonValue value = m_object.value(QLatin1StringView(key));
        if (isAbsent(value))
            return std::optional<Record>();
        return std::optional<Record>(decodeObject(value, decode));
    }

    template <typename Decode>
    auto list(const char* key, Decode decode)
    {
        return decodeList(required(key), decode);
    }

    template <typename Decode>
    auto optionalList(const char* key, Decode decode)
    {
        using Record = std::invoke_result_t<Decode, JsonReader&>;
        const QJsonValue value = m_object.value(QLatin1StringView(key));
        if (isAbsent(value))
            return std::optional<QList<Record>>();
        return std::optional<QList<Record>>(decodeList(value, decode));
    }

    template <typename Decode>
    auto decodeList(const QJsonValue& value, Decode decode)
    {
        using Record = std::invoke_result_t<Decode, JsonReader&>;
        QList<Record> records;
        if (!value.isArray()) {
            m_failed = true;
            return records;
        }
        const QJsonArray array = value.toArray();
        records.reserve(array.size());
        for (const QJsonValue& element : array) {
            records.append(decodeObject(element, decode));
            if (m_failed)
                break;
        }
        return records;
    }

private:
    static bool isAbsent(const QJsonValue& value) { return value.isUndefined() || value.isNull(); }
    QJsonValue required(const char* key);
    QString toString(const QJsonValue& value);
    qint64 toInteger(const QJsonValue& value);

    template <typename Decode>
    auto decodeObject(const QJsonValue& value, Decode decode)
    {
        JsonReader reader(value, m_failed);
        return decode(reader);
    }

    QJsonObject m_object;
    bool& m_failed;
};

// The whole body as one object read by decode(JsonReader&), or nothing when the body is
// not JSON, not an object, or breaks a rule anywhere.
template <typename Decode>
auto decodeJsonObject(const QByteArray& body, Decode decode)
{
    using Record = std::invoke_result_t<Decode, JsonReader&>;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::optional<Record>();
    bool failed = false;
    JsonReader reader(document.object(), failed);
    Record record = decode(reader);
    return failed ? std::optional<Record>() : std::optional<Record>(std::move(record));
}

// The body's JSON, with each number that no double can hold (1e400, 1e-400) read as
// null: an optional field that holds one is then absent, where the body as a whole
// would not even parse. Every other number, and every other failure, is left alone.
QJsonDocument parseJsonWithOutOfRangeNumbersAsNull(const QByteArray& body);

// The whole document as a list of objects, or nothing (as above).
template <typename Decode>
auto decodeJsonArray(const QJsonDocument& document, Decode decode)
{
    using Record = std::invoke_result_t<Decode, JsonReader&>;
    if (!document.isArray())
        return std::optional<QList<Record>>();
    bool failed = false;
    JsonReader reader(QJsonObject(), failed);
    QList<Record> records = reader.decodeList(document.array(), decode);
    return failed ? std::optional<QList<Record>>() : std::optional<QList<Record>>(std::move(records));
}

template <typename Decode>
auto decodeJsonArray(const QByteArray& body, Decode decode)
{
    return decodeJsonArray(QJsonDocument::fromJson(body), decode);
}

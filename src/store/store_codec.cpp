/*
 * Converts property values to and from their SQLite cell forms: UUIDs as upper-case text, moments
 * as UTC milliseconds and text lists as compact JSON arrays. The readers take the UTF-8 bytes
 * SQLite hands out.
 */
#include "store/store_codec.h"

#include "model/color_hex.h"
#include "store/json_text.h"

#include <QJsonArray>

namespace StoreCodec {

QString uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QUuid uuidFromText(QByteArrayView text)
{
    // XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX: sixteen bytes in hex, in groups of even length.
    constexpr qsizetype Length = 36;
    // Where each byte's two digits start.
    constexpr qsizetype Starts[16] = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
    // The hyphens sit at 8, 13, 18 and 23, and Starts skips them; for example, the fifth byte
    // starts at 9, just past the hyphen at 8.
    if (text.size() == Length && text[8] == '-' && text[13] == '-' && text[18] == '-' && text[23] == '-') {
        char bytes[16];
        int count = 0;
        for (const qsizetype i : Starts) {
            const int high = hexDigitValue(QLatin1Char(text[i]));
            const int low = hexDigitValue(QLatin1Char(text[i + 1]));
            // A digit that isn't hex stops the loop short of 16, and the text goes to QUuid's own
            // parser below.
            if (high < 0 || low < 0)
                break;
            bytes[count++] = char(high << 4 | low);
        }
        if (count == 16)
            return QUuid::fromRfc4122(QByteArrayView(bytes, 16));
    }
    return QUuid::fromString(QUtf8StringView(text));
}

qint64 dateValue(const QDateTime& date)
{
    return date.toMSecsSinceEpoch();
}

QDateTime dateFromValue(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

QString listText(const QStringList& list)
{
    // An empty list writes exactly "[]", which listFromText reads back without parsing.
    if (list.isEmpty())
        return QStringLiteral("[]");
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact));
}

QStringList listFromText(QByteArrayView text)
{
    // No string element fits in two bytes or fewer; the shortest, [""], takes four.
    if (text.size() <= 2) // "[]", the common case, without a JSON parse
        return {};
    const QJsonDocument document = parseJsonKeepingByteOrderMarks(text.toByteArray());
    QStringList list;
    for (const QJsonValue& value : document.array())
        if (value.isString())
            list << value.toString();
    return list;
}

} // namespace StoreCodec

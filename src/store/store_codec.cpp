#include "store/store_codec.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace StoreCodec {

QString uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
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
    if (list.isEmpty())
        return QStringLiteral("[]");
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact));
}

QStringList listFromText(QByteArrayView text)
{
    if (text.size() <= 2) // "[]", the common case, without a JSON parse
        return {};
    // Qt's parser drops a U+FEFF that opens a string as if it were a byte-order mark;
    // written as an escape, the character is kept.
    const QJsonDocument document = QJsonDocument::fromJson(text.toByteArray().replace("\xEF\xBB\xBF", "\\ufeff"));
    QStringList list;
    for (const QJsonValue& value : document.array())
        if (value.isString())
            list << value.toString();
    return list;
}

} // namespace StoreCodec

#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QStringList>
#include <QUuid>

#include <optional>

// How property values are written into SQLite cells and read back.
namespace StoreCodec {

// UUIDs as their 36-character upper-case text.
QString uuidText(const QUuid& id);
// `text` is UTF-8; it reads as QUuid reads it, the form uuidText writes without QUuid's
// general parser, since a library's start reads one for every game.
QUuid uuidFromText(QByteArrayView text);
// Moments as milliseconds since the epoch (UTC), so they read back identical. They read
// back in UTC, which costs nothing per value (local time asks the C library for the zone
// at every conversion); whoever shows a day or compares calendar days converts to local
// time first, as with any moment.
qint64 dateValue(const QDateTime& date);
QDateTime dateFromValue(qint64 msecs);
// Text lists as a JSON array of strings; anything else reads as the empty list.
QString listText(const QStringList& list);
// `text` is UTF-8, as SQLite hands it out.
QStringList listFromText(QByteArrayView text);

} // namespace StoreCodec

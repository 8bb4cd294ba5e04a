#pragma once

#include <QByteArray>
#include <QJsonDocument>

// JSON that keeps every U+FEFF of its strings. Qt's reader takes one that opens a string
// for a byte order mark and drops it, so a column name or a list entry that begins with
// one would come back without it.

// Each U+FEFF written as an escape, which every reader keeps. Outside strings JSON has
// no place for one, so every one in valid JSON is a string's.
QByteArray withByteOrderMarksEscaped(QByteArray json);

// The document `json` holds, its strings exactly as written. A mark before the document
// is the file's own, not a string's, and is passed over.
QJsonDocument parseJsonKeepingByteOrderMarks(QByteArray json);

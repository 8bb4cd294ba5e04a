#pragma once

#include "support/library_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QUrl>
#include <QTimeZone>

#include <memory>

inline std::unique_ptr<ModelContext> openLibrary(const TempDir& dir)
{
    return openLibrary(dir.filePath(QStringLiteral("default.store")));
}

inline QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone::utc());
}

// The "file://" text a game stores for a local image.
inline QString fileURL(const QString& path)
{
    return QUrl::fromLocalFile(path).toString();
}

// A file's bytes, or nothing when it can't be read.
inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#pragma once

#include "support/hang_guard.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"
#include "transfer/library_export.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QUrl>
#include <QTimeZone>

#include <memory>

inline std::unique_ptr<ModelContext> openLibrary(const TempDir& dir)
{
    return openLibrary(dir.filePath(QStringLiteral("default.store")));
}

// Saves the prepared package and waits for the worker to finish.
inline PackageWriteResult saveAndWait(LibraryExport& exporter, const QString& destination)
{
    QSignalSpy finished(&exporter, &LibraryExport::saveFinished);
    EXPECT_TRUE(exporter.save(destination));
    EXPECT_TRUE(finished.wait(HangGuardMs));
    return finished.value(0).value(1).value<PackageWriteResult>();
}

inline QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone::utc());
}

// The "file://" text a game stores for a local image.
inline QString fileURL(const QString& path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

// Writes a file as one last saved an hour ago, so that a change a test makes to it shows in
// its modification time, however soon after; returns its path.
inline QString writeSavedEarlier(const TempDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.write(name, bytes);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    EXPECT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    return path;
}

// Writes over a file's first bytes in place, as a program that saves into the same file.
inline void writeOver(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    EXPECT_EQ(file.write(bytes), bytes.size());
}

// A file's bytes, or nothing when it can't be read.
inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#pragma once

#include "store/app_paths.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QSettings>

#include <memory>

// A private application-support folder and settings file for one test.
struct AppFolders
{
    TempDir support;
    AppPaths paths{support.filePath(QStringLiteral("share"))};
    QSettings settings{support.filePath(QStringLiteral("config/Brindlemoor.conf")), QSettings::IniFormat};

    QString storeFolder() const { return QFileInfo(paths.storeFile()).absolutePath(); }

    QString pendingMessage() { return settings.value(QStringLiteral("pendingDataRecoveryMessage")).toString(); }
    bool hasPendingMessage() { return settings.contains(QStringLiteral("pendingDataRecoveryMessage")); }
    QString pendingTitle() { return settings.value(QStringLiteral("pendingDataRecoveryTitle")).toString(); }

    // The folders below the recovery folder, oldest name first.
    QStringList recoveryFolders() const
    {
        return QDir(paths.recoveryFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// The environment of a child program that shows windows: this process's own without a
// display, on Qt's offscreen platform, so that neither its windows nor a keyring's
// password prompt can come up on the user's screen.
inline QProcessEnvironment offscreenChildEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

inline QByteArray garbageBytes(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7919 + seed * 104729) % 251);
    return bytes;
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline const QString ResetWithBackup = QStringLiteral(
    "Brindlemoor couldn't open your game library and had to start a fresh one. A backup of the old data was saved to:\n");

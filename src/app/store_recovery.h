#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class QSettings;

struct StoreRecoveryResult
{
    // The folder holding verified copies of the files; empty when none was saved.
    QString backupFolder;
    // The new names of files renamed aside because no backup could be saved.
    QStringList setAside;
    // Every file is out of the way.
    bool cleared = false;
};

// Sets aside a store that cannot be read as ours, so a fresh one can be opened in its
// place, and queues the message that tells the user what happened. Nothing is lost:
// the files are deleted only after each one was copied into a new folder below
// `recoveryRoot` and the copy was read back equal; when no such backup can be made,
// the files are renamed beside the store instead. When the files can't be moved out of
// the way, all of them stay as they were and nothing is queued.
// An empty `recoveryRoot` means there is nowhere to save a backup.
StoreRecoveryResult recoverCorruptStore(const QString& storePath, const QString& recoveryRoot, QSettings& settings,
                                        const QDateTime& now = QDateTime::currentDateTimeUtc());

// Sets aside the write-ahead log (and its index) that lies beside the store but belongs
// to another library, the same way and with the same care, so the library opens as it
// is; queues the message that tells the user. Nothing is queued when the files can't be
// moved out of the way.
StoreRecoveryResult setAsideForeignLog(const QString& storePath, const QString& recoveryRoot, QSettings& settings,
                                       const QDateTime& now = QDateTime::currentDateTimeUtc());

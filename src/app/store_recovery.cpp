#include "app/store_recovery.h"

#include "app/pending_recovery_message.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString ResetSentence =
    QStringLiteral("Brindlemoor couldn't open your game library and had to start a fresh one.");

// Nothing of the library was lost or reset: only changes that were never its own were
// kept out.
const QString ForeignLogTitle = QStringLiteral("Stray Changes Set Aside");
const QString ForeignLogSentence = QStringLiteral(
    "Brindlemoor found unsaved changes beside your game library that belong to another library, "
    "and opened your library without them.");

// Those of the files that exist.
QStringList existing(const QStringList& paths)
{
    QStringList files;
    for (const QString& path : paths) {
        if (QFileInfo::exists(path))
            files << path;
    }
    return files;
}

// The companions SQLite keeps beside the store. They are moved before the store, so
// that when something stops half-way a fresh store never meets an old write-ahead log,
// which SQLite would replay into it.
QStringList storeCompanions(const QString& storePath)
{
    return {storePath + QStringLiteral("-wal"), storePath + QStringLiteral("-shm")};
}

// An ISO 8601 UTC time to the second with the colons replaced, as folder names can't hold them.
QString timeStamp(const QDateTime& now)
{
    return now.toUTC().toString(Qt::ISODate).replace(QLatin1Char(':'), QLatin1Char('-'));
}

// `base`, or `base` with "-2", "-3", ... when that name is taken.
template <class TryName>
QString firstFreeName(const QString& base, TryName tryName)
{
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? base : QStringLiteral("%1-%2").arg(base).arg(n);
        if (tryName(name))
            return name;
    }
    return {};
}

// A folder of our own: two recoveries within one second never share one.
QString createBackupFolder(const QString& recoveryRoot, const QString& stamp)
{
    if (recoveryRoot.isEmpty() || !QDir().mkpath(recoveryRoot))
        return {};
    const QDir root(recoveryRoot);
    bool failedForGood = false;
    const QString name = firstFreeName(stamp, [&](const QString& candidate) {
        if (failedForGood)
            return false;
        if (root.mkdir(candidate))
            return true;
        failedForGood = !root.exists(candidate); // not taken, so it can't be made at all
        return false;
    });
    return failedForGood || name.isEmpty() ? QString() : root.filePath(name);
}

bool sameContents(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    constexpr qint64 ChunkSize = 1 << 20;
    while (!first.atEnd()) {
        const QByteArray chunk = first.read(ChunkSize);
        if (chunk.isEmpty() || chunk != second.read(ChunkSize))
            return false;
    }
    return second.atEnd();
}

bool copyVerified(const QStringList& files, const QString& folder)
{
    for (const QString& file : files) {
        const QString copy = QDir(folder).filePath(QFileInfo(file).fileName());
        if (!QFile::copy(file, copy) || !sameContents(file, copy))
            return false;
    }
    return true;
}

// Renames each file beside itself. All or nothing: when one can't be renamed, those
// already renamed get their names back, so the store is never left half there.
bool renameAside(const QStringList& files, const QString& stamp, QStringList* newNames)
{
    QStringList renamed;
    for (const QString& file : files) {
        const QString base = QStringLiteral("%1.unreadable-%2").arg(file, stamp);
        const QString target = firstFreeName(base, [](const QString& name) { return !QFileInfo::exists(name); });
        if (target.isEmpty() || !QFile::rename(file, target)) {
            for (qsizetype i = renamed.size() - 1; i >= 0; --i)
                QFile::rename(renamed[i], files[i]);
            return false;
        }
        renamed << target;
    }
    *newNames = renamed;
    return true;
}

// Moves the files out of the way without losing a byte: each is deleted only after it
// was copied into a new folder below `recoveryRoot` and the copy read back equal; when
// no such backup can be made, the files are renamed beside themselves instead. When
// they can't be moved, all of them stay as they were.
StoreRecoveryResult setAside(const QStringList& files, const QString& recoveryRoot, const QString& stamp)
{
    StoreRecoveryResult result;
    QString backupFolder = createBackupFolder(recoveryRoot, stamp);
    if (!backupFolder.isEmpty() && !copyVerified(files, backupFolder)) {
        // Incomplete copies would only mislead; the originals are all still there.
        QDir(backupFolder).removeRecursively();
        backupFolder.clear();
    }

    // Renaming first takes the files out of the way at once or not at all.
    QStringList renamed;
    if (!renameAside(files, stamp, &renamed)) {
        if (!backupFolder.isEmpty())
            QDir(backupFolder).removeRecursively();
        return result;
    }
    result.cleared = true;
    if (!backupFolder.isEmpty()) {
        // Verified copies exist, so the originals may go.
        for (const QString& file : std::as_const(renamed))
            QFile::remove(file);
        result.backupFolder = backupFolder;
    } else {
        result.setAside = renamed;
    }
    return result;
}

} // namespace

StoreRecoveryResult recoverCorruptStore(const QString& storePath, const QString& recoveryRoot, QSettings& settings,
                                        const QDateTime& now)
{
    const StoreRecoveryResult result =
        setAside(existing(storeCompanions(storePath) << storePath), recoveryRoot, timeStamp(now));
    if (!result.cleared)
        return result;
    QString message = ResetSentence;
    if (!result.backupFolder.isEmpty()) {
        message += QStringLiteral(" A backup of the old data was saved to:\n") + QDir::toNativeSeparators(result.backupFolder);
    } else if (!result.setAside.isEmpty()) {
        message += QStringLiteral(" A backup could not be saved, so the old files were renamed and kept in:\n")
                   + QDir::toNativeSeparators(QFileInfo(storePath).absolutePath());
    } else {
        message += QStringLiteral(" A backup could not be saved, unfortunately.");
    }
    queuePendingRecoveryMessage(settings, {LibraryResetTitle, message});
    return result;
}

StoreRecoveryResult setAsideForeignLog(const QString& storePath, const QString& recoveryRoot, QSettings& settings,
                                       const QDateTime& now)
{
    const StoreRecoveryResult result = setAside(existing(storeCompanions(storePath)), recoveryRoot, timeStamp(now));
    if (!result.cleared)
        return result;
    QString message = ForeignLogSentence;
    if (!result.backupFolder.isEmpty())
        message += QStringLiteral(" They were saved to:\n") + QDir::toNativeSeparators(result.backupFolder);
    else if (!result.setAside.isEmpty())
        message += QStringLiteral(" Their files were renamed and kept in:\n")
                   + QDir::toNativeSeparators(QFileInfo(storePath).absolutePath());
    queuePendingRecoveryMessage(settings, {ForeignLogTitle, message});
    return result;
}

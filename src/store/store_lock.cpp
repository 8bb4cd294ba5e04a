#include "store/store_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <unistd.h>

namespace {

// The file name of the program a process runs, as QLockFile writes it into a lock;
// empty when the process is gone or can't be seen (another user's, so not a copy that
// locked this user's library).
QString programOf(qint64 pid)
{
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    char target[4096];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    if (length < 0)
        return {};
    QString path = QFile::decodeName(QByteArray(target, length));
    // A program replaced by an update since it started still runs under its old name.
    if (path.endsWith(QLatin1String(" (deleted)")))
        path.chop(10);
    return QFileInfo(path).fileName();
}

// Whether the copy named in a lock file may still run, by QLockFile's own marks: a lock
// from another machine can't be judged from here and counts as held, as does one naming
// a live process of the program it names. Any other lock names no running copy of ours
// and is stale: one from an earlier boot, one whose process is gone or now runs another
// program (ids are reused), one naming no program, and one whose process id can't be
// read (empty, garbage, unreadable), which no copy of ours leaves behind.
bool holderMayBeRunning(const QString& lockPath)
{
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Lines: process id, program, host name, machine id, boot id.
    const QList<QByteArray> lines = file.readAll().split('\n');
    bool isNumber = false;
    const qint64 pid = lines.value(0).toLongLong(&isNumber);
    if (!isNumber || pid <= 0)
        return false;
    const QByteArray hostName = lines.value(2);
    const QByteArray machineId = lines.value(3);
    const QByteArray bootId = lines.value(4);
    const bool sameMachine = !machineId.isEmpty() && !QSysInfo::machineUniqueId().isEmpty()
        ? machineId == QSysInfo::machineUniqueId()
        : hostName.isEmpty() || QString::fromUtf8(hostName) == QSysInfo::machineHostName();
    if (!sameMachine)
        return true;
    if (!bootId.isEmpty() && bootId != QSysInfo::bootUniqueId())
        return false;
    if (::kill(pid_t(pid), 0) == -1 && errno == ESRCH)
        return false;
    const QString holder = QString::fromUtf8(lines.value(1));
    return !holder.isEmpty() && programOf(pid) == holder;
}

// Why no file can be written in the folder, found by writing one; none when one can.
std::optional<QString> folderProblem(const QString& folder)
{
    QByteArray name = QFile::encodeName(folder + QStringLiteral("/.brindlemoor-write-test-XXXXXX"));
    int failure = 0;
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        failure = errno;
    } else {
        // A page, as a full disk may still take an empty file.
        const QByteArray page(4096, '\0');
        errno = 0;
        if (::write(fd, page.constData(), size_t(page.size())) != page.size())
            failure = errno ? errno : ENOSPC;
        ::close(fd);
        ::unlink(name.constData());
    }
    switch (failure) {
    case 0:
        return std::nullopt;
    case EACCES:
    case EPERM:
        return QStringLiteral("The game library's folder %1 cannot be written.").arg(folder);
    case EROFS:
        return readOnlyFileSystemProblem(folder);
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("The disk that holds the game library's folder %1 is full.").arg(folder);
    default:
        return QStringLiteral("The game library's folder %1 cannot be written: %2.")
            .arg(folder, QString::fromLocal8Bit(std::strerror(failure)));
    }
}

} // namespace

QString readOnlyFileSystemProblem(const QString& path)
{
    return QStringLiteral("The game library at %1 lies on a read-only file system.").arg(path);
}

std::unique_ptr<QLockFile> lockStore(const QString& storePath, std::optional<StoreError>* error)
{
    const QString lockPath = storePath + QStringLiteral(".lock");
    auto lock = std::make_unique<QLockFile>(lockPath);
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    // QLockFile takes over a lock whose process is gone, but with no time limit it keeps
    // one it can't read for ever. Its removal still fails while a live process holds the
    // file's native lock, as a copy that has only begun to write its lock does.
    if (lock->error() == QLockFile::LockFailedError && !holderMayBeRunning(lockPath) && lock->removeStaleLockFile()
        && lock->tryLock(0))
        return lock;

    const QString inUse = QStringLiteral("The game library is in use by another running copy of Brindlemoor.");
    const bool held = lock->error() == QLockFile::LockFailedError;
    if (held && holderMayBeRunning(lockPath))
        *error = StoreError{StoreError::Kind::Unreachable, inUse};
    else if (std::optional<QString> problem = folderProblem(QFileInfo(storePath).absolutePath()))
        *error = StoreError{StoreError::Kind::Unreachable, *problem};
    else if (held) // stale, yet the folder is fine: another copy took it over meanwhile
        *error = StoreError{StoreError::Kind::Unreachable, inUse};
    else
        *error = StoreError{StoreError::Kind::Unreachable,
                            QStringLiteral("The game library's lock file %1 cannot be created.").arg(lockPath)};
    return nullptr;
}

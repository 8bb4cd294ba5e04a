#include "store/store_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lock of ours is a few short lines; whatever lies beyond is not read.
constexpr qsizetype LockPrefixSize = 4096;

// A stale lock taken away may be replaced at once by another copy starting beside this
// one; the lock is looked at afresh that many times before giving up.
constexpr int LockAttempts = 3;

QString inUseMessage()
{
    return QStringLiteral("The game library is in use by another running copy of Brindlemoor.");
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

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

// Whether the copy named by a lock's text may still run, by QLockFile's own marks: a
// lock from another machine can't be judged from here and counts as held, as does one
// naming a live process of the program it names. Any other lock names no running copy
// of ours and is stale: one from an earlier boot, one whose process is gone or now runs
// another program (ids are reused), one naming no program, and one whose process id
// can't be read (empty, garbage), which no copy of ours leaves behind.
bool holderMayBeRunning(const QByteArray& contents)
{
    // Lines: process id, program, host name, machine id, boot id.
    const QList<QByteArray> lines = contents.split('\n');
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
        return QStringLiteral("The game library's folder %1 cannot be written: %2.").arg(folder, errnoText(failure));
    }
}

// What stands where the lock belongs when it is no plain file. Nothing of ours puts
// such a thing there, and opening it could wait for ever (a named pipe) or reach
// somewhere else (a link), so it is left for the user to remove.
QString notAFileProblem(const QString& lockPath, mode_t mode)
{
    QString kind;
    if (S_ISDIR(mode))
        kind = QStringLiteral("a folder");
    else if (S_ISLNK(mode))
        kind = QStringLiteral("a symbolic link");
    else if (S_ISFIFO(mode))
        kind = QStringLiteral("a named pipe");
    else if (S_ISSOCK(mode))
        kind = QStringLiteral("a socket");
    else
        kind = QStringLiteral("a device");
    return QStringLiteral("The game library's lock file %1 is %2, not a file. Remove %1, then start Brindlemoor again.")
        .arg(lockPath, kind);
}

QString unreadableProblem(const QString& lockPath, int error)
{
    return QStringLiteral("The game library's lock file %1 cannot be read (%2), so Brindlemoor can't tell whether "
                          "another copy is using the library. If no copy of Brindlemoor is running, remove %1, "
                          "then start Brindlemoor again.")
        .arg(lockPath, errnoText(error));
}

// Closes its descriptor, and with it the native lock taken on it.
struct FileDescriptor
{
    int fd = -1;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// What became of a look at the lock file: there is none (none was there, or the stale
// one was taken away), another one took its place while it was looked at, or the
// library can't be locked, for `problem`.
struct LockLook
{
    enum class Outcome { Gone, Replaced, Refused };
    Outcome outcome = Outcome::Gone;
    StoreError problem;
};

LockLook refused(const QString& message)
{
    return {LockLook::Outcome::Refused, StoreError{StoreError::Kind::Unreachable, message}};
}

// Looks at the lock file without waiting on it and without reading more than its first
// few lines, and takes it away when no running copy holds it. QLockFile can't be left
// to do either: it opens whatever is there, reads all of it, and removes a stale lock
// only through a descriptor open for writing, which a lock of another account or one
// made unreadable never gives.
LockLook lookAtLock(const QString& storePath, const QString& lockPath)
{
    const QByteArray name = QFile::encodeName(lockPath);
    struct stat found = {};
    if (::lstat(name.constData(), &found) != 0) {
        if (errno == ENOENT)
            return {};
        const int error = errno;
        return refused(folderProblem(QFileInfo(storePath).absolutePath())
                           .value_or(QStringLiteral("The game library's lock file %1 cannot be reached: %2.")
                                         .arg(lockPath, errnoText(error))));
    }
    if (!S_ISREG(found.st_mode))
        return refused(notAFileProblem(lockPath, found.st_mode));

    // Not following a link, and never waiting on a pipe put there meanwhile.
    FileDescriptor lock{::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (lock.fd < 0) {
        if (errno == ENOENT)
            return {};
        return refused(errno == ELOOP ? notAFileProblem(lockPath, S_IFLNK) : unreadableProblem(lockPath, errno));
    }
    struct stat opened = {};
    if (::fstat(lock.fd, &opened) != 0)
        return refused(unreadableProblem(lockPath, errno));
    if (opened.st_dev != found.st_dev || opened.st_ino != found.st_ino)
        return {LockLook::Outcome::Replaced, {}};

    // A running copy holds its lock file's native lock for as long as it runs, also
    // while it is still writing the file's lines. The native lock is the one other
    // copies of ours wait for before they take the file away, so holding it here keeps
    // two copies from removing each other's lock.
    if (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return refused(inUseMessage());
    QByteArray contents(LockPrefixSize, Qt::Uninitialized);
    const ssize_t length = ::pread(lock.fd, contents.data(), size_t(contents.size()), 0);
    if (length < 0)
        return refused(unreadableProblem(lockPath, errno));
    contents.truncate(length);
    if (holderMayBeRunning(contents))
        return refused(inUseMessage());

    // Only the file that was judged goes, not one put in its place since.
    struct stat now = {};
    if (::lstat(name.constData(), &now) != 0)
        return {};
    if (now.st_dev != opened.st_dev || now.st_ino != opened.st_ino)
        return {LockLook::Outcome::Replaced, {}};
    if (::unlink(name.constData()) != 0 && errno != ENOENT) {
        const int error = errno;
        return refused(folderProblem(QFileInfo(storePath).absolutePath())
                           .value_or(QStringLiteral("The game library's lock file %1 was left by a copy of Brindlemoor "
                                                    "that is no longer running, but it cannot be removed (%2). Remove "
                                                    "%1, then start Brindlemoor again.")
                                         .arg(lockPath, errnoText(error))));
    }
    return {};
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
    for (int attempt = 0; attempt < LockAttempts; ++attempt) {
        const LockLook look = lookAtLock(storePath, lockPath);
        if (look.outcome == LockLook::Outcome::Refused) {
            *error = look.problem;
            return nullptr;
        }
        if (look.outcome == LockLook::Outcome::Replaced)
            continue;
        // QLockFile only creates the file here: with none in the way, it reads none.
        if (lock->tryLock(0))
            return lock;
        if (lock->error() != QLockFile::LockFailedError) {
            *error = StoreError{StoreError::Kind::Unreachable,
                                folderProblem(QFileInfo(storePath).absolutePath())
                                    .value_or(QStringLiteral("The game library's lock file %1 cannot be created.")
                                                  .arg(lockPath))};
            return nullptr;
        }
        // Another copy made its lock meanwhile: the next look judges it.
    }
    *error = StoreError{StoreError::Kind::Unreachable, inUseMessage()};
    return nullptr;
}

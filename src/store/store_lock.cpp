#include "store/store_lock.h"

#include "store/file_descriptor.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QSysInfo>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lock of ours is a few short lines; whatever lies beyond is not read.
constexpr qsizetype LockPrefixSize = 4096;

// The lines every lock holds: process id, program, host name, machine id, boot id.
constexpr qsizetype LockLines = 5;

// A lock file is made empty, then locked and written microseconds later. One that is
// empty or cut short and younger than this may be another copy's in that moment: it is
// looked at again after `WriterPause`, and taken over if it is still unfinished then.
// An older one was left by a copy that never finished it.
constexpr std::chrono::seconds WritingTime{10};

// A stale lock taken away may be replaced at once by another copy starting beside this
// one; the lock is looked at afresh that many times before giving up.
constexpr int LockAttempts = 3;

// The longest host name or machine id that a lock names.
constexpr qsizetype MachineLineLimit = 255;

QString inUseMessage()
{
    return QStringLiteral("The game library is in use by another running copy of Brindlemoor. Switch to that "
                          "copy's window, or quit that copy and start Brindlemoor again.");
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

// The lines that name this process as the lock's holder.
QByteArray lockContents()
{
    const qint64 pid = QCoreApplication::applicationPid();
    return QByteArray::number(pid) + '\n' + programOf(pid).toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n'
        + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
}

// A lock's line as text that can name a computer; none when it is empty, too long, no
// UTF-8 or holds control characters.
std::optional<QString> machineText(const QByteArray& line)
{
    if (line.isEmpty() || line.size() > MachineLineLimit)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(line);
    if (utf8.hasError())
        return std::nullopt;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return std::nullopt;
    }
    return text;
}

// Which computer a whole lock names: its machine id where both it and this computer
// have one, else its host name. `host` gets the host name when it can be read.
enum class Machine { This, Other, Unknown };
Machine machineOf(const QList<QByteArray>& lines, QString* host)
{
    const std::optional<QString> hostName = machineText(lines.value(2));
    *host = hostName.value_or(QString());
    const QByteArray machineId = lines.value(3);
    const QByteArray ours = QSysInfo::machineUniqueId();
    if (!machineId.isEmpty() && !ours.isEmpty()) {
        if (!machineText(machineId))
            return Machine::Unknown;
        return machineId == ours ? Machine::This : Machine::Other;
    }
    if (!hostName)
        return Machine::Unknown;
    return *hostName == QSysInfo::machineHostName() ? Machine::This : Machine::Other;
}

// Whether the copy named by a whole lock of this computer may still run, judged by its
// lines alone, as where the file system keeps no native locks: it may, when it names a
// live process of the program it names in this boot. Any other names no running copy
// of ours: one from an earlier boot, one whose process is gone or now runs another
// program (ids are reused), one naming no program.
bool holderMayBeRunning(const QList<QByteArray>& lines, qint64 pid)
{
    const QByteArray bootId = lines.value(4);
    if (!bootId.isEmpty() && bootId != QSysInfo::bootUniqueId())
        return false;
    if (::kill(pid_t(pid), 0) == -1 && errno == ESRCH)
        return false;
    const QString holder = QString::fromUtf8(lines.value(1));
    return !holder.isEmpty() && programOf(pid) == holder;
}

// Whether the file was changed so recently that its writer may be at work on it. A time
// ahead of the clock counts as recent as well, up to as far.
bool isYoung(const struct stat& file)
{
    struct timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto age = std::chrono::seconds(now.tv_sec - file.st_mtim.tv_sec)
        + std::chrono::nanoseconds(now.tv_nsec - file.st_mtim.tv_nsec);
    return std::chrono::abs(age) < WritingTime;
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

// The lock of another computer can't be judged from here: a copy there may still use
// the library (a shared home folder), or it was left when the library was copied from
// there (a home folder restored onto a reinstalled computer). Only the user can tell.
QString otherComputerProblem(const QString& lockPath, const QString& host)
{
    if (host.isEmpty())
        return QStringLiteral("The game library is locked by Brindlemoor on another computer, which its lock file "
                              "doesn't name. If Brindlemoor is not running on another computer, remove %1, then "
                              "start Brindlemoor again.")
            .arg(lockPath);
    return QStringLiteral("The game library is locked by Brindlemoor on the computer %2. If Brindlemoor is not "
                          "running on %2, remove %1, then start Brindlemoor again.")
        .arg(lockPath, host);
}

// Which file a lock is, whatever its name.
struct FileId
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};

FileId idOf(const struct stat& file)
{
    return {file.st_dev, file.st_ino};
}

// What became of a look at the lock file: there is none (none was there, or the stale
// one was taken away), another one took its place while it was looked at, it is
// `unfinished` and young (its copy may be writing it this moment), or the library can't
// be locked, for `problem`.
struct LockLook
{
    enum class Outcome { Gone, Replaced, Unfinished, Refused };
    Outcome outcome = Outcome::Gone;
    StoreError problem;
    FileId unfinished;
};

LockLook refused(const QString& message)
{
    return {LockLook::Outcome::Refused, StoreError{StoreError::Kind::Unreachable, message}, {}};
}

// Looks at the lock file without waiting on it and without reading more than its first
// few lines, and takes it away when no running copy holds it. Nothing that opens
// whatever lies there and reads all of it (as QLockFile does) can be left to judge it.
// `waitedFor` is an unfinished lock that was given its writer's moment already.
LockLook lookAtLock(const QString& storePath, const QString& lockPath, std::optional<FileId> waitedFor)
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
    const FileDescriptor lock(::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!lock.isValid()) {
        if (errno == ENOENT)
            return {};
        return refused(errno == ELOOP ? notAFileProblem(lockPath, S_IFLNK) : unreadableProblem(lockPath, errno));
    }
    struct stat opened = {};
    if (::fstat(lock.get(), &opened) != 0)
        return refused(unreadableProblem(lockPath, errno));
    if (idOf(opened) != idOf(found))
        return {LockLook::Outcome::Replaced, {}, {}};

    // A lock's lines are written once, whole, after its native lock is taken; they never
    // change after.
    QByteArray contents(LockPrefixSize, Qt::Uninitialized);
    const ssize_t length = ::pread(lock.get(), contents.data(), size_t(contents.size()), 0);
    if (length < 0)
        return refused(unreadableProblem(lockPath, errno));
    contents.truncate(length);
    const bool whole = contents.count('\n') >= LockLines;
    // Taking the native lock of a file still in that moment would make its copy look
    // again, so it is not even tried before that moment has surely passed.
    if (!whole && isYoung(opened) && waitedFor != idOf(opened))
        return {LockLook::Outcome::Unfinished, {}, idOf(opened)};

    // A running copy holds its lock file's native lock for as long as it runs. Holding it
    // here also keeps two copies from removing each other's lock: the file goes only
    // while it is held.
    const bool nativeLockHeld = ::flock(lock.get(), LOCK_EX | LOCK_NB) == 0;
    if (!nativeLockHeld && errno == EWOULDBLOCK)
        return refused(inUseMessage());
    if (whole) {
        const QList<QByteArray> lines = contents.split('\n');
        bool isNumber = false;
        const qint64 pid = lines.value(0).toLongLong(&isNumber);
        // A lock naming no process is no copy's lock, wherever it comes from.
        if (isNumber && pid > 0) {
            QString host;
            if (machineOf(lines, &host) != Machine::This)
                return refused(otherComputerProblem(lockPath, host));
            // Where the file system keeps no native locks, the lines alone tell.
            if (!nativeLockHeld && holderMayBeRunning(lines, pid))
                return refused(inUseMessage());
        }
    }

    // Only the file that was judged goes, not one put in its place since.
    struct stat now = {};
    if (::lstat(name.constData(), &now) != 0)
        return {};
    if (idOf(now) != idOf(opened))
        return {LockLook::Outcome::Replaced, {}, {}};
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

// Makes the lock file where none is, takes its native lock and writes this process's
// lines into it. Sets `failure` to the errno of what failed: EEXIST when another copy's
// lock is there (made meanwhile, or taking it away, or it took this one away as left
// unfinished).
std::unique_ptr<StoreLock> makeLock(const QString& lockPath, int* failure)
{
    // Ready before the file exists, so it stays unfinished for as short a time as can be.
    const QByteArray contents = lockContents();
    QByteArray name = QFile::encodeName(lockPath);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        *failure = errno;
        return nullptr;
    }
    // Where the file system keeps no native locks, the lines alone speak for the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        *failure = EEXIST;
        return nullptr;
    }
    // A copy that waited for this file and found it still unfinished (this process held
    // up for as long) took it away before its native lock was taken here; it is no lock
    // then. Once held, no other copy removes it.
    struct stat made = {};
    struct stat there = {};
    if (::fstat(fd, &made) != 0 || ::lstat(name.constData(), &there) != 0 || idOf(made) != idOf(there)) {
        ::close(fd);
        *failure = EEXIST;
        return nullptr;
    }
    auto lock = std::make_unique<StoreLock>(std::move(name), fd);
    errno = 0;
    if (::write(fd, contents.constData(), size_t(contents.size())) != contents.size()) {
        *failure = errno ? errno : ENOSPC;
        return nullptr;
    }
    ::fdatasync(fd);
    return lock;
}

} // namespace

StoreLock::StoreLock(QByteArray path, int fd)
    : m_path(std::move(path))
    , m_fd(fd)
{
}

StoreLock::~StoreLock()
{
    struct stat held = {};
    struct stat there = {};
    if (::fstat(m_fd, &held) == 0 && ::lstat(m_path.constData(), &there) == 0 && held.st_dev == there.st_dev
        && held.st_ino == there.st_ino)
        ::unlink(m_path.constData());
    ::close(m_fd);
}

QString readOnlyFileSystemProblem(const QString& path)
{
    return QStringLiteral("The game library at %1 lies on a read-only file system.").arg(path);
}

std::unique_ptr<StoreLock> lockStore(const QString& storePath, std::optional<StoreError>* error, const LockPause& pause)
{
    const QString lockPath = storePath + QStringLiteral(".lock");
    const auto inUse = [error] {
        *error = StoreError{StoreError::Kind::Unreachable, inUseMessage()};
        return nullptr;
    };
    std::optional<FileId> waitedFor;
    int attempts = 0;
    while (attempts < LockAttempts) {
        const LockLook look = lookAtLock(storePath, lockPath, waitedFor);
        switch (look.outcome) {
        case LockLook::Outcome::Refused:
            *error = look.problem;
            return nullptr;
        case LockLook::Outcome::Unfinished:
            // One begun while this copy waited for another is a copy starting this moment.
            if (waitedFor)
                return inUse();
            if (pause)
                pause(WriterPause);
            else
                std::this_thread::sleep_for(WriterPause);
            waitedFor = look.unfinished;
            continue;
        case LockLook::Outcome::Replaced:
            ++attempts;
            continue;
        case LockLook::Outcome::Gone:
            break;
        }
        int failure = 0;
        if (std::unique_ptr<StoreLock> lock = makeLock(lockPath, &failure))
            return lock;
        if (failure != EEXIST) {
            *error = StoreError{StoreError::Kind::Unreachable,
                                folderProblem(QFileInfo(storePath).absolutePath())
                                    .value_or(QStringLiteral("The game library's lock file %1 cannot be created.")
                                                  .arg(lockPath))};
            return nullptr;
        }
        // Another copy made its lock meanwhile: the next look judges it.
        ++attempts;
    }
    return inUse();
}

#include "store/file_descriptor.h"
#include "store/store_lock.h"

#include "support/hang_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

const QString InUse = QStringLiteral("The game library is in use by another running copy of Brindlemoor. Switch to "
                                     "that copy's window, or quit that copy and start Brindlemoor again.");

// A process id beyond the kernel's limit, which no process has.
constexpr qint64 NoProcess = 1073741823;

// A lock's lines as a copy of this program writes them, naming the process `pid` on the
// computer `host` with the machine id `machineId`, in this boot.
QByteArray lockLines(qint64 pid, const QByteArray& host, const QByteArray& machineId)
{
    const QByteArray program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    return QByteArray::number(pid) + '\n' + program + '\n' + host + '\n' + machineId + '\n' + QSysInfo::bootUniqueId()
        + '\n';
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The process id a lock file names first.
qint64 holderOf(const QString& lockPath)
{
    return read(lockPath).split('\n').value(0).toLongLong();
}

// One copy of the lock racer: takes and lets go of a store's lock as told.
class Racer
{
public:
    explicit Racer(const QString& storePath) { m_process.start(QStringLiteral(LOCK_RACER_PROGRAM), {storePath}); }
    ~Racer()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(HangGuardMs);
    }
    bool started() { return m_process.waitForStarted(HangGuardMs); }
    qint64 pid() const { return m_process.processId(); }
    void tell(const QByteArray& line) { m_process.write(line + '\n'); }
    void send() { m_process.waitForBytesWritten(HangGuardMs); }
    QByteArray answer()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(HangGuardMs))
                return "no answer";
        }
        return m_process.readLine().trimmed();
    }

private:
    QProcess m_process;
};

// Tells in which order a lock file's holder let it go, by the order in which the kernel
// reports what happens to the file: its removal (its link count changing) must come
// before its holder's descriptor closes, which lets the native lock go. The other way
// round, a copy starting in between takes the lock over and the holder then removes
// that copy's file.
class LetGoWatch
{
public:
    explicit LetGoWatch(const QString& lockPath)
        : m_inotify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        m_watching = ::inotify_add_watch(m_inotify.get(), QFile::encodeName(lockPath).constData(),
                                         IN_ATTRIB | IN_CLOSE_WRITE)
            >= 0;
    }

    // Whether the file was removed while its writer still held it open.
    bool removedBeforeClosed() const
    {
        alignas(inotify_event) char buffer[4096];
        const ssize_t length = ::read(m_inotify.get(), buffer, sizeof buffer);
        for (ssize_t at = 0; m_watching && at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & (IN_ATTRIB | IN_CLOSE_WRITE))
                return event->mask & IN_ATTRIB;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
        return false;
    }

private:
    FileDescriptor m_inotify;
    bool m_watching = false;
};

} // namespace

// Each lock is judged by who can still hold it. A copy that runs holds its lock's native
// lock; one that is being made is empty or cut short for a moment, so a young one is
// looked at again after a pause, and taken over when it is still unfinished (its copy
// died making it); another computer's lock can't be judged from here, and the message
// says whose it is and what to do.
TEST(StoreLock, ALockIsKeptOnlyWhileSomeCopyMayHoldIt)
{
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QString otherComputer = QStringLiteral(
        "The game library is locked by Brindlemoor on the computer old-laptop. If Brindlemoor is not running on "
        "old-laptop, remove %1, then start Brindlemoor again.");
    const QString unnamedComputer = QStringLiteral(
        "The game library is locked by Brindlemoor on another computer, which its lock file doesn't name. If "
        "Brindlemoor is not running on another computer, remove %1, then start Brindlemoor again.");
    const struct
    {
        const char* name;
        QByteArray contents;
        bool young;
        QString message; // none: taken over
        bool paused = false;
    } cases[] = {
        {"another computer's lock (a home folder restored onto a new computer)",
         lockLines(NoProcess, "old-laptop", "0123456789abcdef0123456789abcdef"), false, otherComputer},
        {"a lock whose machine lines can't be read", lockLines(NoProcess, "\xff\xfe", "\x01\x02"), false,
         unnamedComputer},
        {"a lock that names no computer", lockLines(NoProcess, "", ""), false, unnamedComputer},
        {"an empty lock, young, left so", {}, true, {}, true},
        {"a lock cut short, young, left so", "4242\nbrindle", true, {}, true},
        {"an empty lock, old", {}, false, {}},
        {"a lock cut short, old", "4242\nbrindle", false, {}},
        {"a live copy's lock that it doesn't hold (a library copied while it ran)",
         lockLines(QCoreApplication::applicationPid(), host, machine), true, {}},
        {"a lock of this computer whose copy is gone", lockLines(NoProcess, host, machine), true, {}},
        {"a lock naming no process, from anywhere", "abc\nbrindlemoor\nold-laptop\n\n\n", true, {}},
    };
    for (const auto& lockCase : cases) {
        SCOPED_TRACE(lockCase.name);
        TempDir dir;
        const QString storePath = dir.filePath(QStringLiteral("default.store"));
        const QString lockPath = storePath + QStringLiteral(".lock");
        {
            QFile file(lockPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(lockCase.contents);
            file.flush();
            if (!lockCase.young) {
                ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
            }
        }
        std::optional<StoreError> error;
        QList<std::chrono::milliseconds> pauses;
        const std::unique_ptr<StoreLock> lock =
            lockStore(storePath, &error, [&pauses](std::chrono::milliseconds pause) { pauses << pause; });
        EXPECT_EQ(pauses, lockCase.paused ? QList{WriterPause} : QList<std::chrono::milliseconds>{});
        if (lockCase.message.isEmpty()) {
            ASSERT_TRUE(lock) << error.value_or(StoreError{}).message.toStdString();
            EXPECT_EQ(holderOf(lockPath), QCoreApplication::applicationPid());
            continue;
        }
        EXPECT_FALSE(lock);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, StoreError::Kind::Unreachable);
        EXPECT_EQ(error->message, lockCase.message.arg(lockPath));
        EXPECT_EQ(read(lockPath), lockCase.contents) << "left as it was";
    }
}

// A young lock that is empty or cut short may be one a copy is making this moment: what
// the copy does while this one pauses decides. A copy that finished it holds it; one that
// began a lock of its own meanwhile is starting; a lock given up is free.
TEST(StoreLock, AnUnfinishedLockIsJudgedAgainAfterAPause)
{
    const QByteArray lines = lockLines(QCoreApplication::applicationPid(), QSysInfo::machineHostName().toUtf8(),
                                       QSysInfo::machineUniqueId());
    // The other copy's descriptor of the lock it was making.
    std::optional<FileDescriptor> writer;
    const struct
    {
        const char* name;
        std::function<void(const QByteArray& lockPath)> meanwhile;
        bool held;
    } cases[] = {
        {"the copy finished it",
         [&](const QByteArray& lockPath) {
             writer.emplace(::open(lockPath.constData(), O_WRONLY | O_CLOEXEC));
             ASSERT_EQ(::flock(writer->get(), LOCK_EX | LOCK_NB), 0);
             ASSERT_EQ(::write(writer->get(), lines.constData(), size_t(lines.size())), lines.size());
         },
         false},
        {"another copy began a lock in its place",
         [&](const QByteArray& lockPath) {
             // Kept open, so the new file can't have its inode number.
             writer.emplace(::open(lockPath.constData(), O_RDONLY | O_CLOEXEC));
             ASSERT_EQ(::unlink(lockPath.constData()), 0);
             ASSERT_GE(FileDescriptor(::open(lockPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)).get(), 0);
         },
         false},
        {"the copy gave it up", [](const QByteArray& lockPath) { ASSERT_EQ(::unlink(lockPath.constData()), 0); }, true},
    };
    for (const auto& pauseCase : cases) {
        SCOPED_TRACE(pauseCase.name);
        TempDir dir;
        const QString storePath = dir.filePath(QStringLiteral("default.store"));
        const QByteArray lockPath = QFile::encodeName(storePath + QStringLiteral(".lock"));
        ASSERT_GE(FileDescriptor(::open(lockPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)).get(), 0);
        int pauses = 0;
        std::optional<StoreError> error;
        const std::unique_ptr<StoreLock> lock = lockStore(storePath, &error, [&](std::chrono::milliseconds) {
            ++pauses;
            pauseCase.meanwhile(lockPath);
        });
        EXPECT_EQ(pauses, 1);
        EXPECT_EQ(bool(lock), pauseCase.held);
        if (!pauseCase.held) {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->message, InUse);
        }
        writer.reset();
    }
}

// A copy that runs holds its lock, whether it locked with this code or with QLockFile,
// and a lock let go leaves no file behind.
TEST(StoreLock, ARunningCopysLockIsHeldAndGoesWithIt)
{
    TempDir dir;
    const QString storePath = dir.filePath(QStringLiteral("default.store"));
    const QString lockPath = storePath + QStringLiteral(".lock");
    std::optional<StoreError> error;
    {
        std::unique_ptr<StoreLock> running = lockStore(storePath, &error);
        ASSERT_TRUE(running);
        const QByteArray held = read(lockPath);
        EXPECT_EQ(held.count('\n'), 5) << "process id, program, host, machine id, boot id";
        EXPECT_FALSE(lockStore(storePath, &error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->message, InUse);
        EXPECT_EQ(read(lockPath), held);
    }
    EXPECT_FALSE(QFileInfo::exists(lockPath));

    QLockFile otherBuild(lockPath);
    ASSERT_TRUE(otherBuild.tryLock(0));
    error.reset();
    EXPECT_FALSE(lockStore(storePath, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, InUse);
    otherBuild.unlock();
    EXPECT_TRUE(lockStore(storePath, &error));
}

// Two copies started at the same moment (a double click on a launcher), and a copy
// starting as another quits: whatever the order in which their steps interleave, never
// do both hold the library, and the one that holds it holds its file too; the one that
// quits removes its file before it lets the native lock go, which no interleaving of a
// few rounds may happen to show. Each round one racer has a head start of a microsecond
// more, up to 30 either way, to meet every interleaving of their steps.
TEST(StoreLock, CopiesRacingForTheLockNeverBothHoldIt)
{
    TempDir dir;
    const QString storePath = dir.filePath(QStringLiteral("default.store"));
    const QString lockPath = storePath + QStringLiteral(".lock");
    Racer first(storePath);
    Racer second(storePath);
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(second.started());

    // Tells both racers their commands at once and returns their answers.
    const auto race = [](int round, Racer& x, const char* xCommand, Racer& y, const char* yCommand) {
        const int headStart = round % 61 - 30;
        x.tell(xCommand + QByteArray(" ") + QByteArray::number(std::max(headStart, 0)));
        y.tell(yCommand + QByteArray(" ") + QByteArray::number(std::max(-headStart, 0)));
        x.send();
        y.send();
        return std::make_pair(x.answer(), y.answer());
    };
    const auto free = [](Racer& racer) {
        racer.tell("free 0");
        racer.send();
        return racer.answer();
    };

    constexpr int Rounds = 800;
    int bothHeld = 0;
    int noneHeld = 0;
    int heldWithoutItsFile = 0;
    int letGoOpen = 0;
    int takenAsTheOtherQuit = 0;
    for (int round = 0; round < Rounds; ++round) {
        // Both start.
        const auto [firstAnswer, secondAnswer] = race(round, first, "take", second, "take");
        const bool firstHeld = firstAnswer == "held";
        const bool secondHeld = secondAnswer == "held";
        bothHeld += firstHeld && secondHeld;
        noneHeld += !firstHeld && !secondHeld;
        if (firstHeld == secondHeld) {
            free(first);
            free(second);
            continue;
        }
        Racer& holder = firstHeld ? first : second;
        Racer& other = firstHeld ? second : first;
        heldWithoutItsFile += holderOf(lockPath) != holder.pid();

        // The holder quits as the other starts again.
        const LetGoWatch letGo(lockPath);
        const auto [freed, otherAnswer] = race(round, holder, "free", other, "take");
        EXPECT_EQ(freed, "freed");
        letGoOpen += !letGo.removedBeforeClosed();
        if (otherAnswer == "held") {
            ++takenAsTheOtherQuit;
            heldWithoutItsFile += holderOf(lockPath) != other.pid();
            free(other);
        }
        EXPECT_FALSE(QFileInfo::exists(lockPath)) << "a lock let go leaves no file";
    }
    EXPECT_EQ(bothHeld, 0);
    EXPECT_EQ(heldWithoutItsFile, 0);
    EXPECT_EQ(letGoOpen, 0) << "a holder lets its native lock go only once its file is gone";
    EXPECT_EQ(noneHeld, 0) << "one of two copies started at once opens the library";
    std::printf("%d rounds; the lock was taken %d times as its holder let it go\n", Rounds, takenAsTheOtherQuit);
}

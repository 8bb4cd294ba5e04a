#include "store_test_support.h"

#include "store/store_lock.h"
#include "support/hang_guard.h"
#include "support/raw_sql.h"
#include "support/read_only_folder.h"
#include "support/unprivileged_account.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

StoreError::Kind openFailure(const QString& path)
{
    ModelContext::OpenResult result = ModelContext::open(path);
    EXPECT_FALSE(result.context);
    EXPECT_TRUE(result.error.has_value());
    return result.error ? result.error->kind : StoreError::Kind::Unreachable;
}

QString storeWithGames(const TempDir& dir, int count)
{
    const QString path = dir.filePath(QStringLiteral("default.store"));
    auto context = openStore(path);
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    for (int i = 0; i < count; ++i)
        addGame(*context, column, QStringLiteral("Game %1 with a longer title to fill pages").arg(i), i);
    context.reset();
    return path;
}

// A lock as a copy of Brindlemoor on this machine leaves it when it is killed, naming
// the process `pid`. The default can't belong to a running process (it lies beyond the
// kernel's limit).
void writeStaleLock(const QString& storePath, qint64 pid = 1073741823)
{
    const QString lockPath = storePath + QStringLiteral(".lock");
    QByteArray contents;
    {
        QLockFile ours(lockPath);
        ASSERT_TRUE(ours.tryLock(0));
        QFile file(lockPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        contents = file.readAll();
    }
    contents = QByteArray::number(pid) + contents.mid(contents.indexOf('\n'));
    QFile file(lockPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// The bytes this process has read from files so far, by the kernel's count; none where
// the kernel keeps no count.
std::optional<qint64> bytesReadByThisProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return std::nullopt;
}

// A small file system of its own, mounted at a folder of a test and unmounted with it.
class OwnFileSystem
{
public:
    explicit OwnFileSystem(const QString& folder)
        : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=4m") == 0;
    }
    ~OwnFileSystem()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    // False where this process may not mount.
    bool isMounted() const { return m_mounted; }
    bool makeReadOnly() { return ::mount(nullptr, m_folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

} // namespace

TEST(ModelContextOpen, CreatesAnEmptyStoreInWalModeWithItsCompanions)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("nested/folder/default.store"));
    auto context = openStore(path);
    ASSERT_TRUE(context);
    EXPECT_TRUE(context->games().isEmpty());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(path + QStringLiteral("-wal")));
    EXPECT_TRUE(QFile::exists(path + QStringLiteral("-shm")));
}

TEST(ModelContextOpen, AnEmptyFileIsAnEmptyLibrary)
{
    TempDir dir;
    const QString path = dir.write(QStringLiteral("default.store"), {});
    EXPECT_TRUE(openStore(path));
}

TEST(ModelContextOpen, TellsAnUnreadableStoreFromAnUnreachableOne)
{
    TempDir dir;
    QByteArray garbage(4096, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919) % 251);
    EXPECT_EQ(openFailure(dir.write(QStringLiteral("garbage.store"), garbage)), StoreError::Kind::Unreadable);
    EXPECT_EQ(openFailure(dir.write(QStringLiteral("text.store"), "name,title\nnot a database\n")),
              StoreError::Kind::Unreadable);

    const QString truncated = storeWithGames(dir, 400);
    QFile file(truncated);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_GT(file.size(), 8192);
    file.resize(file.size() / 2);
    file.close();
    EXPECT_EQ(openFailure(truncated), StoreError::Kind::Unreadable);

    TempDir other;
    const QString foreign = other.filePath(QStringLiteral("default.store"));
    runSql(foreign, "CREATE TABLE contacts (name TEXT)");
    EXPECT_EQ(openFailure(foreign), StoreError::Kind::Unreadable);
}

TEST(ModelContextOpen, ASmashedPageFailsTheIntegrityCheck)
{
    TempDir dir;
    const QString path = storeWithGames(dir, 400);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_GT(file.size(), 4 * 4096);
    file.seek(3 * 4096);
    file.write(QByteArray(4096, '\x5a'));
    file.close();
    EXPECT_EQ(openFailure(path), StoreError::Kind::Unreadable);
}

// The integrity check reads every page, as long as loading the library takes, so it runs
// only when the last session did not end cleanly (its log is still there): a damaged
// page that loading never reads, one of the free pages that deleted games left, is
// found only then.
TEST(ModelContextOpen, TheIntegrityCheckRunsAfterASessionThatEndedMidway)
{
    TempDir dir;
    const QString path = storeWithGames(dir, 400);
    runSql(path, "DELETE FROM Game WHERE key > 20");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(32); // the header's number of the first page of the free list
    const QByteArray number = file.read(4);
    const qint64 freePage = (uchar(number[0]) << 24) | (uchar(number[1]) << 16) | (uchar(number[2]) << 8) | uchar(number[3]);
    ASSERT_GT(freePage, 1);
    file.seek((freePage - 1) * 4096);
    file.write(QByteArray(4096, '\x5a'));
    file.close();

    EXPECT_TRUE(ModelContext::open(path).context); // closed cleanly: not checked

    dir.write(QStringLiteral("default.store-wal"), {});
    EXPECT_EQ(openFailure(path), StoreError::Kind::Unreadable);
}

TEST(ModelContextOpen, SchemasItCannotUseAreUnreadable)
{
    TempDir dir;
    const QString newer = storeWithGames(dir, 1);
    runSql(newer, "UPDATE Metadata SET value = '2.0.0' WHERE key = 'schemaVersion'");
    EXPECT_EQ(openFailure(newer), StoreError::Kind::Unreadable);

    TempDir other;
    const QString lacking = other.filePath(QStringLiteral("default.store"));
    runSql(lacking, "CREATE TABLE Metadata (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                    "INSERT INTO Metadata VALUES ('schemaVersion', '1.0.0');"
                    "CREATE TABLE BoardColumn (key INTEGER PRIMARY KEY, name TEXT, \"order\" INTEGER, colorHex TEXT,"
                    " sortOptionRaw TEXT, isCollapsed INTEGER);"
                    "CREATE TABLE Game (key INTEGER PRIMARY KEY, id TEXT);");
    EXPECT_EQ(openFailure(lacking), StoreError::Kind::Unreadable);
}

TEST(ModelContextOpen, AStoreInUseByAnotherCopyIsUnreachableAndUntouched)
{
    TempDir dir;
    const QString path = storeWithGames(dir, 3);
    const QByteArray before = dir.read(QStringLiteral("default.store"));

    QLockFile otherCopy(path + QStringLiteral(".lock"));
    ASSERT_TRUE(otherCopy.tryLock(0));
    EXPECT_EQ(openFailure(path), StoreError::Kind::Unreachable);
    EXPECT_EQ(dir.read(QStringLiteral("default.store")), before);

    otherCopy.unlock();
    auto context = openStore(path);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->games().size(), 3);
}

TEST(ModelContextOpen, AStoreHeldByAnotherWriterIsUnreachable)
{
    TempDir dir;
    const QString path = storeWithGames(dir, 1);
    QFile::remove(path + QStringLiteral(".lock"));

    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(openFailure(path), StoreError::Kind::Unreachable);
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
}

// The reason given must be the true one: only a running copy makes the library "in use";
// a lock left by a copy that is gone is taken over, or, where it can't be removed, the
// folder's own problem is named.
TEST(ModelContextOpen, TellsWhyTheLibraryCannotBeLocked)
{
    const QString inUse = QStringLiteral("The game library is in use by another running copy of Brindlemoor. Switch to "
                                         "that copy's window, or quit that copy and start Brindlemoor again.");
    {
        SCOPED_TRACE("held by a running copy");
        TempDir dir;
        const QString path = storeWithGames(dir, 3);
        QLockFile otherCopy(path + QStringLiteral(".lock"));
        ASSERT_TRUE(otherCopy.tryLock(0));
        const QByteArray lockBefore = dir.read(QStringLiteral("default.store.lock"));
        ModelContext::OpenResult result = ModelContext::open(path);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->message, inUse);
        EXPECT_EQ(dir.read(QStringLiteral("default.store.lock")), lockBefore);
    }
    {
        SCOPED_TRACE("stale lock, writable folder");
        TempDir dir;
        const QString path = storeWithGames(dir, 3);
        writeStaleLock(path);
        auto context = openStore(path);
        ASSERT_TRUE(context);
        EXPECT_EQ(context->games().size(), 3);
    }
    {
        // No copy of ours leaves such a lock (it is written whole), yet one can be left by
        // a crash of the machine or by hand: once it is too old to be a lock another copy
        // is still writing, it must not keep the user out.
        const QByteArray live = QByteArray::number(QCoreApplication::applicationPid());
        const struct
        {
            const char* name;
            QByteArray contents;
        } unreadable[] = {
            {"empty lock", {}},
            {"lock of garbage", QByteArray("\x01\xff not a lock\n\n", 15)},
            {"lock naming a live process but no program", live + "\n\n"},
            {"lock with a process id that is no number", "12ab\nbrindlemoor\n"},
        };
        for (const auto& lock : unreadable) {
            SCOPED_TRACE(lock.name);
            TempDir dir;
            const QString path = storeWithGames(dir, 3);
            QFile file(path + QStringLiteral(".lock"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(lock.contents);
            file.flush();
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
            file.close();
            auto context = openStore(path);
            ASSERT_TRUE(context);
            EXPECT_EQ(context->games().size(), 3);
            // The lock is the library's own now: a second open is kept out.
            ModelContext::OpenResult second = ModelContext::open(path);
            ASSERT_TRUE(second.error);
            EXPECT_EQ(second.error->message, inUse);
        }
    }
    {
        SCOPED_TRACE("stale lock, folder that can't be written");
        TempDir dir;
        const QString path = storeWithGames(dir, 3);
        writeStaleLock(path);
        const QByteArray before = dir.read(QStringLiteral("default.store"));
        withReadOnlyFolder(dir.path(), [&] {
            ModelContext::OpenResult result = ModelContext::open(path);
            ASSERT_TRUE(result.error);
            EXPECT_EQ(result.error->kind, StoreError::Kind::Unreachable);
            EXPECT_EQ(result.error->message, QStringLiteral("The game library's folder %1 cannot be written.").arg(dir.path()));
        });
        EXPECT_EQ(dir.read(QStringLiteral("default.store")), before);
    }
    {
        // Process ids are reused: the one in the lock now runs another program.
        SCOPED_TRACE("lock naming a live process of another program, folder that can't be written");
        QProcess otherProgram;
        otherProgram.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        ASSERT_TRUE(otherProgram.waitForStarted(HangGuardMs));
        TempDir dir;
        const QString path = storeWithGames(dir, 3);
        writeStaleLock(path, otherProgram.processId());
        withReadOnlyFolder(dir.path(), [&] {
            ModelContext::OpenResult result = ModelContext::open(path);
            ASSERT_TRUE(result.error);
            EXPECT_EQ(result.error->message, QStringLiteral("The game library's folder %1 cannot be written.").arg(dir.path()));
        });
        auto context = openStore(path);
        ASSERT_TRUE(context) << "taken over where the folder can be written";
        EXPECT_EQ(context->games().size(), 3);
        otherProgram.kill();
        otherProgram.waitForFinished();
    }
    {
        SCOPED_TRACE("a folder in place of the store");
        TempDir dir;
        const QString path = dir.filePath(QStringLiteral("default.store"));
        ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/photos")));
        ModelContext::OpenResult result = ModelContext::open(path);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->kind, StoreError::Kind::Unreachable);
        EXPECT_EQ(result.error->message, QStringLiteral("A folder is in the way of the game library's file %1.").arg(path));
        EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/photos")));
    }
}

// Where the lock belongs lies something that no running copy holds. It is taken over
// where that is safe; where it is not (no plain file, no right to read it), the message
// names it and the way out, and it stays as it was. Nothing there is waited on: a named
// pipe that is opened blocks until something writes into it.
TEST(ModelContextOpen, ALockNoRunningCopyHoldsIsTakenOverOrNamedWithTheWayOut)
{
    const auto notAFile = [](const char* kind) {
        return QStringLiteral("The game library's lock file %1 is %2, not a file. Remove %1, then start Brindlemoor "
                              "again.")
            .arg(QStringLiteral("%1"), QLatin1String(kind));
    };
    const QString unreadable = QStringLiteral("The game library's lock file %1 cannot be read (%2), so Brindlemoor "
                                              "can't tell whether another copy is using the library. If no copy of "
                                              "Brindlemoor is running, remove %1, then start Brindlemoor again.")
                                   .arg(QStringLiteral("%1"), QString::fromLocal8Bit(std::strerror(EACCES)));
    const auto encoded = [](const QString& path) { return QFile::encodeName(path); };
    const struct
    {
        const char* name;
        std::function<void(const QString& lock)> make;
        bool madeByAnotherAccount;
        QString message; // none: taken over
    } cases[] = {
        {"a folder", [](const QString& lock) { QDir().mkpath(lock + QStringLiteral("/inside")); }, false,
         notAFile("a folder")},
        {"a dangling symbolic link",
         [&](const QString& lock) { ASSERT_EQ(::symlink("nowhere", encoded(lock).constData()), 0); }, false,
         notAFile("a symbolic link")},
        {"a named pipe", [&](const QString& lock) { ASSERT_EQ(::mkfifo(encoded(lock).constData(), 0600), 0); }, false,
         notAFile("a named pipe")},
        {"the user's own stale lock made unreadable",
         [&](const QString& lock) {
             writeStaleLock(lock.chopped(5));
             ASSERT_EQ(::chmod(encoded(lock).constData(), 0), 0);
         },
         false, unreadable},
        {"a stale lock of another account that can be read",
         [&](const QString& lock) {
             writeStaleLock(lock.chopped(5));
             ASSERT_EQ(::chmod(encoded(lock).constData(), 0644), 0);
         },
         true, {}},
        {"a stale lock of another account that can't be read",
         [&](const QString& lock) {
             writeStaleLock(lock.chopped(5));
             ASSERT_EQ(::chmod(encoded(lock).constData(), 0600), 0);
         },
         true, unreadable},
    };
    const bool twoAccounts = UnprivilegedAccount::canActAsAnother();
    for (const auto& lockCase : cases) {
        SCOPED_TRACE(lockCase.name);
        if (lockCase.madeByAnotherAccount && !twoAccounts) {
            std::printf("Not run here: \"%s\" needs root to make a file of another account.\n", lockCase.name);
            continue;
        }
        TempDir dir;
        const QString path = storeWithGames(dir, 3);
        const QString lockPath = path + QStringLiteral(".lock");
        if (twoAccounts)
            UnprivilegedAccount::giveFolder(dir.path());
        if (lockCase.madeByAnotherAccount)
            lockCase.make(lockPath);
        std::optional<UnprivilegedAccount::Acting> user;
        if (twoAccounts) {
            ASSERT_TRUE(user.emplace().switched());
        }
        if (!lockCase.madeByAnotherAccount)
            lockCase.make(lockPath);
        struct stat before = {};
        ASSERT_EQ(::lstat(encoded(lockPath).constData(), &before), 0);

        ModelContext::OpenResult result = ModelContext::open(path);
        if (lockCase.message.isEmpty()) {
            ASSERT_TRUE(result.context) << result.error.value_or(StoreError{}).message.toStdString();
            EXPECT_EQ(result.context->games().size(), 3);
            ModelContext::OpenResult second = ModelContext::open(path);
            ASSERT_TRUE(second.error) << "the lock is the library's own now";
            EXPECT_EQ(second.error->message,
                      QStringLiteral("The game library is in use by another running copy of Brindlemoor. Switch "
                                     "to that copy's window, or quit that copy and start Brindlemoor again."));
            continue;
        }
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->kind, StoreError::Kind::Unreachable);
        EXPECT_EQ(result.error->message, lockCase.message.arg(lockPath));
        struct stat after = {};
        ASSERT_EQ(::lstat(encoded(lockPath).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
    }
}

// A lock of garbage hundreds of megabytes long is judged by its first lines alone, and
// taken over, without the start reading the rest.
TEST(ModelContextOpen, AHugeLockIsJudgedByItsFirstLines)
{
    TempDir dir;
    const QString path = storeWithGames(dir, 3);
    QFile lock(path + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray("\x01\xff not a lock\n", 13));
    ASSERT_TRUE(lock.resize(qint64(300) << 20)); // the rest is a hole: nothing to write
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    lock.close();

    const std::optional<qint64> readBefore = bytesReadByThisProcess();
    auto context = openStore(path);
    const std::optional<qint64> readAfter = bytesReadByThisProcess();
    ASSERT_TRUE(context);
    EXPECT_EQ(context->games().size(), 3);
    if (readBefore && readAfter) {
        EXPECT_LT(*readAfter - *readBefore, qint64(1) << 20);
    }
}

// Judging a file is reading it: another program's database, which is no library of
// ours, keeps every byte (its journal mode included) for the backup to copy.
TEST(ModelContextOpen, AFileThatIsNotOursIsJudgedWithoutAWrite)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("default.store"));
    runSql(path, "PRAGMA journal_mode=DELETE; CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('Ada')");
    const QByteArray before = dir.read(QStringLiteral("default.store"));
    EXPECT_EQ(openFailure(path), StoreError::Kind::Unreadable);
    EXPECT_EQ(dir.read(QStringLiteral("default.store")), before);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
}

// SQLite would quietly throw away a log that has no store file beside it, and with it
// whatever library it held.
TEST(ModelContextOpen, ALogWithoutItsStoreIsUnreadableAndKept)
{
    for (const char* companion : {"-wal", "-shm"}) {
        SCOPED_TRACE(companion);
        TempDir dir;
        const QString path = dir.filePath(QStringLiteral("default.store"));
        const QString log = dir.write(QStringLiteral("default.store") + QLatin1String(companion), QByteArray(4152, 'w'));
        EXPECT_EQ(openFailure(path), StoreError::Kind::Unreadable);
        EXPECT_EQ(dir.read(QFileInfo(log).fileName()), QByteArray(4152, 'w'));
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

// Every library knows itself by an id of its own, which its store file carries from the
// first open on: a new store gets one, a store from before ids gets one at its next open,
// and it never changes.
TEST(ModelContextOpen, EveryLibraryHasItsOwnIdInItsStoreFile)
{
    TempDir dir;
    const QString first = dir.filePath(QStringLiteral("first.store"));
    const QString second = dir.filePath(QStringLiteral("second.store"));
    auto firstContext = openStore(first);
    auto secondContext = openStore(second);
    const QString firstId = readMainFileCell(first, "SELECT value FROM Metadata WHERE key = 'libraryId'");
    EXPECT_FALSE(firstId.isEmpty());
    EXPECT_NE(firstId, readMainFileCell(second, "SELECT value FROM Metadata WHERE key = 'libraryId'"));
    firstContext.reset();
    ASSERT_TRUE(openStore(first));
    EXPECT_EQ(readCell(first, "SELECT value FROM Metadata WHERE key = 'libraryId'"), firstId);

    secondContext.reset();
    runSql(second, "DELETE FROM Metadata WHERE key = 'libraryId'");
    auto older = openStore(second);
    ASSERT_TRUE(older);
    EXPECT_FALSE(readMainFileCell(second, "SELECT value FROM Metadata WHERE key = 'libraryId'").isEmpty());
}

// A read-only mount is named as such, not as a missing permission, for a library there
// and for one that would be made there.
TEST(ModelContextOpen, ALibraryOnAReadOnlyFileSystemIsToldAsSuch)
{
    TempDir dir;
    OwnFileSystem fileSystem(dir.filePath(QStringLiteral("mount")));
    if (!fileSystem.isMounted())
        GTEST_SKIP() << "this process may not mount a file system";
    const QString folder = dir.filePath(QStringLiteral("mount"));
    const QString existing = folder + QStringLiteral("/default.store");
    openStore(existing).reset();
    ASSERT_TRUE(fileSystem.makeReadOnly());

    for (const QString& path : {existing, folder + QStringLiteral("/new.store")}) {
        ModelContext::OpenResult result = ModelContext::open(path);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->kind, StoreError::Kind::Unreachable);
        EXPECT_EQ(result.error->message, readOnlyFileSystemProblem(path == existing ? path : folder));
    }
}

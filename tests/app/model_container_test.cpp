#include "app_test_support.h"

#include "app/model_container.h"

#include <QLockFile>

#include <functional>

#include <sqlite3.h>

namespace {

// Adds a column of `count` games named after `prefix` and saves.
void addGames(ModelContext& context, int count, const QString& prefix = QStringLiteral("Game"))
{
    auto* column = new BoardColumn(QStringLiteral("Backlog"), 0, QStringLiteral("#5E5CE6"));
    context.insert(column);
    for (int i = 0; i < count; ++i) {
        Game::Init init;
        init.title = QStringLiteral("%1 %2").arg(prefix).arg(i);
        init.order = i;
        init.column = column;
        context.insert(new Game(init));
    }
    ASSERT_TRUE(context.save());
}

// A library with a column and three games, closed again.
void writeLibrary(const QString& storePath, int games = 3)
{
    ModelContext::OpenResult opened = ModelContext::open(storePath);
    ASSERT_TRUE(opened.context);
    addGames(*opened.context, games);
}

// The store's files as they lie while it is open, copied beside `storePath`: what a
// crash or a copy taken from a running machine leaves.
void copyOpenStore(const QString& openStorePath, const QString& storePath, const QStringList& suffixes)
{
    for (const QString& suffix : suffixes)
        writeFile(storePath + suffix, readFile(openStorePath + suffix));
}

void truncateToHalf(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() / 2));
}

// Another program's database, in the rollback-journal mode most programs use.
void writeForeignDatabase(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE; CREATE TABLE notes (text TEXT);"
                               "INSERT INTO notes VALUES ('shopping list');", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The write-ahead log of a library whose store file is gone: the log alone holds games.
void writeOrphanLog(const QString& storePath)
{
    TempDir elsewhere;
    const QString otherStore = elsewhere.filePath(QStringLiteral("default.store"));
    ModelContext::OpenResult opened = ModelContext::open(otherStore);
    ASSERT_TRUE(opened.context);
    auto* column = new BoardColumn(QStringLiteral("Backlog"), 0, QStringLiteral("#5E5CE6"));
    opened.context->insert(column);
    ASSERT_TRUE(opened.context->save());
    const QByteArray log = readFile(otherStore + QStringLiteral("-wal"));
    ASSERT_FALSE(log.isEmpty());
    writeFile(storePath + QStringLiteral("-wal"), log);
}

} // namespace

TEST(ModelContainer, OpensAGoodLibraryAsItIs)
{
    AppFolders app;
    writeLibrary(app.paths.storeFile());
    ModelContainerResult result = makeModelContainer(app.paths, app.settings);
    ASSERT_TRUE(result.context);
    EXPECT_EQ(result.context->games().size(), 3);
    EXPECT_FALSE(QFileInfo::exists(app.paths.recoveryFolder()));
    EXPECT_FALSE(app.hasPendingMessage());
}

// A store that isn't ours to read is set aside with verified copies, and a fresh, empty
// and working library takes its place.
TEST(ModelContainer, ReplacesAnUnreadableStoreWithAFreshOne)
{
    for (const char* kind : {"garbage", "truncated"}) {
        SCOPED_TRACE(kind);
        AppFolders app;
        const QString store = app.paths.storeFile();
        if (QByteArray(kind) == "garbage") {
            writeFile(store, garbageBytes(4096, 7));
        } else {
            writeLibrary(store);
            truncateToHalf(store);
        }
        const QByteArray before = readFile(store);

        ModelContainerResult result = makeModelContainer(app.paths, app.settings);

        ASSERT_TRUE(result.context) << result.fatalMessage.toStdString();
        EXPECT_TRUE(result.context->games().isEmpty());
        EXPECT_TRUE(result.context->columns().isEmpty());
        ASSERT_EQ(app.recoveryFolders().size(), 1);
        const QString backup = app.paths.recoveryFolder() + QLatin1Char('/') + app.recoveryFolders().constFirst();
        EXPECT_EQ(readFile(backup + QStringLiteral("/default.store")), before);
        EXPECT_EQ(app.pendingMessage(), ResetWithBackup + backup);

        result.context->insert(new BoardColumn(QStringLiteral("Playing"), 0, QStringLiteral("#FF9F0A")));
        ASSERT_TRUE(result.context->save());
        result.context.reset();
        ModelContext::OpenResult reopened = ModelContext::open(store);
        ASSERT_TRUE(reopened.context);
        EXPECT_EQ(reopened.context->columns().size(), 1);
    }
}

TEST(ModelContainer, ALibraryInUseElsewhereIsLeftUntouched)
{
    AppFolders app;
    const QString store = app.paths.storeFile();
    writeLibrary(store);
    const QByteArray before = readFile(store);
    QLockFile otherCopy(store + QStringLiteral(".lock"));
    ASSERT_TRUE(otherCopy.tryLock(0));

    const ModelContainerResult result = makeModelContainer(app.paths, app.settings);

    EXPECT_FALSE(result.context);
    EXPECT_EQ(result.fatalMessage, QStringLiteral("Brindlemoor can't open your game library: The game library is in "
                                                  "use by another running copy of Brindlemoor. Switch to that copy's "
                                                  "window, or quit that copy and start Brindlemoor again."));
    EXPECT_EQ(readFile(store), before);
    EXPECT_FALSE(QFileInfo::exists(app.paths.recoveryFolder()));
    EXPECT_FALSE(app.hasPendingMessage());
}

TEST(ModelContainer, OnlyTheSecondFailureEndsTheProgram)
{
    AppFolders app;
    int attempts = 0;
    const StoreOpener failing = [&](const QString&) {
        ++attempts;
        return ModelContext::OpenResult{
            nullptr, StoreError{StoreError::Kind::Unreadable, attempts == 1 ? QStringLiteral("first") : QStringLiteral("second")}};
    };
    const ModelContainerResult result = makeModelContainer(app.paths, app.settings, failing);
    EXPECT_EQ(attempts, 2);
    EXPECT_FALSE(result.context);
    EXPECT_EQ(result.fatalMessage, QStringLiteral("Brindlemoor can't open your game library: second"));
}

// What can't be used is backed up byte for byte before anything writes to it or beside
// it: the file is judged without a write, and a log with no store beside it is saved
// before a fresh store (whose SQLite would discard the log) is made.
TEST(ModelContainer, BacksUpWhatItCannotUseExactlyAsItWas)
{
    struct Case
    {
        const char* name;
        QString file;
        std::function<void(const QString& storePath)> make;
    };
    const QList<Case> cases{
        {"another program's database", QStringLiteral("default.store"), writeForeignDatabase},
        {"a log without its store", QStringLiteral("default.store-wal"), writeOrphanLog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFolders app;
        const QString store = app.paths.storeFile();
        c.make(store);
        const QByteArray before = readFile(app.storeFolder() + QLatin1Char('/') + c.file);
        ASSERT_FALSE(before.isEmpty());

        ModelContainerResult result = makeModelContainer(app.paths, app.settings);

        ASSERT_TRUE(result.context) << result.fatalMessage.toStdString();
        EXPECT_TRUE(result.context->columns().isEmpty());
        ASSERT_EQ(app.recoveryFolders().size(), 1);
        const QString backup = app.paths.recoveryFolder() + QLatin1Char('/') + app.recoveryFolders().constFirst();
        EXPECT_EQ(readFile(backup + QLatin1Char('/') + c.file), before);
        EXPECT_EQ(app.pendingMessage(), ResetWithBackup + backup);
        EXPECT_EQ(app.pendingTitle(), QStringLiteral("Game Library Reset"));
    }
}

// A write-ahead log that belongs to another library never turns the library into that
// one: the library opens as it is, the log and its index are kept byte for byte in the
// recovery folder, and the user is told once. A log of the library itself is applied.
TEST(ModelContainer, AWriteAheadLogOfAnotherLibraryIsSetAside)
{
    AppFolders app;
    const QString store = app.paths.storeFile();
    writeLibrary(store, 40);
    const QByteArray storeBefore = readFile(store);

    TempDir elsewhere;
    const QString otherStore = elsewhere.filePath(QStringLiteral("default.store"));
    ModelContext::OpenResult other = ModelContext::open(otherStore);
    ASSERT_TRUE(other.context);
    addGames(*other.context, 80, QStringLiteral("Other"));
    const QByteArray log = readFile(otherStore + QStringLiteral("-wal"));
    const QByteArray index = readFile(otherStore + QStringLiteral("-shm"));
    ASSERT_FALSE(log.isEmpty());
    copyOpenStore(otherStore, store, {QStringLiteral("-wal"), QStringLiteral("-shm")});

    ModelContainerResult result = makeModelContainer(app.paths, app.settings);
    ASSERT_TRUE(result.context) << result.fatalMessage.toStdString();
    EXPECT_EQ(result.context->games().size(), 40);
    EXPECT_EQ(result.context->games().first()->title(), QStringLiteral("Game 0"));
    ASSERT_EQ(app.recoveryFolders().size(), 1);
    const QString backup = app.paths.recoveryFolder() + QLatin1Char('/') + app.recoveryFolders().constFirst();
    EXPECT_EQ(readFile(backup + QStringLiteral("/default.store-wal")), log);
    EXPECT_EQ(readFile(backup + QStringLiteral("/default.store-shm")), index);
    EXPECT_EQ(QDir(backup).entryList(QDir::Files).size(), 2) << "the store itself stays where it is";
    // Nothing was reset, and the words say so.
    EXPECT_EQ(app.pendingTitle(), QStringLiteral("Stray Changes Set Aside"));
    EXPECT_EQ(app.pendingMessage(),
              QStringLiteral("Brindlemoor found unsaved changes beside your game library that belong to another "
                             "library, and opened your library without them. They were saved to:\n")
                  + backup);
    result.context.reset();
    EXPECT_EQ(readFile(store), storeBefore);

    // The library's own log, left by a crash in the middle of work.
    AppFolders crashed;
    ModelContext::OpenResult own = ModelContext::open(store);
    ASSERT_TRUE(own.context);
    own.context->games().first()->setTitle(QStringLiteral("Edited"));
    ASSERT_TRUE(own.context->save());
    copyOpenStore(store, crashed.paths.storeFile(), {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")});
    ModelContainerResult reopened = makeModelContainer(crashed.paths, crashed.settings);
    ASSERT_TRUE(reopened.context) << reopened.fatalMessage.toStdString();
    EXPECT_EQ(reopened.context->games().first()->title(), QStringLiteral("Edited"));
    EXPECT_FALSE(QFileInfo::exists(crashed.paths.recoveryFolder()));
    EXPECT_FALSE(crashed.hasPendingMessage());
}

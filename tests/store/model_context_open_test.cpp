#include "store_test_support.h"

#include <QFile>
#include <QLockFile>

#include <sqlite3.h>

namespace {

StoreError::Kind openFailure(const QString& path)
{
    ModelContext::OpenResult result = ModelContext::open(path);
    EXPECT_FALSE(result.context);
    EXPECT_TRUE(result.error.has_value());
    return result.error ? result.error->kind : StoreError::Kind::Unreachable;
}

void runSql(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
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

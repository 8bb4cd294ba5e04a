/*
 * Checks that a ModelContext writes its records to the store file and reads them back unchanged.
 * Each test opens a store in a temporary directory with openStore and changes records. It then
 * ends the turn, saves, or destroys the context. Finally it reads the result through a freshly
 * opened context, or straight from the file with raw SQL through readCell and readMainFileCell.
 * The cases cover a full round trip, an older schema, when turns are committed and checkpointed,
 * duplicate ids, saves that fail under a lock or a full disk, the file left on close, and exact
 * texts and dates.
 */
#include "store_test_support.h"

#include "support/fillable_disk.h"
#include "support/hang_guard.h"
#include "support/local_time_zone.h"
#include "support/raw_sql.h"
#include "support/sample_library.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

namespace {

// Flattens a record into its field values, read by index from 0 to fieldCount() - 1, so a field
// added to a record is compared here without changing this helper.
QVariantList snapshot(const ModelRecord& record)
{
    QVariantList values;
    for (int field = 0; field < record.fieldCount(); ++field) {
        QVariant value = record.value(field);
        // A column reference compares by where the column sits, not by object.
        if (auto* column = value.value<BoardColumn*>())
            value = column->name();
        // Empty values are kept as they are, so a field with no value must also come back with no
        // value.
        values << value;
    }
    return values;
}

} // namespace

TEST(ModelContextPersistence, EveryPropertyOfEveryRecordSurvivesAReopen)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("default.store"));
    QList<QVariantList> games;
    QList<QVariantList> columns;
    {
        auto context = openStore(path);
        SampleLibraryOptions options;
        // A fixed game count and seed give each run the same library to compare.
        options.gameCount = 120;
        options.seed = 7;
        SampleLibrary::build(*context, options);
        BoardColumn* column = context->columns().first();
        // An absent category must come back absent, not as some default.
        column->setCategoryRaw(std::nullopt);
        column->setIsCollapsed(true);
        column->setSortOption(SortOption::ReleaseDate);
        Game* game = context->games().first();
        game->setVerticalCoverURL(QStringLiteral("file:///media/v.png#custom"));
        game->setIsCustomMainCoverLockedRaw(std::nullopt);
        game->setIsCustomVerticalCoverLockedRaw(true);
        // Quotes and commas inside list items test that the stored form of a list neither splits
        // nor changes them.
        game->setCustomMemories({QStringLiteral("file:///m/1.png"), QStringLiteral("text with \"quotes\", commas")});
        game->setCustomCovers({QStringLiteral("https://x.example/a.jpg#custom")});
        game->setCustomVerticalCovers({QStringLiteral("ü ✓ 🎮")});
        game->setSortIndex(3);
        game->setPersonalNotes(QStringLiteral("line one\nline two"));
        game->setReleaseDate(QDateTime::fromMSecsSinceEpoch(1234567890123));
        // The largest qint64 value checks that the id is never narrowed on its way into the store.
        game->setRawgID(std::numeric_limits<qint64>::max());
        context->games().at(1)->setColumn(nullptr); // a game outside every column
        // The snapshots are taken inside the block. The context is destroyed at its closing brace,
        // and these values are what it must leave in the file.
        for (Game* g : context->games())
            games << snapshot(*g);
        for (BoardColumn* c : context->columns())
            columns << snapshot(*c);
    }
    // Only what the first context wrote to the file can reach this second context.
    auto reopened = openStore(path);
    ASSERT_EQ(reopened->games().size(), games.size());
    for (int i = 0; i < games.size(); ++i)
        EXPECT_EQ(snapshot(*reopened->games().at(i)), games.at(i)) << "game " << i;
    ASSERT_EQ(reopened->columns().size(), columns.size());
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(snapshot(*reopened->columns().at(i)), columns.at(i)) << "column " << i;
    int inColumns = 0;
    for (BoardColumn* c : reopened->columns())
        inColumns += c->games().size();
    // Only the game taken out of its column above is missing from the column lists.
    EXPECT_EQ(inColumns, games.size() - 1);
}

TEST(ModelContextPersistence, AnOlderStoreReadsTheDeclaredDefaultsAndItsFormerNotes)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("default.store"));
    // A library written before genres, the custom lists, the lock flags, the ranking
    // and categories existed, with the notes under their former name.
    runSql(path, "CREATE TABLE Metadata (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                 "INSERT INTO Metadata VALUES ('schemaVersion', '1.0.0');"
                 "CREATE TABLE BoardColumn (key INTEGER PRIMARY KEY, name TEXT NOT NULL, \"order\" INTEGER NOT NULL,"
                 " colorHex TEXT NOT NULL, sortOptionRaw TEXT NOT NULL, isCollapsed INTEGER NOT NULL);"
                 "INSERT INTO BoardColumn VALUES (1, 'Old', 0, '#FF453A', 'Name', 0);"
                 "CREATE TABLE Game (key INTEGER PRIMARY KEY, id TEXT NOT NULL, rawgID INTEGER, title TEXT NOT NULL,"
                 " coverURL TEXT NOT NULL, \"order\" INTEGER NOT NULL, gameDescription TEXT NOT NULL,"
                 " aboutGame TEXT NOT NULL, metascore INTEGER, platforms TEXT NOT NULL, myRating INTEGER NOT NULL,"
                 " dateAdded INTEGER NOT NULL, releaseDate INTEGER, timeToBeat REAL, columnKey INTEGER);"
                 "INSERT INTO Game VALUES (2, '6B29FC40-CA47-1067-B31D-00DD010662DA', 42, 'Old Game', 'file:///c.png',"
                 " 0, 'my old notes', 'about', 88, 'PC', 80, 1700000000000, NULL, 12.5, 1);");
    // The store was written at schemaVersion 1.0.0 with fewer columns. Opening it must succeed and
    // fill in the missing fields.
    auto context = openStore(path);
    ASSERT_TRUE(context);
    ASSERT_EQ(context->games().size(), 1);
    const Game* game = context->games().first();
    // The old gameDescription column carries the notes; they must surface as personalNotes.
    EXPECT_EQ(game->personalNotes(), QStringLiteral("my old notes"));
    for (auto text : {game->genres(), game->developer(), game->publisher(), game->ageRating(), game->gameModes(),
                      game->franchise()})
        EXPECT_EQ(text, QString());
    // With no ranking column in the old table, sortIndex reads its declared default of 999.
    EXPECT_EQ(game->sortIndex(), 999);
    EXPECT_TRUE(game->customMemories().isEmpty());
    EXPECT_TRUE(game->customCovers().isEmpty());
    EXPECT_TRUE(game->customVerticalCovers().isEmpty());
    EXPECT_FALSE(game->isCustomMainCoverLockedRaw().has_value());
    EXPECT_FALSE(game->isCustomVerticalCoverLockedRaw().has_value());
    EXPECT_FALSE(game->verticalCoverURL().has_value());
    EXPECT_FALSE(game->purchasePrice().has_value());
    EXPECT_EQ(game->timeToBeat(), 12.5);
    // The id text from the old row is parsed back into the same QUuid.
    EXPECT_EQ(game->id(), QUuid::fromString(QStringLiteral("6B29FC40-CA47-1067-B31D-00DD010662DA")));
    // columnKey 1 in the old Game row points at the BoardColumn row with key 1.
    ASSERT_EQ(game->column(), context->columns().first());
    EXPECT_FALSE(game->column()->categoryRaw().has_value());
    // With no stored category, the column reads as Uncategorized.
    EXPECT_EQ(game->column()->category(), ColumnCategory::Uncategorized);
    EXPECT_EQ(game->column()->sortOption(), SortOption::Name);
}

// Each turn is announced as one batch and committed when it ends; the checkpoint that
// puts it into the store file itself follows by itself.
TEST(ModelContextPersistence, ATurnIsCommittedWhenItEndsAndCheckpointedSoonAfter)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("default.store"));
    auto context = openStore(path);
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    Game* game = addGame(*context, column, QStringLiteral("Before"));
    // The spy is attached after the inserts, yet the first batch must contain them. Inserts are
    // held back until the turn ends.
    QSignalSpy batches(context.get(), &ModelContext::changesCommitted);
    endTurn();
    ASSERT_EQ(batches.size(), 1);
    const auto first = batches.takeFirst().at(0).value<ModelChanges>();
    EXPECT_TRUE(first.insertedGames.contains(game));
    EXPECT_TRUE(first.insertedColumns.contains(column));
    // readCell may also see rows still in the write-ahead log. This only proves the commit.
    EXPECT_EQ(readCell(path, "SELECT title FROM Game"), QStringLiteral("Before"));

    game->setTitle(QStringLiteral("After"));
    game->setMyRating(60);
    EXPECT_TRUE(context->hasUnsavedChanges()) << "written when the turn ends, not before";
    endTurn();
    ASSERT_EQ(batches.size(), 1);
    const auto second = batches.takeFirst().at(0).value<ModelChanges>();
    // A turn with only edits reports no change to the set of games.
    EXPECT_FALSE(second.gameSetChanged());
    EXPECT_EQ(second.updatedGames.value(game),
              (1u << int(Game::Field::Title)) | (1u << int(Game::Field::MyRating)));
    EXPECT_FALSE(context->hasUnsavedChanges());
    EXPECT_EQ(readCell(path, "SELECT title FROM Game"), QStringLiteral("After"));
    // readMainFileCell reads the main file alone, so this passes only once a checkpoint has moved
    // the commit there. Polling stops after HangGuardMs.
    QTRY_COMPARE_WITH_TIMEOUT(readMainFileCell(path, "SELECT title FROM Game"), QStringLiteral("After"), HangGuardMs);

    context->remove(game);
    endTurn();
    EXPECT_EQ(readCell(path, "SELECT count(*) FROM Game"), QStringLiteral("0"));
    // No endTurn follows the undo, yet the store already shows the game again.
    context->undo();
    EXPECT_EQ(readCell(path, "SELECT title FROM Game"), QStringLiteral("After")) << "an undo is a turn of its own";
}

TEST(ModelContextPersistence, TwoGamesWithTheSameIdStayTwoRecords)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("default.store"));
    {
        auto context = openStore(path);
        BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
        Game* a = addGame(*context, column, QStringLiteral("A"));
        Game* b = addGame(*context, column, QStringLiteral("B"));
        EXPECT_NE(a->id(), b->id());
        // After this, the two games share an id but keep their own objects and store keys.
        b->setId(a->id());
        EXPECT_NE(a, b);
        EXPECT_NE(a->storeKey(), b->storeKey());
    }
    auto context = openStore(path);
    // Both rows survive the reopen, in the order they were added.
    ASSERT_EQ(context->games().size(), 2);
    EXPECT_EQ(context->games().at(0)->title(), QStringLiteral("A"));
    EXPECT_EQ(context->games().at(1)->title(), QStringLiteral("B"));
}

TEST(ModelContextPersistence, AFailedSaveLosesNothingAndIsTriedAgain)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("default.store"));
    auto context = openStore(path);
    Game* game = addGame(*context, addColumn(*context, QStringLiteral("Backlog")), QStringLiteral("Before"));
    // This first save leaves the title edit below as the only unsaved change.
    ASSERT_TRUE(context->save());

    // Another program holds the database: the save can't get its lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    // The exclusive transaction holds the database lock until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    QSignalSpy failures(context.get(), &ModelContext::saveFailed);
    game->setTitle(QStringLiteral("After"));
    // The failed save reports false, emits saveFailed exactly once, and keeps the edit pending.
    EXPECT_FALSE(context->save());
    EXPECT_EQ(failures.size(), 1);
    EXPECT_TRUE(context->hasUnsavedChanges());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // No save is called after the lock is released. The context retries by itself after
    // SaveRetryDelayMs, and the test allows 2000 ms of slack.
    QTRY_COMPARE_WITH_TIMEOUT(readCell(path, "SELECT title FROM Game"), QStringLiteral("After"),
                              ModelContext::SaveRetryDelayMs + 2000);
    EXPECT_FALSE(context->hasUnsavedChanges());
}

// A full disk is named as such, the edits wait in memory, and the first save after room
// is made writes them and says so (which takes the warning down).
TEST(ModelContextPersistence, AFullDiskIsReportedAndTheEditsWaitForRoom)
{
    FillableDisk disk;
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("default.store"));
    auto context = openStore(path);
    Game* game = addGame(*context, addColumn(*context, QStringLiteral("Backlog")), QStringLiteral("Before"));
    // After this save the file holds "Before", which the failed save below must leave in place.
    ASSERT_TRUE(context->save());
    QSignalSpy failures(context.get(), &ModelContext::saveFailed);
    QSignalSpy successes(context.get(), &ModelContext::saveSucceeded);

    disk.fill();
    game->setTitle(QStringLiteral("After"));
    QString reason;
    // The same reason text comes back through the out parameter and as the first argument of
    // saveFailed.
    EXPECT_FALSE(context->save(&reason));
    EXPECT_EQ(reason, QStringLiteral("the disk is full"));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.at(0).at(0).toString(), reason);
    EXPECT_TRUE(context->hasUnsavedChanges());
    EXPECT_EQ(readCell(path, "SELECT title FROM Game"), QStringLiteral("Before"));

    disk.makeRoom();
    // Waiting on saveSucceeded shows that the retry runs on its own once there is room again.
    EXPECT_TRUE(successes.wait(ModelContext::SaveRetryDelayMs + 2000));
    EXPECT_EQ(readCell(path, "SELECT title FROM Game"), QStringLiteral("After"));
    EXPECT_FALSE(context->hasUnsavedChanges());
}

// Closing leaves the store self-contained, even while another program (a backup or sync
// tool) has it open and so keeps the log from being removed: the store file alone,
// copied elsewhere, holds the whole library.
TEST(ModelContextPersistence, AClosedStoreIsOneSelfContainedFile)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("default.store"));
    auto context = openStore(path);
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    for (int i = 0; i < 50; ++i)
        addGame(*context, column, QStringLiteral("Game %1").arg(i), i);
    ASSERT_TRUE(context->save());

    sqlite3* reader = nullptr;
    // The read-only connection stays open past the close below, so the log file cannot be removed.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "SELECT count(*) FROM Game", nullptr, nullptr, nullptr), SQLITE_OK);
    context.reset();
    // The log file may remain, but the close must have emptied it into the main file.
    EXPECT_EQ(QFileInfo(path + QStringLiteral("-wal")).size(), 0);

    TempDir elsewhere;
    // Only the main file is copied, while the reader still holds the log open. The copy must still
    // carry all 50 games.
    ASSERT_TRUE(QFile::copy(path, elsewhere.filePath(QStringLiteral("default.store"))));
    sqlite3_close(reader);
    auto copy = openStore(elsewhere.filePath(QStringLiteral("default.store")));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->games().size(), 50);
}

// Texts come back exactly as they were written, on every path a text takes into the store
// and back (per-game texts, texts shared across games, text lists, column texts): a
// leading U+FEFF is the user's character, not a byte-order mark, and neither U+FFFE nor a
// NUL cuts or turns a text.
TEST(ModelContextPersistence, TextsReadBackExactly)
{
    // A one-character string holding NUL, built at run time so the character really is in the
    // text.
    const QString nul(QChar(0));
    const QStringList texts{
        QStringLiteral("\uFEFFZelda"),
        QStringLiteral("\uFEFF\uFEFFtwo marks"),
        QStringLiteral("\uFEFF"),
        QStringLiteral("\uFFFEreversed mark"),
        QStringLiteral("mid\uFEFFdle"),
        QStringLiteral("before") + nul + QStringLiteral("after"),
        nul,
        QStringLiteral("e\u0301 \U0001F3AE"),
    };
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("default.store"));
    {
        auto context = openStore(path);
        for (const QString& text : texts) {
            // Every text takes each path at once: column name, category, title, URLs, notes,
            // shared fields, and a list.
            BoardColumn* column = addColumn(*context, text);
            column->setCategoryRaw(text);
            Game* game = addGame(*context, column, text);
            game->setCoverURL(text);
            game->setVerticalCoverURL(text);
            game->setPersonalNotes(text);
            game->setAboutGame(text);
            game->setPlatforms(text);
            game->setDeveloper(text);
            // A list of two equal entries checks that duplicates, NULs and marks inside list items
            // survive.
            game->setCustomCovers({text, text});
        }
    }
    auto reopened = openStore(path);
    ASSERT_EQ(reopened->games().size(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        const QString& text = texts[i];
        SCOPED_TRACE(QString::number(i).toStdString());
        // Games come back in the order they were added, so index i matches texts[i].
        const Game* game = reopened->games()[i];
        EXPECT_EQ(game->title(), text);
        EXPECT_EQ(game->coverURL(), text);
        EXPECT_EQ(game->verticalCoverURL(), text);
        EXPECT_EQ(game->personalNotes(), text);
        EXPECT_EQ(game->aboutGame(), text);
        EXPECT_EQ(game->platforms(), text);
        EXPECT_EQ(game->developer(), text);
        EXPECT_EQ(game->customCovers(), (QStringList{text, text}));
        EXPECT_EQ(game->column()->name(), text);
        EXPECT_EQ(game->column()->categoryRaw(), text);
    }
}

// Dates read back as the same moments, and so as the same calendar days and clock times
// in the user's zone, also where that day differs from the day in UTC, around midnight
// and across the changes of daylight-saving time.
TEST(ModelContextPersistence, DatesShowTheSameDayAndTimeAfterAReopen)
{
    struct Zone
    {
        // A POSIX TZ string that LocalTimeZone applies while the object is in scope.
        const char* tz;
        QList<QDateTime> dates; // local times
    };
    // JST is UTC+9, so times before 9:00 fall on the previous day in UTC. The CET dates straddle
    // the 2024 daylight-saving changes and the turn of the year. On 31 March, 1:59 and 3:00 sit on
    // either side of the skipped hour. On 27 October, 2:30 falls in the hour that repeats.
    const QList<Zone> zones{
        {"JST-9",
         {QDateTime(QDate(2000, 1, 1), QTime(0, 30)), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999)),
          QDateTime(QDate(2024, 2, 29), QTime(8, 59)), QDateTime(QDate(1985, 9, 13), QTime(9, 0))}},
        {"CET-1CEST,M3.5.0,M10.5.0/3",
         {QDateTime(QDate(2024, 3, 31), QTime(1, 59)), QDateTime(QDate(2024, 3, 31), QTime(3, 0)),
          QDateTime(QDate(2024, 10, 27), QTime(2, 30)), QDateTime(QDate(2024, 10, 27), QTime(3, 0)),
          QDateTime(QDate(2023, 12, 31), QTime(23, 30)), QDateTime(QDate(2024, 1, 1), QTime(0, 0))}},
    };
    for (const Zone& zone : zones) {
        SCOPED_TRACE(zone.tz);
        // Kept alive for the whole iteration, so the writes and the reads run in the same zone.
        const LocalTimeZone inZone(zone.tz);
        TempDir dir;
        const QString path = dir.filePath(QStringLiteral("default.store"));
        QList<double> prices;
        {
            auto context = openStore(path);
            BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
            for (const QDateTime& date : zone.dates) {
                // The date goes to addGame as well as to setReleaseDate, so both dateAdded and
                // releaseDate are checked.
                Game* game = addGame(*context, column, date.toString(Qt::ISODate), 0, date);
                game->setReleaseDate(date);
                // The price is taken before the reopen, to compare against the same computation
                // afterwards.
                prices << game->estimatedMSRP();
            }
        }
        auto reopened = openStore(path);
        ASSERT_EQ(reopened->games().size(), zone.dates.size());
        for (int i = 0; i < zone.dates.size(); ++i) {
            const QDateTime& date = zone.dates[i];
            SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
            const Game* game = reopened->games()[i];
            ASSERT_TRUE(game->releaseDate().has_value());
            for (const QDateTime& read : {game->dateAdded(), *game->releaseDate()}) {
                // The same instant must also show the same local day and clock time as the date
                // written.
                EXPECT_EQ(read.toMSecsSinceEpoch(), date.toMSecsSinceEpoch());
                EXPECT_EQ(read.toLocalTime().date(), date.date());
                EXPECT_EQ(read.toLocalTime().time(), date.time());
            }
            EXPECT_EQ(game->estimatedMSRP(), prices[i]) << "the launch price goes by the local year";
        }
    }
}

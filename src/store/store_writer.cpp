/*
 * Saves a batch of changed and deleted records in one transaction, through statements prepared
 * once in the constructor and reused for every record. write deletes games, then deletes columns,
 * then upserts columns, then upserts games, then bumps the commit count and commits. The first
 * failure skips everything after it and rolls back. bindColumn and bindGame fill the upsert
 * parameters in the order selectList names the columns, key first.
 */
#include "store/store_writer.h"

#include "model/board_column.h"
#include "model/game.h"
#include "store/store_codec.h"
#include "store/store_schema.h"

#include <sqlite3.h>

using namespace StoreCodec;

namespace {

// An upsert rather than INSERT OR REPLACE: it updates the row in place instead of
// deleting and re-inserting it.
QString upsert(const char* table, std::span<const StoreSchema::StoredProperty> properties)
{
    // The leading "?" is for key, and there is one more per property: 7 placeholders for columns
    // and 29 for games.
    QStringList placeholders{QStringLiteral("?")};
    QStringList updates;
    for (const auto& p : properties) {
        placeholders << QStringLiteral("?");
        // excluded.x is the value the conflicting insert proposed, so a key conflict overwrites
        // every property and leaves key as it is. p.name keeps its quotes, so "order" stays a
        // valid identifier.
        updates << QStringLiteral("%1 = excluded.%1").arg(QLatin1String(p.name));
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT(key) DO UPDATE SET %4")
        .arg(QLatin1String(table), StoreSchema::selectList(properties), placeholders.join(QLatin1Char(',')),
             updates.join(QStringLiteral(", ")));
}

} // namespace

// db is held by reference and must outlive the writer. A statement that fails to prepare stays
// invalid, and write refuses to start while any statement is invalid.
StoreWriter::StoreWriter(SqliteDatabase& db)
    : m_db(db)
    , m_upsertColumn(db.prepare(upsert(StoreSchema::ColumnTable, StoreSchema::columnProperties())))
    , m_upsertGame(db.prepare(upsert(StoreSchema::GameTable, StoreSchema::gameProperties())))
    , m_deleteColumn(db.prepare(QStringLiteral("DELETE FROM %1 WHERE key = ?").arg(QLatin1String(StoreSchema::ColumnTable))))
    , m_deleteGame(db.prepare(QStringLiteral("DELETE FROM %1 WHERE key = ?").arg(QLatin1String(StoreSchema::GameTable))))
    // A changed value: SQLite writes no page for an update that changes nothing.
    , m_countCommit(db.prepare(QStringLiteral("INSERT INTO %1 VALUES ('%2', '1') ON CONFLICT(key) DO UPDATE SET value = "
                                              "CAST(value AS INTEGER) + 1")
                                   .arg(QLatin1String(StoreSchema::MetadataTable), QLatin1String(StoreSchema::CommitCountKey))))
{
}

bool StoreWriter::run(SqliteDatabase::Statement& statement)
{
    // The statement is reset after every step, success or not, so it can be bound again for the
    // next record. The outcome is read from the database's error rather than from step's return
    // value.
    statement.step();
    statement.reset();
    return !m_db.lastError();
}

void StoreWriter::bindColumn(const BoardColumn& c)
{
    auto& s = m_upsertColumn;
    s.bind(1, c.storeKey());
    s.bind(2, c.name());
    s.bind(3, c.order());
    s.bind(4, c.colorHex());
    s.bind(5, c.sortOptionRaw());
    s.bind(6, qint64(c.isCollapsed()));
    // An empty optional binds SQL NULL, matching the nullable "NULL" columns.
    s.bindOptional(7, c.categoryRaw());
}

void StoreWriter::bindGame(const Game& g)
{
    auto& s = m_upsertGame;
    // Turns an optional flag into an optional integer: true becomes 1, false becomes 0 and an
    // absent flag becomes NULL, the three cases optionalBool reads back.
    auto optionalInt = [](const auto& v) { return v ? std::optional<qint64>(qint64(*v)) : std::nullopt; };
    s.bind(1, g.storeKey());
    s.bind(2, uuidText(g.id()));
    s.bindOptional(3, g.rawgID());
    s.bind(4, g.title());
    s.bind(5, g.coverURL());
    s.bindOptional(6, g.verticalCoverURL());
    s.bind(7, g.order());
    s.bind(8, g.personalNotes());
    s.bind(9, g.aboutGame());
    s.bindOptional(10, g.metascore());
    s.bind(11, g.platforms());
    s.bind(12, g.genres());
    s.bind(13, g.developer());
    s.bind(14, g.publisher());
    s.bind(15, g.ageRating());
    s.bind(16, g.gameModes());
    s.bind(17, g.franchise());
    s.bind(18, g.myRating());
    s.bind(19, dateValue(g.dateAdded()));
    // Dates are stored as dateValue integers, and an absent release date is stored as NULL.
    s.bindOptional(20, g.releaseDate() ? std::optional<qint64>(dateValue(*g.releaseDate())) : std::nullopt);
    s.bindOptional(21, g.timeToBeat());
    s.bindOptional(22, g.purchasePrice());
    s.bindOptional(23, optionalInt(g.isCustomMainCoverLockedRaw()));
    s.bindOptional(24, optionalInt(g.isCustomVerticalCoverLockedRaw()));
    // The link to the column is stored as the column's storeKey, and a game without a column
    // stores NULL.
    s.bindOptional(25, g.column() ? std::optional<qint64>(g.column()->storeKey()) : std::nullopt);
    s.bind(26, g.sortIndex());
    s.bind(27, listText(g.customMemories()));
    s.bind(28, listText(g.customCovers()));
    s.bind(29, listText(g.customVerticalCovers()));
}

bool StoreWriter::write(const Batch& batch, SqliteDatabase::Error* error)
{
    // Clearing first makes lastError reflect only this write, which run relies on.
    m_db.clearError();
    // A statement that failed to prepare, or a failed BEGIN, makes ok false before any record is
    // touched.
    bool ok = m_upsertColumn.isValid() && m_upsertGame.isValid() && m_deleteColumn.isValid()
        && m_deleteGame.isValid() && m_countCommit.isValid() && m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    for (qint64 key : batch.deletedGameKeys) {
        if (!ok)
            break;
        m_deleteGame.bind(1, key);
        ok = run(m_deleteGame);
    }
    for (qint64 key : batch.deletedColumnKeys) {
        if (!ok)
            break;
        m_deleteColumn.bind(1, key);
        ok = run(m_deleteColumn);
    }
    for (const BoardColumn* column : batch.columns) {
        if (!ok)
            break;
        bindColumn(*column);
        ok = run(m_upsertColumn);
    }
    for (const Game* game : batch.games) {
        if (!ok)
            break;
        bindGame(*game);
        ok = run(m_upsertGame);
    }
    // The count changes on every committed batch, even an empty one, so every save writes the
    // metadata page.
    if (ok)
        ok = run(m_countCommit);
    if (ok)
        ok = m_db.exec(QStringLiteral("COMMIT"));
    if (!ok) {
        // With no SQLite error recorded, for example when a statement never prepared, the caller
        // gets SQLITE_MISUSE with the fixed not-open message.
        if (error)
            *error = m_db.lastError().value_or(SqliteDatabase::Error{SQLITE_MISUSE, QStringLiteral("the library's file is not open")});
        // Undoes whatever part of the batch was already applied.
        m_db.exec(QStringLiteral("ROLLBACK"));
    }
    return ok;
}

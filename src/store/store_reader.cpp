/*
 * Turns the store's two tables into fresh BoardColumn and Game objects. Columns are read first and
 * kept in a hash by key, so that each game's columnKey, read later, can become a pointer to a
 * column that already exists. Texts that repeat across games go through SharedTexts, and the
 * others go through PackedTexts. If the database holds an error after both loops, every object
 * built so far is deleted and an empty Result is returned, so objects are handed over only when
 * the whole read succeeded.
 */
#include "store/store_reader.h"

#include "model/board_column.h"
#include "model/game.h"
#include "store/shared_texts.h"
#include "store/sqlite_database.h"
#include "store/store_codec.h"
#include "store/store_schema.h"

#include <QHash>

using namespace StoreCodec;

namespace {

// A NULL cell yields no date at all, rather than passing 0 to dateFromValue.
std::optional<QDateTime> optionalDate(const SqliteDatabase::Statement& row, int column)
{
    if (row.isNull(column))
        return std::nullopt;
    return dateFromValue(row.int64(column));
}

std::optional<QString> optionalText(const SqliteDatabase::Statement& row, int column, PackedTexts& texts)
{
    if (row.isNull(column))
        return std::nullopt;
    return texts.text(row.utf8(column));
}

// Any nonzero integer reads as true, so 2 or -1 count as true as well as 1.
std::optional<bool> optionalBool(const SqliteDatabase::Statement& row, int column)
{
    if (row.isNull(column))
        return std::nullopt;
    return row.int64(column) != 0;
}

} // namespace

StoreReader::Result StoreReader::read(SqliteDatabase& db)
{
    Result result;
    QHash<qint64, BoardColumn*> columnsByKey;

    auto columnRows = db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY key")
                                     .arg(StoreSchema::selectList(StoreSchema::columnProperties()),
                                          QLatin1String(StoreSchema::ColumnTable)));
    // isValid guards a statement that failed to prepare. A false step ends the loop both after the
    // last row and on a SQLite error, and the error is checked only once, after both loops.
    while (columnRows.isValid() && columnRows.step()) {
        auto* column = new BoardColumn;
        column->m_name = columnRows.text(1);
        column->m_order = columnRows.int64(2);
        column->m_colorHex = columnRows.text(3);
        column->m_sortOptionRaw = columnRows.text(4);
        column->m_isCollapsed = columnRows.int64(5) != 0;
        column->m_categoryRaw = columnRows.optionalText(6);
        // Cell 0 is the private key that selectList puts first, so the properties start at cell 1.
        const qint64 key = columnRows.int64(0);
        columnsByKey.insert(key, column);
        result.columns.append({key, column});
    }

    auto gameRows = db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY key")
                                   .arg(StoreSchema::selectList(StoreSchema::gameProperties()),
                                        QLatin1String(StoreSchema::GameTable)));
    // The count is only a capacity hint and comes back as text. If the query fails, value_or gives
    // an empty text, whose toLongLong is 0, so nothing is reserved.
    result.games.reserve(int(db.queryText(QStringLiteral("SELECT count(*) FROM Game")).value_or(QString()).toLongLong()));
    // Each field goes from SQLite's bytes into the record without a text in between;
    // the texts that repeat across games are decoded once and shared, the others packed.
    SharedTexts shared;
    PackedTexts packed;
    while (gameRows.isValid() && gameRows.step()) {
        // Column i + 1 holds Game::Field i.
        const auto& r = gameRows;
        auto* game = new Game;
        game->m_id = uuidFromText(r.utf8(1));
        game->m_rawgID = r.optionalInt64(2);
        game->m_title = packed.text(r.utf8(3));
        game->m_coverURL = packed.text(r.utf8(4));
        game->m_verticalCoverURL = optionalText(r, 5, packed);
        game->m_order = r.int64(6);
        game->m_personalNotes = packed.text(r.utf8(7));
        game->m_aboutGame = packed.text(r.utf8(8));
        game->m_metascore = r.optionalInt64(9);
        game->m_platforms = shared.text(r.utf8(10));
        game->m_genres = shared.text(r.utf8(11));
        game->m_developer = shared.text(r.utf8(12));
        game->m_publisher = shared.text(r.utf8(13));
        game->m_ageRating = shared.text(r.utf8(14));
        game->m_gameModes = shared.text(r.utf8(15));
        game->m_franchise = shared.text(r.utf8(16));
        game->m_myRating = r.int64(17);
        game->m_dateAdded = dateFromValue(r.int64(18));
        game->m_releaseDate = optionalDate(r, 19);
        game->m_timeToBeat = r.optionalReal(20);
        game->m_purchasePrice = r.optionalReal(21);
        game->m_isCustomMainCoverLockedRaw = optionalBool(r, 22);
        game->m_isCustomVerticalCoverLockedRaw = optionalBool(r, 23);
        // A NULL columnKey leaves the game without a column. A key with no matching column row
        // gets QHash::value's default, a null pointer.
        if (const auto columnKey = r.optionalInt64(24))
            game->m_column = columnsByKey.value(*columnKey);
        game->m_sortIndex = r.int64(25);
        game->m_customMemories = listFromText(r.utf8(26));
        game->m_customCovers = listFromText(r.utf8(27));
        game->m_customVerticalCovers = listFromText(r.utf8(28));
        result.games.append({r.int64(0), game});
    }

    // An empty Result has both lists empty. Freeing here keeps reading all-or-nothing: the caller
    // never sees half a library.
    if (db.lastError()) {
        for (const auto& c : result.columns)
            delete c.record;
        for (const auto& g : result.games)
            delete g.record;
        return {};
    }
    return result;
}

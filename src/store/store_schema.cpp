/*
 * Describes the two record tables as constant property arrays and turns them into SQL: column
 * definitions for CREATE TABLE and ADD COLUMN, and the select list that reading and writing share.
 * plan is the core. It reads the table names, column names and stored schema version, and lists
 * the statements that would create or update the schema, or returns an unreadable error. judge
 * runs plan and discards the list, while prepare runs the list inside one immediate transaction.
 * SQLite errors are left in db.lastError() rather than returned, so callers check both the
 * returned StoreError and the database.
 */
#include "store/store_schema.h"

#include "store/model_context.h"

#include <QSet>
#include <QUuid>

#include <array>

namespace StoreSchema {

namespace {

// Game's properties in Game::Field order; "columnKey" holds Game.column.
constexpr std::array<StoredProperty, 28> kGame{{
    {"id", "TEXT", nullptr},
    {"rawgID", "INTEGER", "NULL"},
    {"title", "TEXT", nullptr},
    {"coverURL", "TEXT", nullptr},
    {"verticalCoverURL", "TEXT", "NULL"},
    {"\"order\"", "INTEGER", nullptr},
    {"personalNotes", "TEXT", nullptr},
    {"aboutGame", "TEXT", nullptr},
    {"metascore", "INTEGER", "NULL"},
    {"platforms", "TEXT", nullptr},
    {"genres", "TEXT", "''"},
    {"developer", "TEXT", "''"},
    {"publisher", "TEXT", "''"},
    {"ageRating", "TEXT", "''"},
    {"gameModes", "TEXT", "''"},
    {"franchise", "TEXT", "''"},
    {"myRating", "INTEGER", nullptr},
    {"dateAdded", "INTEGER", nullptr},
    {"releaseDate", "INTEGER", "NULL"},
    {"timeToBeat", "REAL", "NULL"},
    {"purchasePrice", "REAL", "NULL"},
    {"isCustomMainCoverLockedRaw", "INTEGER", "NULL"},
    {"isCustomVerticalCoverLockedRaw", "INTEGER", "NULL"},
    {"columnKey", "INTEGER", "NULL"},
    {"sortIndex", "INTEGER", "999"},
    {"customMemories", "TEXT", "'[]'"},
    {"customCovers", "TEXT", "'[]'"},
    {"customVerticalCovers", "TEXT", "'[]'"},
}};

// BoardColumn's stored properties in BoardColumn::Field order.
constexpr std::array<StoredProperty, 6> kColumn{{
    {"name", "TEXT", nullptr},
    {"\"order\"", "INTEGER", nullptr},
    {"colorHex", "TEXT", nullptr},
    {"sortOptionRaw", "TEXT", nullptr},
    {"isCollapsed", "INTEGER", nullptr},
    {"categoryRaw", "TEXT", "NULL"},
}};

QString unquoted(const char* name)
{
    return QString::fromLatin1(name).remove(QLatin1Char('"'));
}

QString columnDefinition(const StoredProperty& p)
{
    QString definition = QStringLiteral("%1 %2").arg(QLatin1String(p.name), QLatin1String(p.sqlType));
    // The literal "NULL" marks an optional property: it gets neither NOT NULL nor a DEFAULT
    // clause. Every other property is NOT NULL. For example, sortIndex becomes "sortIndex INTEGER
    // NOT NULL DEFAULT 999" and title becomes "title TEXT NOT NULL".
    const bool nullable = p.declaredDefault && qstrcmp(p.declaredDefault, "NULL") == 0;
    if (!nullable)
        definition += QStringLiteral(" NOT NULL");
    if (p.declaredDefault && !nullable)
        definition += QStringLiteral(" DEFAULT ") + QLatin1String(p.declaredDefault);
    return definition;
}

QString createTable(const char* table, std::span<const StoredProperty> properties)
{
    // INTEGER PRIMARY KEY makes key SQLite's rowid alias, the integer key the reader and writer
    // use.
    QStringList columns{QStringLiteral("key INTEGER PRIMARY KEY")};
    for (const StoredProperty& p : properties)
        columns << columnDefinition(p);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(table), columns.join(QStringLiteral(", ")));
}

QSet<QString> tableNames(SqliteDatabase& db)
{
    QSet<QString> names;
    // Only tables are counted, so indexes such as GameColumnKey don't make the store look
    // non-empty.
    auto statement = db.prepare(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'"));
    while (statement.isValid() && statement.step())
        names.insert(statement.text(0));
    return names;
}

QSet<QString> columnNames(SqliteDatabase& db, const char* table)
{
    QSet<QString> names;
    // The table name is spliced into the SQL text rather than bound. A table that doesn't exist
    // yields no rows and so an empty set.
    auto statement = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(QLatin1String(table)));
    while (statement.isValid() && statement.step())
        names.insert(statement.text(0));
    return names;
}

// Each call makes a new random UUID, but only prepare ever executes the statement.
QString newLibraryIdStatement()
{
    return QStringLiteral("INSERT INTO %1 VALUES ('%2', '%3')")
        .arg(QLatin1String(MetadataTable), QLatin1String(LibraryIdKey),
             QUuid::createUuid().toString(QUuid::WithoutBraces));
}

std::optional<QString> metadataValue(SqliteDatabase& db, const char* key)
{
    auto statement = db.prepare(QStringLiteral("SELECT value FROM %1 WHERE key = ?").arg(QLatin1String(MetadataTable)));
    statement.bind(1, QString::fromLatin1(key));
    // A missing key and a failed query both give nullopt, and callers tell them apart with
    // db.lastError().
    if (!statement.isValid() || !statement.step())
        return std::nullopt;
    return statement.text(0);
}

StoreError unreadable(const QString& why)
{
    return StoreError{StoreError::Kind::Unreadable, why};
}

// The statements that bring an older table up to date; a property without a declared
// default can't be made up.
std::optional<StoreError> planTable(SqliteDatabase& db, const char* table, std::span<const StoredProperty> properties,
                                    QStringList* statements)
{
    // ADD COLUMN appends at the end, so a migrated table's column order can differ from the
    // array's. Reads and writes name their columns through selectList, so the order on disk
    // doesn't matter.
    QSet<QString> present = columnNames(db, table);
    // Without key the records can't be addressed, so the table is refused rather than altered.
    if (!present.contains(QStringLiteral("key")))
        return unreadable(QStringLiteral("The table %1 has no record keys.").arg(QLatin1String(table)));
    for (const StoredProperty& p : properties) {
        const QString name = unquoted(p.name);
        if (present.contains(name))
            continue;
        // An older store's gameDescription is renamed, so its notes carry over instead of a new
        // empty personalNotes being added. If both names exist, personalNotes is already present
        // and no rename happens.
        if (name == QLatin1String("personalNotes") && present.contains(QLatin1String(FormerNotesName))) {
            *statements << QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO personalNotes")
                               .arg(QLatin1String(table), QLatin1String(FormerNotesName));
            continue;
        }
        // Planning stops at the first property that can't be made up. prepare then returns this
        // error before running any statement already listed.
        if (!p.declaredDefault)
            return unreadable(QStringLiteral("The library lacks the property %1.%2.").arg(QLatin1String(table), name));
        *statements << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(QLatin1String(table), columnDefinition(p));
    }
    return std::nullopt;
}

// Reads the schema and lists the statements that create it (in an empty store) or
// bring it up to date, without changing anything.
std::optional<StoreError> plan(SqliteDatabase& db, QStringList* statements)
{
    const QSet<QString> tables = tableNames(db);
    // A failed schema read returns no StoreError. prepare then sees lastError and executes
    // nothing.
    if (db.lastError())
        return std::nullopt; // the caller classifies the SQLite error
    const QString version = QString::fromLatin1(ModelContext::SchemaVersion);

    // No tables at all means an empty file, which is built from scratch. It gets metadata with the
    // version and a library id, both record tables, and an index on Game.columnKey.
    if (tables.isEmpty()) {
        *statements << QStringLiteral("CREATE TABLE %1 (key TEXT PRIMARY KEY, value TEXT NOT NULL)").arg(QLatin1String(MetadataTable))
                    << QStringLiteral("INSERT INTO %1 VALUES ('schemaVersion', '%2')").arg(QLatin1String(MetadataTable), version)
                    << newLibraryIdStatement() << createTable(ColumnTable, kColumn) << createTable(GameTable, kGame)
                    << QStringLiteral("CREATE INDEX GameColumnKey ON %1 (columnKey)").arg(QLatin1String(GameTable));
        return std::nullopt;
    }

    // Some tables but not all three means some other database, which is never altered.
    for (const char* table : {MetadataTable, ColumnTable, GameTable})
        if (!tables.contains(QLatin1String(table)))
            return unreadable(QStringLiteral("The file is not a Brindlemoor library."));
    const std::optional<QString> stored = metadataValue(db, "schemaVersion");
    if (db.lastError())
        return std::nullopt;
    // Versions must match exactly, so both older and newer numbers are refused. A missing value
    // compares unequal and shows as "(none)". Only added properties within one version are
    // migrated.
    if (stored != version)
        return unreadable(QStringLiteral("The library has schema version %1, which this version cannot read.")
                              .arg(stored.value_or(QStringLiteral("(none)"))));

    std::optional<StoreError> error = planTable(db, ColumnTable, kColumn, statements);
    if (!error)
        error = planTable(db, GameTable, kGame, statements);
    // The lastError check keeps a failed lookup from being taken for a missing id, which would add
    // a second identity row.
    if (!error && !metadataValue(db, LibraryIdKey) && !db.lastError())
        *statements << newLibraryIdStatement();
    return error;
}

} // namespace

std::span<const StoredProperty> gameProperties()
{
    return kGame;
}

std::span<const StoredProperty> columnProperties()
{
    return kColumn;
}

QString selectList(std::span<const StoredProperty> properties)
{
    // Because key comes first, result cell 0 is the key and cell i + 1 is property i. This matches
    // the reader's indexes and the writer's parameters, where key is 1 and property i is i + 2.
    QStringList names{QStringLiteral("key")};
    for (const StoredProperty& p : properties)
        names << QLatin1String(p.name);
    return names.join(QStringLiteral(", "));
}

std::optional<StoreError> judge(SqliteDatabase& db)
{
    QStringList ignored;
    return plan(db, &ignored);
}

std::optional<QString> libraryId(SqliteDatabase& db)
{
    // Checking for the table first means a file without Metadata yields no id instead of a failed
    // prepare. The count comes back as text, "1" only when the table exists.
    const std::optional<QString> hasMetadata = db.queryText(
        QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = '%1'").arg(QLatin1String(MetadataTable)));
    if (hasMetadata != QLatin1String("1"))
        return std::nullopt;
    return metadataValue(db, LibraryIdKey);
}

std::optional<StoreError> prepare(SqliteDatabase& db)
{
    QStringList statements;
    if (std::optional<StoreError> error = plan(db, &statements))
        return error;
    // Nothing is run when the schema is already current or when planning hit a SQLite error.
    if (db.lastError() || statements.isEmpty())
        return std::nullopt;
    // BEGIN IMMEDIATE takes the write lock up front, and the loop stops at the first statement
    // that fails.
    db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    for (const QString& statement : std::as_const(statements))
        if (!db.exec(statement))
            break;
    // On any failure, COMMIT included, ROLLBACK undoes the partial changes. The error stays in
    // db.lastError() and the function still returns nullopt.
    if (db.lastError() || !db.exec(QStringLiteral("COMMIT")))
        db.exec(QStringLiteral("ROLLBACK"));
    return std::nullopt;
}

} // namespace StoreSchema

#pragma once

#include "store/sqlite_database.h"
#include "store/store_error.h"

#include <QStringList>

#include <optional>
#include <span>

// How the records lie in SQLite: one table per record type, one column per persisted
// property in the records' field order, after the private integer key.
namespace StoreSchema {

struct StoredProperty
{
    const char* name;
    const char* sqlType;
    // The declared default as an SQL literal: what a store written before the property
    // existed reads. Null for a property every record must carry.
    const char* declaredDefault;
};

inline constexpr const char* GameTable = "Game";
inline constexpr const char* ColumnTable = "BoardColumn";
inline constexpr const char* MetadataTable = "Metadata";
// The former stored name of Game.personalNotes.
inline constexpr const char* FormerNotesName = "gameDescription";

std::span<const StoredProperty> gameProperties();
std::span<const StoredProperty> columnProperties();

// "key, id, rawgID, ..." for SELECT and INSERT.
QString selectList(std::span<const StoredProperty> properties);

// Tells, without writing anything, whether the store is empty or one of ours whose
// schema this version can use; anything else is reported as unreadable. SQLite errors
// stay with the database for the caller to classify.
std::optional<StoreError> judge(SqliteDatabase& db);

// Brings the store's schema to the current version: creates it in an empty store and
// adds properties an older store lacks with their declared defaults (and reads notes
// from their former name). Reports what `judge` reports.
std::optional<StoreError> prepare(SqliteDatabase& db);

} // namespace StoreSchema

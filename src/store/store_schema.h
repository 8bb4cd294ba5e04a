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
// The Metadata key of the library's identity: a random id written when the store is
// made (or, for a store from before identities, at its next open) and never changed.
inline constexpr const char* LibraryIdKey = "libraryId";
// The Metadata key of the number of saves. It shares the library id's page, and each
// save changes it, so that every write-ahead log of the library holds that page: a log
// of another library then shows its own id where this one's should be.
inline constexpr const char* CommitCountKey = "commitCount";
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
// from their former name), and gives a store without an identity its library id.
// Reports what `judge` reports.
std::optional<StoreError> prepare(SqliteDatabase& db);

// The library id the store holds; none for a store without one (an empty file, a store
// from before identities, a file that is not ours). SQLite errors stay with the database.
std::optional<QString> libraryId(SqliteDatabase& db);

} // namespace StoreSchema

#pragma once

#include "store/sqlite_database.h"

#include <QList>
#include <QSet>

class BoardColumn;
class Game;

// Writes records into the store with statements prepared once.
class StoreWriter
{
public:
    explicit StoreWriter(SqliteDatabase& db);

    struct Batch
    {
        QList<BoardColumn*> columns; // inserted or changed
        QList<Game*> games;
        QSet<qint64> deletedColumnKeys;
        QSet<qint64> deletedGameKeys;
    };
    // All of it in one transaction, or nothing; `error` says why it failed. Every
    // transaction also rewrites the page that holds the library's id, so every
    // write-ahead log of the library carries its id (see StoreSchema::LibraryIdKey).
    bool write(const Batch& batch, SqliteDatabase::Error* error);

private:
    void bindColumn(const BoardColumn& column);
    void bindGame(const Game& game);
    bool run(SqliteDatabase::Statement& statement);

    SqliteDatabase& m_db;
    SqliteDatabase::Statement m_upsertColumn;
    SqliteDatabase::Statement m_upsertGame;
    SqliteDatabase::Statement m_deleteColumn;
    SqliteDatabase::Statement m_deleteGame;
    SqliteDatabase::Statement m_countCommit;
};

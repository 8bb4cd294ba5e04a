#pragma once

#include <QList>

#include <memory>

class BoardColumn;
class Game;
class SqliteDatabase;

// Reads every record of a prepared store into fresh objects, keys ascending.
class StoreReader
{
public:
    template <class T>
    struct Keyed
    {
        qint64 key;
        T* record;
    };
    struct Result
    {
        QList<Keyed<BoardColumn>> columns;
        QList<Keyed<Game>> games; // each game's column already set
    };
    // On a SQLite error the database holds it and the result is empty.
    static Result read(SqliteDatabase& db);
};

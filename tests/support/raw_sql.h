#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QUrl>

#include <sqlite3.h>

// A store file reached through a connection of its own, as another process would.

// Runs statements on the file; a failure fails the test.
inline void runSql(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first text cell a query answers, or an empty text. `uri` may name the file as
// an SQLite URI.
inline QString readCell(const QString& path, const char* sql, bool uri = false)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(uri ? path.toUtf8().constData() : QFile::encodeName(path).constData(), &db,
                    SQLITE_OPEN_READONLY | (uri ? SQLITE_OPEN_URI : 0), nullptr);
    sqlite3_stmt* stmt = nullptr;
    QString value;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

// The same, read from the store file alone, as if its write-ahead log were not there.
inline QString readMainFileCell(const QString& path, const char* sql)
{
    return readCell(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1"), sql, true);
}

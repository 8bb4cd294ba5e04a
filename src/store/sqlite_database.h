#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// A thin owner of one SQLite connection and its prepared statements. Errors carry
// SQLite's result code so callers can tell a damaged file from an unreachable one.
class SqliteDatabase
{
public:
    struct Error
    {
        int code = 0; // primary SQLite result code (SQLITE_NOTADB, SQLITE_BUSY, ...)
        QString message;

        // What went wrong in words a user can act on ("the disk is full"), to follow a
        // colon in a sentence.
        QString reason() const;
    };

    // ReadOnlyMainFile reads the store file alone, as if its write-ahead log were not
    // there, and takes no lock.
    enum class Access { ReadOnly, ReadOnlyMainFile, ReadWriteCreate };

    class Statement
    {
    public:
        Statement() = default;
        Statement(Statement&& other) noexcept;
        Statement& operator=(Statement&& other) noexcept;
        ~Statement();

        bool isValid() const { return m_stmt != nullptr; }
        void bindNull(int index);
        void bind(int index, qint64 value);
        void bind(int index, double value);
        void bind(int index, const QString& text);
        template <class T>
        void bindOptional(int index, const std::optional<T>& value)
        {
            if (value)
                bind(index, *value);
            else
                bindNull(index);
        }
        // Runs one step: true when a row is ready, false when done; errors go to the database.
        bool step();
        bool done() const { return m_done; }
        void reset();

        bool isNull(int column) const;
        qint64 int64(int column) const;
        double real(int column) const;
        QString text(int column) const;
        // The text's UTF-8 bytes, valid until the next step.
        QByteArrayView utf8(int column) const;
        std::optional<qint64> optionalInt64(int column) const;
        std::optional<double> optionalReal(int column) const;
        std::optional<QString> optionalText(int column) const;

    private:
        friend class SqliteDatabase;
        Statement(SqliteDatabase* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
        SqliteDatabase* m_db = nullptr;
        sqlite3_stmt* m_stmt = nullptr;
        bool m_done = false;
    };

    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens (or with ReadWriteCreate, creates) the file. SQLite opens lazily, so a
    // damaged file usually fails only at the first statement; the caller checks that.
    static std::unique_ptr<SqliteDatabase> open(const QString& path, Access access, Error* error);

    bool exec(const QString& sql);
    // The first column of the first row, as text; none on error.
    std::optional<QString> queryText(const QString& sql);
    Statement prepare(const QString& sql);

    // The text of SQLite's UTF-8 bytes exactly as it was written: a leading U+FEFF is
    // the user's character, not a byte-order mark to drop.
    static QString textFromUtf8(QByteArrayView utf8);

    // The first error since the last clearError(), if any.
    const std::optional<Error>& lastError() const { return m_error; }
    void clearError() { m_error.reset(); }

private:
    explicit SqliteDatabase(sqlite3* db) : m_db(db) {}
    void noteError(int code);

    sqlite3* m_db = nullptr;
    std::optional<Error> m_error;
};

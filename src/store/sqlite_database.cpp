/*
 * Wraps one SQLite connection. open builds the flags, using a URI with immutable=1 for
 * ReadOnlyMainFile, turns extended result codes on, and returns an owner whose destructor closes
 * the connection. prepare hands out move-only Statements that finalize their handle when
 * destroyed. exec, prepare and step pass failures to noteError, which keeps only the first until
 * clearError, so a caller can run a batch and check lastError once. Text goes in and comes out as
 * UTF-8, read through textFromUtf8 so that a leading U+FEFF survives.
 */
#include "store/sqlite_database.h"

#include <QFile>
#include <QStringDecoder>
#include <QUrl>

#include <sqlite3.h>

SqliteDatabase::~SqliteDatabase()
{
    // Closing the last connection checkpoints the write-ahead log and removes it.
    sqlite3_close_v2(m_db);
}

// Codes with no listed wording fall back to SQLite's own message.
QString SqliteDatabase::Error::reason() const
{
    switch (code) {
    case SQLITE_FULL:
        return QStringLiteral("the disk is full");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        return QStringLiteral("the library's file cannot be written");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("another program is using the library's file");
    case SQLITE_IOERR:
        return QStringLiteral("the disk reported an error");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("the library's file is damaged");
    default:
        return message;
    }
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const QString& path, Access access, Error* error)
{
    sqlite3* handle = nullptr;
    QByteArray name = QFile::encodeName(path);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (access == Access::ReadOnly) {
        flags = SQLITE_OPEN_READONLY;
    } else if (access == Access::ReadOnlyMainFile) {
        // An immutable file is read without its log and without locks.
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = QUrl::fromLocalFile(path).toEncoded(QUrl::FullyEncoded) + "?immutable=1";
    }
    const int rc = sqlite3_open_v2(name.constData(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        if (error) {
            // Masking to the low byte keeps the primary code that reason() switches on.
            error->code = rc & 0xff;
            // sqlite3_errmsg needs a handle; without one, only the generic text for the code is
            // available.
            error->message = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
        }
        // SQLite may return a handle even when opening fails, and it must still be closed; closing
        // a null handle does nothing.
        sqlite3_close_v2(handle);
        return nullptr;
    }
    // From here on, codes carry their extended bits, and noteError masks them back to the primary
    // code.
    sqlite3_extended_result_codes(handle, 1);
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(handle));
}

void SqliteDatabase::noteError(int code)
{
    // Later failures leave the first error as it is until clearError.
    if (!m_error)
        m_error = Error{code & 0xff, QString::fromUtf8(sqlite3_errmsg(m_db))};
}

bool SqliteDatabase::exec(const QString& sql)
{
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        noteError(rc);
        return false;
    }
    return true;
}

std::optional<QString> SqliteDatabase::queryText(const QString& sql)
{
    Statement statement = prepare(sql);
    // A failed prepare and a query with no rows both give none; any error is in lastError.
    if (!statement.isValid() || !statement.step())
        return std::nullopt;
    return statement.text(0);
}

SqliteDatabase::Statement SqliteDatabase::prepare(const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement is kept and reused. Passing the byte
    // length spares it a scan for the terminator.
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        noteError(rc);
        sqlite3_finalize(stmt);
        // A default Statement has a null handle, so isValid() is false.
        return {};
    }
    return Statement(this, stmt);
}

SqliteDatabase::Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_done(other.m_done)
{
    // The source gives up its handle so that only one owner finalizes it.
    other.m_stmt = nullptr;
}

SqliteDatabase::Statement& SqliteDatabase::Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        // The handle this statement held is finalized before it takes the other's.
        sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        m_done = other.m_done;
        other.m_stmt = nullptr;
    }
    return *this;
}

SqliteDatabase::Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteDatabase::Statement::bindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
}

void SqliteDatabase::Statement::bind(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt, index, value);
}

void SqliteDatabase::Statement::bind(int index, double value)
{
    sqlite3_bind_double(m_stmt, index, value);
}

void SqliteDatabase::Statement::bind(int index, const QString& text)
{
    // As UTF-8, the store's own encoding: SQLite takes a leading U+FEFF or U+FFFE of
    // UTF-16 for a byte-order mark and drops it (or reads the rest in the other byte
    // order). SQLITE_TRANSIENT: SQLite copies the bytes, so the temporary may go.
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

bool SqliteDatabase::Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // m_done is set on any result other than a row, errors included, so done() alone doesn't tell
    // success; lastError does.
    m_done = true;
    if (rc != SQLITE_DONE)
        m_db->noteError(rc);
    return false;
}

void SqliteDatabase::Statement::reset()
{
    sqlite3_reset(m_stmt);
    // sqlite3_reset keeps bindings; clearing them sets every parameter to NULL, so a reused
    // statement doesn't carry the previous row's values.
    sqlite3_clear_bindings(m_stmt);
    m_done = false;
}

bool SqliteDatabase::Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 SqliteDatabase::Statement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteDatabase::Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString SqliteDatabase::textFromUtf8(QByteArrayView utf8)
{
    // QString::fromUtf8 drops a leading byte-order mark; the decoder can be told to keep it.
    if (!utf8.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(utf8);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

QString SqliteDatabase::Statement::text(int column) const
{
    return textFromUtf8(utf8(column));
}

QByteArrayView SqliteDatabase::Statement::utf8(int column) const
{
    // Read as a blob, so SQLite hands back the stored bytes unconverted; the size is asked after
    // the pointer. A NULL cell gives a null pointer and size 0, an empty view.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
    const int size = sqlite3_column_bytes(m_stmt, column);
    return QByteArrayView(data, size);
}

std::optional<qint64> SqliteDatabase::Statement::optionalInt64(int column) const
{
    // A NULL cell would read as 0 through int64, so it is tested first.
    if (isNull(column))
        return std::nullopt;
    return int64(column);
}

std::optional<double> SqliteDatabase::Statement::optionalReal(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return real(column);
}

std::optional<QString> SqliteDatabase::Statement::optionalText(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return text(column);
}

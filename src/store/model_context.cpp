#include "store/model_context.h"

#include "store/sqlite_database.h"
#include "store/store_lock.h"
#include "store/store_reader.h"
#include "store/store_schema.h"
#include "store/store_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include <unistd.h>

// One primitive change of a step, replayed backwards by undo and forwards by redo.
struct RecordedChange
{
    enum class Kind { Insert, Remove, Field };
    Kind kind;
    ModelRecord* record;
    int field = -1;
    QVariant before;
    QVariant after;
};

// All changes of one event-loop turn, or of one step across turns gathered while it is
// on top. Deleted records stay alive as children of the context, so the pointers held
// here never dangle.
class ChangeGroupCommand : public QUndoCommand
{
public:
    // `takenBack`, for a command of a step across turns, is told when the command is
    // undone, whether or not it is still on top.
    ChangeGroupCommand(ModelContext* context, std::vector<RecordedChange> changes, const QString& name,
                       std::shared_ptr<bool> takenBack = {})
        : QUndoCommand(name), m_context(context), m_changes(std::move(changes)), m_takenBack(std::move(takenBack))
    {
    }
    // A step across turns adds to its command while it is on top. A field that changes
    // again, with nothing else between (a burst of typing written at every key), is one
    // change from its first value to its last, and no change once it is back at its
    // first: the texts between cost nothing to keep.
    void append(RecordedChange change)
    {
        if (!m_changes.empty()) {
            RecordedChange& last = m_changes.back();
            if (last.kind == RecordedChange::Kind::Field && change.kind == RecordedChange::Kind::Field
                && last.record == change.record && last.field == change.field) {
                last.after = std::move(change.after);
                if (last.after == last.before)
                    m_changes.pop_back();
                return;
            }
        }
        m_changes.push_back(std::move(change));
    }
    bool isEmpty() const { return m_changes.empty(); }
    void undo() override
    {
        if (m_takenBack)
            *m_takenBack = true;
        m_context->replay(m_changes, false);
    }
    void redo() override
    {
        // QUndoStack::push calls redo; the changes were made already.
        if (m_pushed)
            m_context->replay(m_changes, true);
        m_pushed = true;
    }

private:
    ModelContext* m_context;
    std::vector<RecordedChange> m_changes;
    std::shared_ptr<bool> m_takenBack;
    bool m_pushed = false;
};

namespace {

StoreError classify(const SqliteDatabase::Error& error)
{
    switch (error.code) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR: // our own statements failing means the schema is not what we wrote
        return {StoreError::Kind::Unreadable, error.message};
    default: // busy, locked, no permission, read-only, I/O, full disk: leave it alone
        return {StoreError::Kind::Unreachable, error.message};
    }
}

ModelContext::OpenResult failure(StoreError::Kind kind, const QString& message)
{
    return {nullptr, StoreError{kind, message}};
}

ModelContext::OpenResult failure(const SqliteDatabase::Error& error)
{
    return {nullptr, classify(error)};
}

// A session that closed the library folded its log into the store and removed it; a
// log or its index still there means the last session ended midway (or another program
// has the file open).
bool lastSessionEndedCleanly(const QString& storePath)
{
    return !QFileInfo::exists(storePath + QStringLiteral("-wal")) && !QFileInfo::exists(storePath + QStringLiteral("-shm"));
}

// Reads an existing store without writing a byte (not even the switch to the
// write-ahead log): it must be readable, ours and sound. A file that fails is then
// copied away exactly as the user had it.
//
// The integrity check reads every page, which costs as much as loading the library, so
// it runs only after a session that did not end cleanly; a damaged page in a store
// closed cleanly still fails the reading of the records.
std::optional<StoreError> judgeStore(const QString& storePath, bool checkIntegrity)
{
    SqliteDatabase::Error openError;
    std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(storePath, SqliteDatabase::Access::ReadOnly, &openError);
    if (!db)
        return classify(openError);
    // Opening is lazy: a file that is no database fails only at the first statement, and
    // a damaged page only in the integrity check or when it is read.
    if (checkIntegrity) {
        const std::optional<QString> check = db->queryText(QStringLiteral("PRAGMA quick_check"));
        if (db->lastError())
            return classify(*db->lastError());
        if (check != QLatin1String("ok"))
            return StoreError{StoreError::Kind::Unreadable,
                              QStringLiteral("The game library failed its integrity check: %1").arg(check.value_or(QString()))};
    }
    if (std::optional<StoreError> schemaError = StoreSchema::judge(*db))
        return schemaError;
    if (db->lastError())
        return classify(*db->lastError());
    return std::nullopt;
}

// Whether the write-ahead log beside an existing store belongs to it: the library id of
// the store file read alone must be the one read with the log applied, or the log would
// turn the library into another one. A store file without an id (made before
// identities, or whose first open never reached a checkpoint) can't tell, and keeps its
// log as before.
std::optional<StoreError> compareLibraryIds(const QString& storePath)
{
    SqliteDatabase::Error openError;
    std::unique_ptr<SqliteDatabase> mainFile =
        SqliteDatabase::open(storePath, SqliteDatabase::Access::ReadOnlyMainFile, &openError);
    const std::optional<QString> ownId = mainFile ? StoreSchema::libraryId(*mainFile) : std::nullopt;
    if (!ownId || mainFile->lastError())
        return std::nullopt;

    std::unique_ptr<SqliteDatabase> logged = SqliteDatabase::open(storePath, SqliteDatabase::Access::ReadOnly, &openError);
    if (!logged)
        return classify(openError);
    const std::optional<QString> loggedId = StoreSchema::libraryId(*logged);
    if (logged->lastError()) {
        // The store file alone is sound; a log that makes it unreadable is no log of it.
        const StoreError error = classify(*logged->lastError());
        if (error.kind != StoreError::Kind::Unreadable)
            return error;
    } else if (loggedId == ownId) {
        return std::nullopt;
    }
    return StoreError{StoreError::Kind::ForeignLog,
                      QStringLiteral("The game library's write-ahead log belongs to another library.")};
}

// The same, for a log that holds anything. Reading with the log applied rebuilds its
// index (the "-shm" file): a log found foreign is left with its index as it came, so
// both can be set aside exactly as they were.
std::optional<StoreError> judgeLog(const QString& storePath)
{
    if (QFileInfo(storePath + QStringLiteral("-wal")).size() == 0)
        return std::nullopt;
    QFile index(storePath + QStringLiteral("-shm"));
    const bool hadIndex = index.exists();
    const QByteArray indexBefore = index.open(QIODevice::ReadOnly) ? index.readAll() : QByteArray();
    index.close();
    const std::optional<StoreError> error = compareLibraryIds(storePath);
    if (!error || error->kind != StoreError::Kind::ForeignLog)
        return error;
    const bool restored = hadIndex ? index.open(QIODevice::WriteOnly | QIODevice::Truncate)
                                         && index.write(indexBefore) == indexBefore.size()
                                   : index.remove();
    if (!restored)
        return StoreError{StoreError::Kind::Unreachable, QStringLiteral("The game library's folder %1 cannot be written.")
                                                             .arg(QFileInfo(storePath).absolutePath())};
    return error;
}

} // namespace

ModelContext::OpenResult ModelContext::open(const QString& storePath)
{
    const QFileInfo info(storePath);
    if (info.isDir())
        return failure(StoreError::Kind::Unreachable,
                       QStringLiteral("A folder is in the way of the game library's file %1.").arg(storePath));
    if (!QDir().mkpath(info.absolutePath()))
        return failure(StoreError::Kind::Unreachable,
                       QStringLiteral("The folder %1 cannot be created.").arg(info.absolutePath()));
    if (info.exists() && ::access(QFile::encodeName(storePath).constData(), R_OK | W_OK) != 0)
        return failure(StoreError::Kind::Unreachable,
                       errno == EROFS ? readOnlyFileSystemProblem(storePath)
                                      : QStringLiteral("There is no permission to read and write %1.").arg(storePath));

    std::optional<StoreError> lockError;
    std::unique_ptr<StoreLock> lock = lockStore(storePath, &lockError);
    if (!lock)
        return {nullptr, lockError};

    if (info.exists()) {
        // Told before anything here opens the store, which makes its companions.
        const bool endedCleanly = lastSessionEndedCleanly(storePath);
        if (std::optional<StoreError> error = judgeLog(storePath))
            return {nullptr, error};
        if (std::optional<StoreError> error = judgeStore(storePath, !endedCleanly))
            return {nullptr, error};
    } else if (QFileInfo::exists(storePath + QStringLiteral("-wal")) || QFileInfo::exists(storePath + QStringLiteral("-shm"))) {
        // SQLite would throw such a log away, and the library it holds with it.
        return failure(StoreError::Kind::Unreadable,
                       QStringLiteral("The game library's write-ahead log has no store file beside it."));
    }

    SqliteDatabase::Error openError;
    std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(storePath, SqliteDatabase::Access::ReadWriteCreate, &openError);
    if (!db)
        return failure(openError);
    const std::optional<QString> mode = db->queryText(QStringLiteral("PRAGMA journal_mode=WAL"));
    if (db->lastError())
        return failure(*db->lastError());
    if (mode != QLatin1String("wal"))
        return failure(StoreError::Kind::Unreachable, QStringLiteral("The game library cannot be written."));
    // A commit reaches the log without waiting for the disk, which a crash of the process
    // can't undo; the checkpoints wait for it.
    db->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    db->exec(QStringLiteral("PRAGMA busy_timeout=2000"));

    if (std::optional<StoreError> schemaError = StoreSchema::prepare(*db))
        return {nullptr, schemaError};
    if (db->lastError())
        return failure(*db->lastError());
    // From here on the store file itself carries the library's id (and whatever a
    // crash left in the log), which is how a stray log is told apart at the next open.
    db->exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    db->clearError();

    StoreReader::Result loaded = StoreReader::read(*db);
    if (db->lastError())
        return failure(*db->lastError());

    std::unique_ptr<ModelContext> context(new ModelContext(storePath, std::move(db), std::move(lock)));
    context->m_ownedRecords.reserve(loaded.columns.size() + loaded.games.size());
    context->m_columns.reserve(loaded.columns.size());
    for (const auto& [key, column] : loaded.columns) {
        context->adopt(column, key);
        context->m_columns.add(column);
    }
    context->m_games.reserve(loaded.games.size());
    for (const auto& [key, game] : loaded.games) {
        context->adopt(game, key);
        context->m_games.add(game);
        if (game->m_column)
            game->m_column->m_games.append(game);
    }
    return {std::move(context), std::nullopt};
}

ModelContext::ModelContext(const QString& storePath, std::unique_ptr<SqliteDatabase> db, std::unique_ptr<StoreLock> lock)
    : m_storePath(storePath)
    , m_db(std::move(db))
    , m_lock(std::move(lock))
    , m_writer(std::make_unique<StoreWriter>(*m_db))
    , m_turn(std::make_unique<std::vector<RecordedChange>>())
{
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] { save(); });
    m_checkpointTimer.setSingleShot(true);
    connect(&m_checkpointTimer, &QTimer::timeout, this, &ModelContext::checkpoint);
    // A push, an undo, a redo or a clear: the growing command is no longer the one on top.
    connect(&m_undoStack, &QUndoStack::indexChanged, this, [this] {
        m_growing = nullptr;
        m_growingStep = nullptr;
    });
}

ModelContext::~ModelContext()
{
    save();
    // A closed library is one self-contained file: whoever copies, syncs or restores the
    // store alone gets all of it, and no log is left to be replayed onto another copy.
    // Closing would remove the log too, but not while another program reads the store.
    m_db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    m_writer.reset();
    m_db.reset();
    // Nothing refers to a record any more; the undo stack's commands, which hold them,
    // don't touch them when destroyed.
    qDeleteAll(m_ownedRecords);
}

void ModelContext::adopt(ModelRecord* record, qint64 key)
{
    // Owned here rather than as children of this object: a child's arrival is an event
    // sent through the application, which 40,000 games at the start pay for each.
    if (record->m_context != this)
        m_ownedRecords.append(record);
    record->m_context = this;
    record->m_storeKey = key;
    record->m_live = true;
    m_nextKey = std::max(m_nextKey, key + 1);
}

const QList<BoardColumn*>& ModelContext::columns() const
{
    return m_columns.records();
}

const QList<Game*>& ModelContext::games() const
{
    return m_games.records();
}

void ModelContext::insert(Game* game)
{
    if (!game || game->m_live || (game->m_context && game->m_context != this))
        return;
    adopt(game, game->m_storeKey ? game->m_storeKey : m_nextKey);
    game->m_live = false; // attach makes it live
    attach(game);
    if (isRecording())
        record({RecordedChange::Kind::Insert, game, -1, {}, {}});
}

void ModelContext::insert(BoardColumn* column)
{
    if (!column || column->m_live || (column->m_context && column->m_context != this))
        return;
    adopt(column, column->m_storeKey ? column->m_storeKey : m_nextKey);
    column->m_live = false;
    attach(column);
    if (isRecording())
        record({RecordedChange::Kind::Insert, column, -1, {}, {}});
}

void ModelContext::remove(Game* game)
{
    if (!game || !game->m_live || game->m_context != this)
        return;
    if (!std::exchange(m_heldEditsWrittenThisTurn, true)) {
        beginTurnIfNeeded();
        writeHeldEdits();
    }
    if (isRecording())
        record({RecordedChange::Kind::Remove, game, -1, {}, {}});
    detach(game);
}

void ModelContext::remove(BoardColumn* column)
{
    if (!column || !column->m_live || column->m_context != this)
        return;
    const QList<Game*> games = column->games();
    for (Game* game : games)
        remove(game);
    if (isRecording())
        record({RecordedChange::Kind::Remove, column, -1, {}, {}});
    detach(column);
}

void ModelContext::attach(ModelRecord* record)
{
    if (auto* game = qobject_cast<Game*>(record)) {
        // The column's list may still hold the game's entry from before its deletion:
        // compacted while the game still reads as deleted, it can't be listed twice.
        if (game->m_column)
            game->m_column->compactIfNeeded();
        game->m_live = true;
        m_games.add(game);
        if (game->m_column)
            game->m_column->gameJoined(game);
        m_deletedGameKeys.remove(game->storeKey());
        m_pending.insertedGames.insert(game);
    } else if (auto* column = qobject_cast<BoardColumn*>(record)) {
        column->m_live = true;
        m_columns.add(column);
        m_deletedColumnKeys.remove(column->storeKey());
        m_pending.insertedColumns.insert(column);
    }
    markDirty(record);
}

void ModelContext::detach(ModelRecord* record)
{
    record->m_live = false;
    m_dirty.remove(record);
    if (auto* game = qobject_cast<Game*>(record)) {
        m_games.remove(game);
        if (game->m_column)
            game->m_column->gameLeft(game);
        m_deletedGameKeys.insert(game->storeKey());
        m_pending.removedGames.insert(game);
    } else if (auto* column = qobject_cast<BoardColumn*>(record)) {
        m_columns.remove(column);
        m_deletedColumnKeys.insert(column->storeKey());
        m_pending.removedColumns.insert(column);
    }
}

void ModelContext::beginTurnIfNeeded()
{
    if (m_turnOpen)
        return;
    m_turnOpen = true;
    QTimer::singleShot(0, this, &ModelContext::closeTurn);
}

void ModelContext::recordFieldChange(ModelRecord* changed, int field, const QVariant& before)
{
    record({RecordedChange::Kind::Field, changed, field, before, changed->value(field)});
}

void ModelContext::record(RecordedChange change)
{
    beginTurnIfNeeded();
    StepAcrossTurns* step = m_recordingInto;
    if (!step) {
        m_turn->push_back(std::move(change));
        return;
    }
    // What this turn changed before goes on the stack first, so undo meets it after.
    pushTurnStep();
    if (m_growingStep != step) {
        auto* command = new ChangeGroupCommand(this, {}, step->m_name, step->m_takenBack);
        m_undoStack.push(command);
        m_growing = command;
        m_growingStep = step;
    }
    m_growing->append(std::move(change));
    // Typing taken back to where it began changed nothing: no step is left to undo. The
    // stack's undo deletes an obsolete command without calling its undo (setIndex would
    // call it; nothing here does): the step does not read as taken back, and its work
    // goes on.
    if (m_growing->isEmpty()) {
        m_growing->setObsolete(true);
        m_undoStack.undo();
    }
}

void ModelContext::pushTurnStep()
{
    if (!m_turn->empty())
        m_undoStack.push(new ChangeGroupCommand(this, std::exchange(*m_turn, {}), m_turnName));
}

ModelContext::StepAcrossTurns::StepAcrossTurns(ModelContext& context)
    : m_context(&context)
{
}

ModelContext::StepAcrossTurns::~StepAcrossTurns()
{
    if (m_context && m_context->m_growingStep == this) {
        m_context->m_growing = nullptr;
        m_context->m_growingStep = nullptr;
    }
}

void ModelContext::StepAcrossTurns::record(const std::function<void()>& changes)
{
    if (!m_context) {
        changes();
        return;
    }
    StepAcrossTurns* outer = std::exchange(m_context->m_recordingInto, this);
    changes();
    m_context->m_recordingInto = outer;
}

bool ModelContext::StepAcrossTurns::isTopStep() const
{
    // The growing command is forgotten as soon as anything else reaches the stack, and
    // dropped once it changes nothing.
    return m_context && m_context->m_growingStep == this;
}

bool changeAsOwnStep(ModelRecord& record, const std::function<void()>& changes)
{
    ModelContext* context = record.context();
    if (!context) {
        changes();
        return false;
    }
    ModelContext::StepAcrossTurns step(*context);
    step.record(changes);
    return step.isTopStep();
}

void ModelContext::changeWithoutUndo(const std::function<void()>& changes)
{
    // The turn's end announces and commits them; an insertion alone would not open it.
    beginTurnIfNeeded();
    const bool outer = std::exchange(m_withoutUndo, true);
    changes();
    m_withoutUndo = outer;
}

void ModelContext::noteChange(ModelRecord* record, int field)
{
    markDirty(record);
    if (auto* game = qobject_cast<Game*>(record))
        m_pending.updatedGames[game] |= 1u << field;
    else if (auto* column = qobject_cast<BoardColumn*>(record))
        m_pending.updatedColumns[column] |= 1u << field;
    if (!m_replaying)
        beginTurnIfNeeded();
}

void ModelContext::noteMembershipChange(BoardColumn* column)
{
    // Membership is stored on the games, so the column itself is not dirty.
    if (column->m_live)
        m_pending.updatedColumns[column] |= 1u << int(BoardColumn::Field::Games);
}

void ModelContext::setActionName(const QString& name)
{
    // A change recorded into a step across turns names that step, also before the step
    // has changed anything.
    if (m_recordingInto) {
        m_recordingInto->m_name = name;
        if (m_growingStep == m_recordingInto)
            m_growing->setText(name);
        return;
    }
    beginTurnIfNeeded();
    m_turnName = name;
}

void ModelContext::writeHeldEdits()
{
    if (m_replaying || m_writingHeldEdits)
        return;
    const QScopedValueRollback writing(m_writingHeldEdits, true);
    // A step of its own, before the change that follows: undoing that change gives the
    // records back as they were typed, and one more undo takes the typing back.
    StepAcrossTurns typing(*this);
    typing.record([this] { Q_EMIT aboutToTakeRecordsAway(); });
}

void ModelContext::closeTurn()
{
    if (!m_turnOpen)
        return;
    m_turnOpen = false;
    m_heldEditsWrittenThisTurn = false;
    pushTurnStep();
    m_turnName.clear();
    emitPending();
    commitTurn();
}

void ModelContext::processPendingChanges()
{
    closeTurn();
}

void ModelContext::undo()
{
    writeHeldEdits();
    closeTurn();
    m_undoStack.undo();
}

void ModelContext::redo()
{
    writeHeldEdits();
    closeTurn();
    m_undoStack.redo();
}

void ModelContext::replay(const std::vector<RecordedChange>& changes, bool forward)
{
    m_replaying = true;
    auto apply = [this, forward](const RecordedChange& change) {
        switch (change.kind) {
        case RecordedChange::Kind::Insert:
            forward ? attach(change.record) : detach(change.record);
            break;
        case RecordedChange::Kind::Remove:
            forward ? detach(change.record) : attach(change.record);
            break;
        case RecordedChange::Kind::Field:
            change.record->setValue(change.field, forward ? change.after : change.before);
            break;
        }
    };
    if (forward)
        std::for_each(changes.begin(), changes.end(), apply);
    else
        std::for_each(changes.rbegin(), changes.rend(), apply);
    m_replaying = false;
    emitPending();
    commitTurn();
}

void ModelContext::emitPending()
{
    ModelChanges changes = std::exchange(m_pending, {});
    // A record inserted and deleted again within the batch was never seen by anyone.
    changes.insertedGames.removeIf([](Game* g) { return !g->isLive(); });
    changes.removedGames.removeIf([](Game* g) { return g->isLive(); });
    changes.updatedGames.removeIf([](const auto& it) { return !it.key()->isLive(); });
    changes.insertedColumns.removeIf([](BoardColumn* c) { return !c->isLive(); });
    changes.removedColumns.removeIf([](BoardColumn* c) { return c->isLive(); });
    changes.updatedColumns.removeIf([](const auto& it) { return !it.key()->isLive(); });
    if (!changes.isEmpty())
        Q_EMIT changesCommitted(changes);
}

void ModelContext::markDirty(ModelRecord* record)
{
    if (record->m_live)
        m_dirty.insert(record);
}

void ModelContext::commitTurn()
{
    // After a failed save the retry comes at its own time, not with every keystroke.
    if (!m_retryTimer.isActive())
        save();
}

void ModelContext::checkpoint()
{
    // Passive: it never waits for a reader, and what it can't copy yet waits safely in
    // the log for the next one. A failure here loses nothing either.
    m_db->exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    m_db->clearError();
}

bool ModelContext::hasUnsavedChanges() const
{
    return !m_dirty.isEmpty() || !m_deletedGameKeys.isEmpty() || !m_deletedColumnKeys.isEmpty();
}

bool ModelContext::save(QString* failureReason)
{
    m_retryTimer.stop();
    if (!hasUnsavedChanges())
        return true;
    StoreWriter::Batch batch;
    for (ModelRecord* record : std::as_const(m_dirty)) {
        if (auto* game = qobject_cast<Game*>(record))
            batch.games.append(game);
        else if (auto* column = qobject_cast<BoardColumn*>(record))
            batch.columns.append(column);
    }
    batch.deletedGameKeys = m_deletedGameKeys;
    batch.deletedColumnKeys = m_deletedColumnKeys;
    SqliteDatabase::Error error;
    if (!m_writer->write(batch, &error)) {
        const QString reason = error.reason();
        if (failureReason)
            *failureReason = reason;
        m_retryTimer.start(SaveRetryDelayMs);
        Q_EMIT saveFailed(reason);
        return false;
    }
    forgetUnsavedChanges();
    // Not restarted by later commits: a steady stream of edits still reaches the disk
    // twice a second.
    if (!m_checkpointTimer.isActive())
        m_checkpointTimer.start(CheckpointIntervalMs);
    Q_EMIT saveSucceeded();
    return true;
}

void ModelContext::discardUnsavedChanges()
{
    m_retryTimer.stop();
    m_discardedChanges = true;
    forgetUnsavedChanges();
}

void ModelContext::forgetUnsavedChanges()
{
    m_dirty.clear();
    m_deletedGameKeys.clear();
    m_deletedColumnKeys.clear();
}

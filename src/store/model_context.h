#pragma once

#include "model/board_column.h"
#include "model/game.h"
#include "store/model_changes.h"
#include "store/record_list.h"
#include "store/store_error.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ChangeGroupCommand;
class SqliteDatabase;
class StoreLock;
class StoreWriter;
struct RecordedChange;

// Owns every Game and BoardColumn of one store file, records every change with the undo
// stack (all changes of one event-loop turn form one step, unless they belong to a step
// across turns), announces each turn's changes as one batch and commits them in one
// transaction when the turn ends, so a crash of the process loses no turn that had
// ended. Commits go to the write-ahead log without waiting for the disk; a checkpoint,
// which does, follows within CheckpointIntervalMs while commits come, and at close,
// bounding what a power loss can take. Main thread only.
class ModelContext : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* SchemaVersion = "1.0.0";
    // The longest a commit waits for the checkpoint that puts it safely on the disk.
    static constexpr int CheckpointIntervalMs = 500;
    // How long after a failed save (a full disk, a lock held by another program) it is
    // tried again; the turns in between only add to what waits.
    static constexpr int SaveRetryDelayMs = 2000;

    struct OpenResult
    {
        std::unique_ptr<ModelContext> context;
        std::optional<StoreError> error;
    };
    // Opens (or creates) the store at the path and loads every record. An existing store
    // is judged before anything is written to it. A folder in the way, a lock held by a
    // running copy and a folder that can't be written are unreachable; a file that is
    // no sound library of ours, and a write-ahead log with no store file, are unreadable.
    static OpenResult open(const QString& storePath);

    ~ModelContext() override;

    QString storePath() const { return m_storePath; }

    // Live records in store order (the order they were first inserted).
    const QList<BoardColumn*>& columns() const;
    const QList<Game*>& games() const;

    // Takes ownership; a game set to a column joins that column's games.
    void insert(Game* game);
    void insert(BoardColumn* column);
    // Deleting a column deletes its games. Deleted records stay valid objects (undo
    // can bring them back) but are no longer live.
    void remove(Game* game);
    void remove(BoardColumn* column);

    QUndoStack* undoStack() { return &m_undoStack; }
    // Names the undo step of the current turn ("Move Game"), or, inside a step across
    // turns' `record`, that step.
    void setActionName(const QString& name);

    // One undo step for work that changes the library over many turns and commits as it
    // goes (an import run): each of its turns is announced, committed and saved as it
    // ends, as any turn is, so a crash keeps every turn that ended, while undo and redo
    // take the whole back or do it again at once. Only what changes inside `record` is
    // the step's.
    //
    // Undo takes back the latest change first, always. A change made by anyone else
    // between the step's turns (the user's edit) is a step of its own, in its place in
    // time: the work's changes before it stay one step, and those after it gather into a
    // new one, so no undo takes back a change that a later one built on. Once an undo
    // takes back any of the step's changes, the step reads as taken back: the work should
    // stop there, as what it changed next would throw away the redo.
    class StepAcrossTurns
    {
    public:
        explicit StepAcrossTurns(ModelContext& context);
        ~StepAcrossTurns();
        StepAcrossTurns(const StepAcrossTurns&) = delete;
        StepAcrossTurns& operator=(const StepAcrossTurns&) = delete;

        void record(const std::function<void()>& changes);
        bool isTakenBack() const { return *m_takenBack; }
        // Whether what it recorded last stands on top of the history, a step that changes
        // something.
        bool isTopStep() const;

    private:
        friend class ModelContext;
        friend class ChangeGroupCommand;

        QPointer<ModelContext> m_context;
        // The name its commands take.
        QString m_name;
        // Shared with the step's commands, which may outlive it on the stack.
        std::shared_ptr<bool> m_takenBack = std::make_shared<bool>(false);
    };
    // Makes `changes` no step of anyone's: what the program does by itself (the starter
    // board, a migration of old records) is announced and saved as any change is, but no
    // undo takes it back. Changes recorded in the same turn still form their own step.
    void changeWithoutUndo(const std::function<void()>& changes);

    // Closes the current turn's step first, so a change and an undo in one turn work.
    // Edits the views still hold are written first (aboutToTakeRecordsAway).
    void undo();
    void redo();

    // Writes every dirty record now, in one transaction. On failure the records stay
    // dirty, `saveFailed` says why (as does `failureReason`), and the save is tried
    // again a little later.
    bool save(QString* failureReason = nullptr);
    bool hasUnsavedChanges() const;
    // The user gave up the changes that could not be saved (quitting on a full disk):
    // later saves, at quit included, no longer try to write them.
    void discardUnsavedChanges();
    // Whether that happened: the store may then differ from the records.
    bool hasDiscardedChanges() const { return m_discardedChanges; }

    // The step being recorded in this turn is closed and announced at the end of the
    // turn; this does it now (tests and shutdown).
    void processPendingChanges();

Q_SIGNALS:
    // Before a change that may take records away (the first removal of a turn, an undo,
    // a redo), so that what the views still hold typed and unwritten is written to the
    // records it was typed for first, as a step of its own.
    void aboutToTakeRecordsAway();
    // Once per turn that changed something, and once per undo or redo.
    void changesCommitted(const ModelChanges& changes);
    // `reason` reads well after a colon: "the disk is full".
    void saveFailed(const QString& reason);
    // After each save that wrote changes.
    void saveSucceeded();

private:
    friend class ModelRecord;
    friend class Game;
    friend class BoardColumn;
    friend class ChangeGroupCommand;

    ModelContext(const QString& storePath, std::unique_ptr<SqliteDatabase> db, std::unique_ptr<StoreLock> lock);

    bool isRecording() const { return !m_replaying && !m_withoutUndo; }
    void recordFieldChange(ModelRecord* record, int field, const QVariant& before);
    void record(RecordedChange change);
    void pushTurnStep();
    void writeHeldEdits();
    void noteChange(ModelRecord* record, int field);
    void noteMembershipChange(BoardColumn* column);
    void beginTurnIfNeeded();
    void closeTurn();
    void replay(const std::vector<RecordedChange>& changes, bool forward);
    void emitPending();

    void attach(ModelRecord* record);
    void detach(ModelRecord* record);
    void adopt(ModelRecord* record, qint64 key);
    void markDirty(ModelRecord* record);
    void commitTurn();
    void checkpoint();
    void forgetUnsavedChanges();

    QString m_storePath;
    std::unique_ptr<SqliteDatabase> m_db;
    std::unique_ptr<StoreLock> m_lock;
    std::unique_ptr<StoreWriter> m_writer;

    // Every record this context ever took, live or deleted (undo may bring one back),
    // deleted with it; nothing else deletes a record.
    QList<ModelRecord*> m_ownedRecords;
    RecordList<Game> m_games;
    RecordList<BoardColumn> m_columns;
    qint64 m_nextKey = 1;

    QUndoStack m_undoStack;
    std::unique_ptr<std::vector<RecordedChange>> m_turn; // changes of the open step
    QString m_turnName;
    // The step whose `record` runs now, if any.
    StepAcrossTurns* m_recordingInto = nullptr;
    // The stack's top command while a step across turns still adds to it, and that step:
    // anything else that reaches the stack closes it.
    ChangeGroupCommand* m_growing = nullptr;
    StepAcrossTurns* m_growingStep = nullptr;
    bool m_turnOpen = false;
    bool m_replaying = false;
    bool m_withoutUndo = false;
    bool m_discardedChanges = false;
    bool m_writingHeldEdits = false;
    bool m_heldEditsWrittenThisTurn = false;
    ModelChanges m_pending;

    QSet<ModelRecord*> m_dirty;
    QSet<qint64> m_deletedGameKeys;
    QSet<qint64> m_deletedColumnKeys;
    QTimer m_retryTimer;
    QTimer m_checkpointTimer;
};

// Makes `changes` to `record` one step of its own to undo, on the undo stack as soon as
// they change anything rather than when the turn ends: a value that a field commits as an
// undo key is pressed is there for that key's Undo to take back, also when nothing was
// there to undo before. Returns whether that step is there: not when `changes` changed
// nothing, and not for a record of no library, which is changed all the same.
bool changeAsOwnStep(ModelRecord& record, const std::function<void()>& changes);

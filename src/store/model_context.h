#pragma once

#include "model/board_column.h"
#include "model/game.h"
#include "store/model_changes.h"
#include "store/store_error.h"

#include <QObject>
#include <QTimer>
#include <QUndoStack>

#include <memory>
#include <optional>
#include <vector>

class QLockFile;
class SqliteDatabase;
class StoreWriter;
struct RecordedChange;

// Owns every Game and BoardColumn of one store file, records every change with the undo
// stack (all changes of one event-loop turn form one step), announces each turn's
// changes as one batch and saves dirty records in one transaction shortly after.
// Main thread only.
class ModelContext : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* SchemaVersion = "1.0.0";
    // How long after a change the dirty records are written.
    static constexpr int SaveDelayMs = 500;
    // How long after a failed save (a full disk, a lock held by another program) it is
    // tried again.
    static constexpr int SaveRetryDelayMs = 2000;

    struct OpenResult
    {
        std::unique_ptr<ModelContext> context;
        std::optional<StoreError> error;
    };
    // Opens (or creates) the store at the path and loads every record.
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
    // Names the undo step of the current turn ("Move Game").
    void setActionName(const QString& name);
    // Closes the current turn's step first, so a change and an undo in one turn work.
    void undo();
    void redo();

    // Writes every dirty record now, in one transaction. On failure the records stay
    // dirty, `saveFailed` says why, and the save is tried again a little later.
    bool save(QString* errorMessage = nullptr);
    bool hasUnsavedChanges() const;

    // The step being recorded in this turn is closed and announced at the end of the
    // turn; this does it now (tests and shutdown).
    void processPendingChanges();

Q_SIGNALS:
    // Once per turn that changed something, and once per undo or redo.
    void changesCommitted(const ModelChanges& changes);
    void saveFailed(const QString& message);

private:
    friend class ModelRecord;
    friend class Game;
    friend class BoardColumn;
    friend class ChangeGroupCommand;

    ModelContext(const QString& storePath, std::unique_ptr<SqliteDatabase> db, std::unique_ptr<QLockFile> lock);

    bool isRecording() const { return !m_replaying; }
    void recordFieldChange(ModelRecord* record, int field, const QVariant& before);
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
    void scheduleSave();

    QString m_storePath;
    std::unique_ptr<SqliteDatabase> m_db;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<StoreWriter> m_writer;

    mutable QList<Game*> m_games;
    mutable QList<BoardColumn*> m_columns;
    mutable bool m_gamesNeedCompaction = false;
    mutable bool m_gamesNeedSorting = false;
    mutable bool m_columnsNeedCompaction = false;
    mutable bool m_columnsNeedSorting = false;
    qint64 m_nextKey = 1;

    QUndoStack m_undoStack;
    std::unique_ptr<std::vector<RecordedChange>> m_turn; // changes of the open step
    QString m_turnName;
    bool m_turnOpen = false;
    bool m_replaying = false;
    ModelChanges m_pending;

    QSet<ModelRecord*> m_dirty;
    QSet<qint64> m_deletedGameKeys;
    QSet<qint64> m_deletedColumnKeys;
    QTimer m_saveTimer;
};

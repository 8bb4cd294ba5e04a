#pragma once

#include "services/lookup_pacing.h"
#include "services/service_environment.h"
#include "services/service_records.h"
#include "store/model_context.h"
#include "transfer/csv_game_item.h"
#include "transfer/duplicate_import.h"
#include "transfer/import_source.h"
#include "transfer/packaged_columns.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>

class ImportState;

// Every import of one window, ending in one pipeline: a picked file or backup package
// and a Steam library give rows; the duplicate check compares them with the library and
// either starts an import run or asks the window's "Duplicates Found" question; a run
// makes one game per row, looking up rows without a cover on the metadata services.
// Imports set no undo names. A run is one undo step and one redo step, whatever its
// turns, unless the user's own edits fall between them (ModelContext::StepAcrossTurns).
// Main thread only.
//
// A run reads the credentials once (again only after they changed), so a row whose
// lookup can't be sent costs no trip to the keyring, and it adds the games that come
// without a wait in batches: one commit, and one rebuild of what the window shows, per
// batch rather than per game. A batch lasts a set time, not a number of games, so the
// window never freezes longer in a large library than in a small one.
//
// The window's `isImporting` holds while any import works: from before a package's
// first image is copied into Documents (so the documents sweep keeps it), through an
// open question about its rows, until the last run ends. A run stops before its next
// game when a quit stops it (`stopRuns`), when an undo takes its games back, or when
// this object is destroyed. A picked item still being read then stops being read, so a
// quit never waits for it. A run that an undo stopped says how far it got, as a quit does.
class LibraryImport : public QObject, public DuplicateImport
{
    Q_OBJECT

public:
    // How long a run adds games in one turn before it lets the window draw.
    static constexpr std::chrono::milliseconds TurnBudget{25};
    // The steps in which the reading of a picked item shows how far it got.
    static constexpr int ReadingSteps = 100;
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    // How a picked item is read on a worker thread (readImportSource); tests hand in one
    // that takes its time.
    using SourceReader = std::function<ImportSource(const QString& path, const QString& documentsFolder,
                                                    std::stop_token stop, const ReadingProgress& progress)>;

    LibraryImport(ModelContext& context, ImportState& state, ServiceEnvironment services, QString documentsFolder,
                  QObject* parent = nullptr);
    ~LibraryImport() override;

    // How a run rests between looked-up rows; tests hand in one that does not wait.
    void setPause(LookupPacing::Pause pause) { m_pacing = LookupPacing(std::move(pause)); }
    void setSourceReader(SourceReader read) { m_readSource = std::move(read); }
    // The time that sizes a run's batches; tests hand in one they move themselves.
    void setClock(Now now) { m_now = std::move(now); }

    // The item picked in the file dialog: a backup package folder, or one CSV or text
    // file. It is read, and a package's images copied into Documents, off the UI thread;
    // the rows then go to the duplicate check. While a large text is read, the window's
    // import progress shows the part of it read so far, as "Importing 40/100", unless a
    // run shows its own. A package's columns come with its rows:
    // the board gets those it lacks when the rows are imported, or at once when no row
    // is new. An item that yields neither a row nor a column is reported with
    // `importProblem`, but for a table whose header names no column of titles: its lines
    // are offered with `untitledTable`. An empty path (a cancelled dialog) does nothing.
    QCoro::Task<> importBackupOrCSV(QString path);
    // The games the Steam account owns (the id exactly as typed), bound for "Backlog" on
    // "PC". A library that cannot be fetched or lists no named game is reported.
    QCoro::Task<> importFromSteam(QString steamID);

    // The duplicate check: all new rows start a run, none new does nothing, a mix asks
    // the window's question with every row.
    void handleImportItems(QList<CSVGameItem> items);
    // The question's answers; each closes it. "Skip Duplicates" checks the rows again
    // against the library as it is now.
    void importSkippingDuplicates() override;
    void importAllPending() override;
    void cancelPendingImport() override;

    // Recreates the packaged columns the board lacks, then makes one game per row, in
    // order. A row with a cover URL (an empty one included) is made at once; any other is
    // searched for (IGDB, then RAWG) with a facade of the run's own, made with the details
    // of its own first hit only, and followed by the lookup rest when a service answered
    // its lookup. Once a turn has added games for `TurnBudget`, the run ends the turn
    // and lets the window draw before it goes on. Rows whose lookups failed for a reason
    // (no network, a refused key, a rate limit) are counted, and `lookupsFailed` names
    // how many and why as the run ends.
    QCoro::Task<> runImport(QList<CSVGameItem> items, QList<PackagedColumn> columns = {});

    // Stops every run under way where it is, before its next game, and says how far the
    // runs got ("The import stopped after 3,283 of 10,000 games."), or nothing when no
    // run had rows left. A quit calls it, so that what it says is what the library keeps.
    std::optional<QString> stopRuns();

Q_SIGNALS:
    // An import brought nothing: the text names what was imported and why.
    void importProblem(const QString& text);
    // The picked item is a table whose header names no column of titles, which may be
    // another program's table or a list of titles with one comma each: `question` asks
    // whether to import `lines`, each line a title; handleImportItems imports them.
    void untitledTable(const QString& question, const QList<CSVGameItem>& lines);
    // An undo of a run's games stopped it before its last row: the text says how far it
    // got ("The import stopped after 5,064 of 10,000 games.").
    void runStopped(const QString& text);
    // A run made games whose details its lookups could not get: the text says how many and why.
    void lookupsFailed(const QString& text);
    void runFinished();

private:
    // A run under way.
    struct RunProgress
    {
        ModelContext::StepAcrossTurns* step;
        qsizetype made;
        qsizetype total;
        bool stopped;
    };

    void handleImportItems(QList<CSVGameItem> items, bool heldActivity, QList<PackagedColumn> columns);
    void startRun(QList<CSVGameItem> items, QList<PackagedColumn> columns = {});
    void closeQuestion();
    void createGame(RunProgress& run, const CSVGameItem& row, const std::optional<RAWGGameDetails>& details,
                    const std::optional<RAWGGameItem>& searchResult);
    void holdActivity();
    void releaseActivity();

    ModelContext& m_context;
    ImportState& m_state;
    ServiceEnvironment m_services;
    QString m_documentsFolder;
    LookupPacing m_pacing;
    SourceReader m_readSource;
    Now m_now = Clock::now;
    std::stop_source m_stopReading;
    // The columns of the package whose rows wait for the question's answer.
    QList<PackagedColumn> m_pendingColumns;
    // Imports that keep `isImporting` set, and how many of them wait for the question.
    int m_activity = 0;
    int m_questionHolds = 0;
    QList<RunProgress*> m_runs;
};

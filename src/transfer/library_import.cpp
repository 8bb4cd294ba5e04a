#include "transfer/library_import.h"

#include "model/writing_locale.h"
#include "services/credential_snapshot.h"
#include "services/network_manager.h"
#include "services/request_trace.h"
#include "store/model_context.h"
#include "transfer/import_duplicates.h"
#include "transfer/import_game.h"
#include "transfer/import_source.h"
#include "transfer/import_state.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include <utility>

using namespace std::chrono_literals;

namespace {

// How far runs that stopped early got, counted together.
QString importStoppedText(qsizetype made, qsizetype total)
{
    const QLocale locale = writingLocale();
    return LibraryImport::tr("The import stopped after %1 of %2 games.").arg(locale.toString(made), locale.toString(total));
}

} // namespace

// Every coroutine here touches the object after a suspension only through a guard: a
// window closed while an import waits lets the import end quietly.

LibraryImport::LibraryImport(ModelContext& context, ImportState& state, ServiceEnvironment services,
                             QString documentsFolder, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_state(state)
    , m_services(std::move(services))
    , m_documentsFolder(std::move(documentsFolder))
    , m_readSource(readImportSource)
{
}

LibraryImport::~LibraryImport()
{
    m_stopReading.request_stop();
}

QCoro::Task<> LibraryImport::importBackupOrCSV(QString path)
{
    if (path.isEmpty())
        co_return;
    // A package's images land in Documents before any game names them.
    const bool isPackage = isBackupPackagePath(path) && QFileInfo(path).isDir();
    if (isPackage)
        holdActivity();
    const QPointer<LibraryImport> self(this);
    // The part of a large text read so far shows where a run shows its games, as long as
    // no run shows its own. The watcher hands it over on this thread, and says nothing
    // once this object is gone.
    QFutureWatcher<ImportSource> reading;
    bool showsReading = false;
    connect(&reading, &QFutureWatcherBase::progressValueChanged, this, [this, &showsReading](int part) {
        // A watcher that joins a reading under way first hears of nothing read yet.
        if (part == 0 || !m_runs.isEmpty())
            return;
        if (!std::exchange(showsReading, true))
            holdActivity();
        m_state.setTotalImportCount(ReadingSteps);
        m_state.setImportedCount(part);
    });
    reading.setFuture(QtConcurrent::run(
        [read = m_readSource, path, documents = m_documentsFolder,
         stop = m_stopReading.get_token()](QPromise<ImportSource>& promise) {
            promise.setProgressRange(0, ReadingSteps);
            promise.addResult(read(path, documents, stop, [&promise](qint64 done, qint64 size) {
                promise.setProgressValue(int(ReadingSteps * done / size));
            }));
        }));
    ImportSource source = co_await reading.future();
    if (!self)
        co_return;
    if (!source.problem) {
        handleImportItems(std::move(source.rows), isPackage, std::move(source.columns));
    } else {
        const QString text = importProblemText(*source.problem, QFileInfo(path).fileName(), source.nulPlace);
        if (*source.problem == ImportProblem::NoTitleColumn)
            Q_EMIT untitledTable(text, source.lines);
        else
            Q_EMIT importProblem(text);
        if (isPackage)
            releaseActivity();
    }
    // Only now, so that a run the rows started takes the window's progress over unbroken.
    if (showsReading)
        releaseActivity();
}

QCoro::Task<> LibraryImport::importFromSteam(QString steamID)
{
    const QPointer<LibraryImport> self(this);
    NetworkManager facade(m_services);
    const SteamOwnedGamesResult owned = co_await facade.fetchSteamOwnedGames(steamID);
    if (!self)
        co_return;
    if (!owned.games) {
        Q_EMIT importProblem(importProblemText(importProblemOf(*owned.problem), steamID));
        co_return;
    }
    QList<CSVGameItem> rows;
    for (const SteamGameItem& game : *owned.games) {
        if (!game.name || game.name->isEmpty())
            continue;
        CSVGameItem row;
        row.title = *game.name;
        row.platform = QStringLiteral("PC");
        row.list = QStringLiteral("Backlog");
        row.listCategory = QStringLiteral("Backlog / Unplayed");
        rows << row;
    }
    if (rows.isEmpty()) {
        Q_EMIT importProblem(importProblemText(ImportProblem::SteamNoGames, steamID));
        co_return;
    }
    handleImportItems(std::move(rows), false, {});
}

void LibraryImport::handleImportItems(QList<CSVGameItem> items)
{
    handleImportItems(std::move(items), false, {});
}

void LibraryImport::handleImportItems(QList<CSVGameItem> items, bool heldActivity, QList<PackagedColumn> columns)
{
    QList<CSVGameItem> newRows = LibraryKeys(m_context.games()).newRows(items);
    if (!newRows.isEmpty() && newRows.size() == items.size()) {
        startRun(std::move(newRows), std::move(columns));
    } else if (!newRows.isEmpty()) {
        // The images of a package wait in Documents for the answer.
        if (heldActivity) {
            ++m_questionHolds;
            holdActivity();
        }
        m_pendingColumns = std::move(columns);
        m_state.setPendingImportItems(items);
        m_state.setShowingDuplicateAlert(true);
    } else {
        // No game to add, and no question: the board still gets the package's columns.
        recreateMissingColumns(m_context, columns);
    }
    if (heldActivity)
        releaseActivity();
}

void LibraryImport::importSkippingDuplicates()
{
    startRun(LibraryKeys(m_context.games()).newRows(m_state.pendingImportItems()), std::exchange(m_pendingColumns, {}));
    closeQuestion();
}

void LibraryImport::importAllPending()
{
    startRun(m_state.pendingImportItems(), std::exchange(m_pendingColumns, {}));
    closeQuestion();
}

void LibraryImport::cancelPendingImport()
{
    closeQuestion();
}

void LibraryImport::closeQuestion()
{
    m_pendingColumns.clear();
    m_state.setPendingImportItems({});
    m_state.setShowingDuplicateAlert(false);
    for (; m_questionHolds > 0; --m_questionHolds)
        releaseActivity();
}

void LibraryImport::startRun(QList<CSVGameItem> items, QList<PackagedColumn> columns)
{
    // Not awaited: the run goes on by itself, and its rows are its own copy.
    runImport(std::move(items), std::move(columns));
}

QCoro::Task<> LibraryImport::runImport(QList<CSVGameItem> items, QList<PackagedColumn> columns)
{
    const QPointer<LibraryImport> self(this);
    // Undo takes the whole run back at once, however many turns it took; each turn is
    // still saved as it ends, so a crash keeps a clean leading part of the rows.
    ModelContext::StepAcrossTurns step(m_context);
    RunProgress run{&step, 0, items.size(), false};
    // Before any row, so each row finds its column with the packaged look.
    step.record([&] { recreateMissingColumns(m_context, columns); });
    const LookupPacing pacing = m_pacing;
    CredentialSnapshot credentials(*m_services.credentials);
    NetworkManager facade(credentials.serving(m_services));
    m_state.setTotalImportCount(items.size());
    m_state.setImportedCount(0);
    holdActivity();
    m_runs.append(&run);
    // A run stops where it is when it is stopped (a quit), when its games were taken
    // back (an undo, which its next game would make impossible to redo), or when this
    // object went.
    const auto goesOn = [&] { return self && !run.stopped && !step.isTakenBack(); };
    // Rows that need no wait would otherwise all land in one turn, the window frozen
    // until the last. A turn ends once its games took `TurnBudget`: every commit is
    // followed by rebuilds that read the whole library, so the count of games a turn
    // holds must not grow with the library, or neither would the freeze.
    Clock::time_point turnStart = m_now();
    qsizetype lookedUp = 0;
    qsizetype failedLookups = 0;
    std::optional<LookupProblem> failure;
    for (const CSVGameItem& row : items) {
        if (!goesOn())
            break;
        if (m_now() - turnStart >= TurnBudget) {
            m_context.processPendingChanges();
            co_await QCoro::sleepFor(0ms);
            if (!goesOn())
                break;
            turnStart = m_now();
        }
        if (row.coverURL) {
            createGame(run, row, std::nullopt, std::nullopt);
            continue;
        }
        // Only this row's own search counts: a search that cannot be sent leaves the
        // facade's list as it was, and that list belonged to an earlier row.
        facade.setSearchResults({});
        const auto rowRequests = std::make_shared<RequestTrace>();
        facade.setTrace(rowRequests);
        co_await facade.search(row.title, false);
        if (!goesOn())
            break;
        std::optional<RAWGGameItem> searchResult;
        std::optional<RAWGGameDetails> details;
        if (!facade.searchResults().isEmpty()) {
            searchResult = facade.searchResults().first();
            details = co_await facade.fetchGameDetails(searchResult->id, row.title);
            if (!goesOn())
                break;
        }
        createGame(run, row, details, searchResult);
        ++lookedUp;
        // A run without keys looks nothing up by choice; only a lookup that was sent and
        // failed is worth a word.
        const std::optional<LookupProblem> problem = rowRequests->problem();
        if (!details && problem && *problem != LookupProblem::NoKey) {
            ++failedLookups;
            failure = failure.value_or(*problem);
        }
        co_await pacing.after(rowRequests->reachedService());
        if (!goesOn())
            break;
    }
    if (!self)
        co_return;
    m_runs.removeOne(&run);
    releaseActivity();
    // An undo of its games stopped it before its last row: a redo brings back only those.
    if (step.isTakenBack() && !run.stopped && run.made < run.total)
        Q_EMIT runStopped(importStoppedText(run.made, run.total));
    // A run stopped early has said what there is to say, or was taken back.
    if (failure && goesOn())
        Q_EMIT lookupsFailed(tr("%1 of %2 imported titles got no details from the game services. %3")
                                 .arg(failedLookups)
                                 .arg(lookedUp)
                                 .arg(lookupProblemText(*failure)));
    Q_EMIT runFinished();
}

std::optional<QString> LibraryImport::stopRuns()
{
    qsizetype made = 0;
    qsizetype total = 0;
    for (RunProgress* run : std::as_const(m_runs)) {
        // Stopped before, taken back by an undo, or through its rows and only resting.
        if (run->stopped || run->step->isTakenBack() || run->made == run->total)
            continue;
        run->stopped = true;
        made += run->made;
        total += run->total;
    }
    if (total == 0)
        return std::nullopt;
    return importStoppedText(made, total);
}

void LibraryImport::createGame(RunProgress& run, const CSVGameItem& row, const std::optional<RAWGGameDetails>& details,
                               const std::optional<RAWGGameItem>& searchResult)
{
    run.step->record(
        [&] { createGameFromImport(m_context, ImportImageFolder{m_documentsFolder, {}}, row, details, searchResult); });
    ++run.made;
    m_state.setImportedCount(m_state.importedCount() + 1);
}

void LibraryImport::holdActivity()
{
    if (m_activity++ == 0)
        m_state.setImporting(true);
}

void LibraryImport::releaseActivity()
{
    if (--m_activity == 0)
        m_state.setImporting(false);
}

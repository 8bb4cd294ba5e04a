#pragma once

#include "mainwindow/filter_caches.h"
#include "mainwindow/filter_index.h"
#include "mainwindow/marching_goose.h"
#include "mainwindow/smart_filter.h"
#include "transfer/csv_game_item.h"
#include "transfer/import_state.h"
#include "widgets/timed_steps.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

class BoardColumn;
class Game;
class ModelContext;
class QUndoStack;
struct ModelChanges;

// The view state of one main window: what is selected, searched and filtered, which
// sheet, alert or overlay shows, the drag in progress, the progress of long operations,
// and the filter caches that the board, the grid and the sidebar read. Every field has a
// change signal, emitted only when the value changes.
//
// The state keeps itself consistent with the library: the caches are rebuilt after every
// turn (or undo or redo) that adds or removes games or edits a field they are made from,
// and a reference to a record that is deleted (also by a column's cascade or an undo) is
// cleared. Main thread only.
class ContentViewState : public QObject, public ImportState
{
    Q_OBJECT

public:
    // Settings keys; their values outlive the window.
    static constexpr const char* ShowHistoryOnStartupKey = "showHistoryOnStartup";
    static constexpr const char* LastHistoryShownDateKey = "lastHistoryShownDate";
    static constexpr const char* SelectedViewModeKey = "selectedViewMode";

    // How long the search waits after a keystroke, and the rebuilds after a sheet closes
    // or an import ends wait for the store to settle.
    static constexpr int SearchDebounceMs = 200;
    static constexpr int SettleDelayMs = 250;

    // The search pause and the later rebuilds run on `clock`; tests hand in a test clock.
    explicit ContentViewState(ModelContext* context, QObject* parent = nullptr, Clock& clock = Clock::system());
    ~ContentViewState() override;

    // Store. The context's undo stack is the window's undo manager, so the context always
    // records with it.
    ModelContext* modelContext() const { return m_context; }
    QUndoStack* undoManager() const;
    // Every column by `order` (ties in store order), and every game in store order.
    const QList<BoardColumn*>& columns() const { return m_columns; }
    const QList<Game*>& allGames() const;

    // Settings, read from and written to the settings store on every access.
    bool showHistoryOnStartup() const;
    void setShowHistoryOnStartup(bool value);
    // Seconds since 1970.
    double lastHistoryShownDate() const;
    void setLastHistoryShownDate(double value);
    bool isFunEnabled() const;
    void setFunEnabled(bool value);
    // "collection" shows the poster grid; any other text the board.
    QString selectedViewMode() const;
    void setSelectedViewMode(const QString& value);

    // Selection, inspector and focus. Clearing the selected game hides the inspector;
    // selecting one while `returnToInsights` is set shows it.
    Game* selectedGame() const { return m_selectedGame; }
    void setSelectedGame(Game* game);
    bool isInspectorVisible() const { return m_isInspectorVisible; }
    void setInspectorVisible(bool value) { assign(m_isInspectorVisible, value, &ContentViewState::isInspectorVisibleChanged); }
    bool isBoardFocused() const { return m_isBoardFocused; }
    void setBoardFocused(bool value) { assign(m_isBoardFocused, value, &ContentViewState::isBoardFocusedChanged); }
    bool isShowingInsights() const { return m_isShowingInsights; }
    void setShowingInsights(bool value) { assign(m_isShowingInsights, value, &ContentViewState::isShowingInsightsChanged); }
    bool returnToInsights() const { return m_returnToInsights; }
    void setReturnToInsights(bool value) { assign(m_returnToInsights, value, &ContentViewState::returnToInsightsChanged); }

    // Select mode.
    bool isSelectModeActive() const { return m_isSelectModeActive; }
    void setSelectModeActive(bool value) { assign(m_isSelectModeActive, value, &ContentViewState::isSelectModeActiveChanged); }
    const QSet<QUuid>& selectedGameIDs() const { return m_selectedGameIDs; }
    void setSelectedGameIDs(const QSet<QUuid>& ids) { assign(m_selectedGameIDs, ids, &ContentViewState::selectedGameIDsChanged); }

    // Search and filter. A new filter rebuilds the caches at once, a new search text
    // 0.2 s after the last change.
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    // None: no filter chosen. Starts at "all".
    std::optional<SmartFilter> selectedFilter() const { return m_selectedFilter; }
    void setSelectedFilter(const std::optional<SmartFilter>& filter);

    // The filter caches, written together by `recomputeFilterCaches` only.
    const QSet<QUuid>& cachedMatchedGames() const { return m_caches.matchedGames; }
    const QSet<QUuid>& cachedDupIDs() const { return m_caches.dupIDs; }
    bool isFilterActiveCache() const { return m_caches.isFilterActive; }
    const QStringList& cachedUniquePlatforms() const { return m_caches.uniquePlatforms; }
    const QStringList& cachedUniqueGenres() const { return m_caches.uniqueGenres; }
    void recomputeFilterCaches();
    // What a window's first frame needs, sooner: while neither a search nor a filter
    // narrows the library, every game is matched, which needs no look at the games; the
    // other caches (and the index they are made from) wait for
    // `completeFilterCaches`. Otherwise the same as `recomputeFilterCaches`.
    void recomputeFilterCachesForFirstFrame();
    // Completes the caches if the last rebuild was the first frame's: the index that
    // reads every game is made on a worker from a copy of what it reads, and the caches
    // are written on this thread once it is done, unless a rebuild came first (an edit
    // the caches read rebuilds them at once). The future finishes once they are written.
    void completeFilterCaches();
    QFuture<void> filterCachesCompletion() const { return m_cachesCompletion; }

    // Column editing. Clearing `targetColumn` (the add-game sheet closes) rebuilds the
    // caches 0.25 s later.
    bool isShowingAddColumnAlert() const { return m_isShowingAddColumnAlert; }
    void setShowingAddColumnAlert(bool value) { assign(m_isShowingAddColumnAlert, value, &ContentViewState::isShowingAddColumnAlertChanged); }
    QString newColumnName() const { return m_newColumnName; }
    void setNewColumnName(const QString& value) { assign(m_newColumnName, value, &ContentViewState::newColumnNameChanged); }
    BoardColumn* targetColumn() const { return m_targetColumn; }
    void setTargetColumn(BoardColumn* column);
    BoardColumn* columnToRename() const { return m_columnToRename; }
    void setColumnToRename(BoardColumn* column) { assign(m_columnToRename, column, &ContentViewState::columnToRenameChanged); }
    bool isShowingRenameAlert() const { return m_isShowingRenameAlert; }
    void setShowingRenameAlert(bool value) { assign(m_isShowingRenameAlert, value, &ContentViewState::isShowingRenameAlertChanged); }
    QString renameInput() const { return m_renameInput; }
    void setRenameInput(const QString& value) { assign(m_renameInput, value, &ContentViewState::renameInputChanged); }
    BoardColumn* columnForColorPicker() const { return m_columnForColorPicker; }
    void setColumnForColorPicker(BoardColumn* column) { assign(m_columnForColorPicker, column, &ContentViewState::columnForColorPickerChanged); }

    // Drag and drop.
    BoardColumn* draggedColumn() const { return m_draggedColumn; }
    void setDraggedColumn(BoardColumn* column) { assign(m_draggedColumn, column, &ContentViewState::draggedColumnChanged); }
    Game* draggedGame() const { return m_draggedGame; }
    void setDraggedGame(Game* game) { assign(m_draggedGame, game, &ContentViewState::draggedGameChanged); }
    // The name of the column the dragged card left.
    std::optional<QString> draggedItemOriginalColumn() const { return m_draggedItemOriginalColumn; }
    void setDraggedItemOriginalColumn(const std::optional<QString>& name) { assign(m_draggedItemOriginalColumn, name, &ContentViewState::draggedItemOriginalColumnChanged); }
    BoardColumn* dropTargetColumn() const { return m_dropTargetColumn; }
    void setDropTargetColumn(BoardColumn* column) { assign(m_dropTargetColumn, column, &ContentViewState::dropTargetColumnChanged); }
    Game* dropTargetGame() const { return m_dropTargetGame; }
    void setDropTargetGame(Game* game) { assign(m_dropTargetGame, game, &ContentViewState::dropTargetGameChanged); }
    bool dropTargetIsBelow() const { return m_dropTargetIsBelow; }
    void setDropTargetIsBelow(bool value) { assign(m_dropTargetIsBelow, value, &ContentViewState::dropTargetIsBelowChanged); }

    // Sheets, dialogs and transfers. Closing the Steam import sheet rebuilds the caches
    // 0.25 s later.
    bool isShowingFileImporter() const { return m_isShowingFileImporter; }
    void setShowingFileImporter(bool value) { assign(m_isShowingFileImporter, value, &ContentViewState::isShowingFileImporterChanged); }
    bool isShowingSteamImportSheet() const { return m_isShowingSteamImportSheet; }
    void setShowingSteamImportSheet(bool value);
    bool isShowingAPIKeySheet() const { return m_isShowingAPIKeySheet; }
    void setShowingAPIKeySheet(bool value) { assign(m_isShowingAPIKeySheet, value, &ContentViewState::isShowingAPIKeySheetChanged); }
    bool isShowingHelpSheet() const { return m_isShowingHelpSheet; }
    void setShowingHelpSheet(bool value) { assign(m_isShowingHelpSheet, value, &ContentViewState::isShowingHelpSheetChanged); }
    bool isShowingReorderSheet() const { return m_isShowingReorderSheet; }
    void setShowingReorderSheet(bool value) { assign(m_isShowingReorderSheet, value, &ContentViewState::isShowingReorderSheetChanged); }
    bool isShowingHistorySheet() const { return m_isShowingHistorySheet; }
    void setShowingHistorySheet(bool value) { assign(m_isShowingHistorySheet, value, &ContentViewState::isShowingHistorySheetChanged); }
    bool isShowingDuplicateAlert() const { return m_isShowingDuplicateAlert; }
    void setShowingDuplicateAlert(bool value) override { assign(m_isShowingDuplicateAlert, value, &ContentViewState::isShowingDuplicateAlertChanged); }
    // The rows of the open "Duplicates Found" question, empty when none is open.
    const QList<CSVGameItem>& pendingImportItems() const override { return m_pendingImportItems; }
    void setPendingImportItems(const QList<CSVGameItem>& items) override { assign(m_pendingImportItems, items, &ContentViewState::pendingImportItemsChanged); }
    bool isShowingFileExporter() const { return m_isShowingFileExporter; }
    void setShowingFileExporter(bool value) { assign(m_isShowingFileExporter, value, &ContentViewState::isShowingFileExporterChanged); }
    QString exportFilename() const { return m_exportFilename; }
    void setExportFilename(const QString& value) { assign(m_exportFilename, value, &ContentViewState::exportFilenameChanged); }

    // Progress of long operations. The end of an import rebuilds the caches 0.25 s later.
    bool isImporting() const { return m_isImporting; }
    void setImporting(bool value) override;
    qint64 importedCount() const override { return m_importedCount; }
    void setImportedCount(qint64 value) override { assign(m_importedCount, value, &ContentViewState::importedCountChanged); }
    qint64 totalImportCount() const { return m_totalImportCount; }
    void setTotalImportCount(qint64 value) override { assign(m_totalImportCount, value, &ContentViewState::totalImportCountChanged); }
    bool isBulkRefreshing() const { return m_isBulkRefreshing; }
    void setBulkRefreshing(bool value) { assign(m_isBulkRefreshing, value, &ContentViewState::isBulkRefreshingChanged); }
    qint64 bulkRefreshCount() const { return m_bulkRefreshCount; }
    void setBulkRefreshCount(qint64 value) { assign(m_bulkRefreshCount, value, &ContentViewState::bulkRefreshCountChanged); }
    qint64 totalBulkRefreshCount() const { return m_totalBulkRefreshCount; }
    void setTotalBulkRefreshCount(qint64 value) { assign(m_totalBulkRefreshCount, value, &ContentViewState::totalBulkRefreshCountChanged); }
    bool isGeneratingPDF() const { return m_isGeneratingPDF; }
    void setGeneratingPDF(bool value) { assign(m_isGeneratingPDF, value, &ContentViewState::isGeneratingPDFChanged); }
    QString pdfProgressText() const { return m_pdfProgressText; }
    void setPdfProgressText(const QString& value) { assign(m_pdfProgressText, value, &ContentViewState::pdfProgressTextChanged); }

    // Game show.
    bool isGameShowActive() const { return m_isGameShowActive; }
    void setGameShowActive(bool value) { setShowFlag(m_isGameShowActive, value, &ContentViewState::isGameShowActiveChanged); }
    bool isIntroCurtainDropping() const { return m_isIntroCurtainDropping; }
    void setIntroCurtainDropping(bool value) { setShowFlag(m_isIntroCurtainDropping, value, &ContentViewState::isIntroCurtainDroppingChanged); }
    bool isExitCurtainActive() const { return m_isExitCurtainActive; }
    void setExitCurtainActive(bool value) { setShowFlag(m_isExitCurtainActive, value, &ContentViewState::isExitCurtainActiveChanged); }
    Game* exitWinningGame() const { return m_exitWinningGame; }
    void setExitWinningGame(Game* game) { assign(m_exitWinningGame, game, &ContentViewState::exitWinningGameChanged); }
    // The game show, from its opening curtain to its closing one, or the geese's march
    // holds the window: the rest of the window takes no commands until it ends.
    bool isShowRunning() const { return m_isShowRunning; }

    // Easter eggs.
    bool isKonamiActive() const { return m_isKonamiActive; }
    void setKonamiActive(bool value) { setShowFlag(m_isKonamiActive, value, &ContentViewState::isKonamiActiveChanged); }
    // The geese of the running march, one view each.
    const MarchingFlock& marchingFlock() const { return m_marchingFlock; }
    void setMarchingFlock(const MarchingFlock& flock) { assign(m_marchingFlock, flock, &ContentViewState::marchingFlockChanged); }
    // Ends the march: the overlay goes, and the geese with it.
    void endKonamiShow()
    {
        setKonamiActive(false);
        setMarchingFlock({});
    }
    // Points.
    double gooseOffset() const { return m_gooseOffset; }
    void setGooseOffset(double value) { assign(m_gooseOffset, value, &ContentViewState::gooseOffsetChanged); }
    QString currentGooseImage() const { return m_currentGooseImage; }
    void setCurrentGooseImage(const QString& value) { assign(m_currentGooseImage, value, &ContentViewState::currentGooseImageChanged); }

Q_SIGNALS:
    void columnsChanged();
    void allGamesChanged();

    void showHistoryOnStartupChanged(bool value);
    void lastHistoryShownDateChanged(double value);
    void isFunEnabledChanged(bool value);
    void selectedViewModeChanged(const QString& value);

    void selectedGameChanged(Game* game);
    void isInspectorVisibleChanged(bool value);
    void isBoardFocusedChanged(bool value);
    void isShowingInsightsChanged(bool value);
    void returnToInsightsChanged(bool value);

    void isSelectModeActiveChanged(bool value);
    void selectedGameIDsChanged(const QSet<QUuid>& ids);

    void searchTextChanged(const QString& text);
    void selectedFilterChanged(const std::optional<SmartFilter>& filter);

    // After every rebuild; each cache's own signal follows when its value changed.
    void filterCachesRecomputed();
    void cachedMatchedGamesChanged(const QSet<QUuid>& ids);
    void cachedDupIDsChanged(const QSet<QUuid>& ids);
    void isFilterActiveCacheChanged(bool value);
    void cachedUniquePlatformsChanged(const QStringList& names);
    void cachedUniqueGenresChanged(const QStringList& names);

    void isShowingAddColumnAlertChanged(bool value);
    void newColumnNameChanged(const QString& value);
    void targetColumnChanged(BoardColumn* column);
    void columnToRenameChanged(BoardColumn* column);
    void isShowingRenameAlertChanged(bool value);
    void renameInputChanged(const QString& value);
    void columnForColorPickerChanged(BoardColumn* column);

    void draggedColumnChanged(BoardColumn* column);
    void draggedGameChanged(Game* game);
    void draggedItemOriginalColumnChanged(const std::optional<QString>& name);
    void dropTargetColumnChanged(BoardColumn* column);
    void dropTargetGameChanged(Game* game);
    void dropTargetIsBelowChanged(bool value);

    void isShowingFileImporterChanged(bool value);
    void isShowingSteamImportSheetChanged(bool value);
    void isShowingAPIKeySheetChanged(bool value);
    void isShowingHelpSheetChanged(bool value);
    void isShowingReorderSheetChanged(bool value);
    void isShowingHistorySheetChanged(bool value);
    void isShowingDuplicateAlertChanged(bool value);
    void pendingImportItemsChanged(const QList<CSVGameItem>& items);
    void isShowingFileExporterChanged(bool value);
    void exportFilenameChanged(const QString& value);

    void isImportingChanged(bool value);
    void importedCountChanged(qint64 value);
    void totalImportCountChanged(qint64 value);
    void isBulkRefreshingChanged(bool value);
    void bulkRefreshCountChanged(qint64 value);
    void totalBulkRefreshCountChanged(qint64 value);
    void isGeneratingPDFChanged(bool value);
    void pdfProgressTextChanged(const QString& value);

    void isGameShowActiveChanged(bool value);
    void isIntroCurtainDroppingChanged(bool value);
    void isExitCurtainActiveChanged(bool value);
    void exitWinningGameChanged(Game* game);
    void isShowRunningChanged(bool value);

    void isKonamiActiveChanged(bool value);
    void marchingFlockChanged(const MarchingFlock& flock);
    void gooseOffsetChanged(double value);
    void currentGooseImageChanged(const QString& value);

private:
    template <class T, class Signal>
    bool assign(T& member, const T& value, Signal signal)
    {
        if (member == value)
            return false;
        member = value;
        Q_EMIT(this->*signal)(member);
        return true;
    }

    void setFilterCaches(FilterCaches caches);
    void onChangesCommitted(const ModelChanges& changes);
    void updateFilterIndex(const ModelChanges& changes);
    void clearDeletedReferences(const ModelChanges& changes);
    void sortColumns();
    void recomputeLater();
    // Sets one of the flags that make up isShowRunning. The window hears that the show
    // runs after it has heard of the flag: the views set up the show over the window as
    // it still takes commands.
    void setShowFlag(bool& flag, bool value, void (ContentViewState::*signal)(bool));

    ModelContext* m_context;
    QList<BoardColumn*> m_columns;

    Game* m_selectedGame = nullptr;
    bool m_isInspectorVisible = false;
    bool m_isBoardFocused = false;
    bool m_isShowingInsights = false;
    bool m_returnToInsights = false;

    bool m_isSelectModeActive = false;
    QSet<QUuid> m_selectedGameIDs;

    QString m_searchText;
    TimedSteps m_searchDebounce;
    std::optional<SmartFilter> m_selectedFilter = SmartFilter(SmartFilter::Kind::All);
    // Made at the first full rebuild; from then on it follows every change of the
    // library, so a rebuild never reads the records.
    FilterIndex m_filterIndex;
    bool m_hasFilterIndex = false;
    QFuture<void> m_cachesCompletion;
    bool m_isCompletingCaches = false;
    FilterCaches m_caches;
    bool m_cachesAreIncomplete = false;
    // The rebuilds a closing sheet or an ending import asks for, never cancelled.
    TimedSteps m_laterRebuilds;

    bool m_isShowingAddColumnAlert = false;
    QString m_newColumnName;
    BoardColumn* m_targetColumn = nullptr;
    BoardColumn* m_columnToRename = nullptr;
    bool m_isShowingRenameAlert = false;
    QString m_renameInput;
    BoardColumn* m_columnForColorPicker = nullptr;

    BoardColumn* m_draggedColumn = nullptr;
    Game* m_draggedGame = nullptr;
    std::optional<QString> m_draggedItemOriginalColumn;
    BoardColumn* m_dropTargetColumn = nullptr;
    Game* m_dropTargetGame = nullptr;
    bool m_dropTargetIsBelow = false;

    bool m_isShowingFileImporter = false;
    bool m_isShowingSteamImportSheet = false;
    bool m_isShowingAPIKeySheet = false;
    bool m_isShowingHelpSheet = false;
    bool m_isShowingReorderSheet = false;
    bool m_isShowingHistorySheet = false;
    bool m_isShowingDuplicateAlert = false;
    QList<CSVGameItem> m_pendingImportItems;
    bool m_isShowingFileExporter = false;
    QString m_exportFilename = QStringLiteral("Brindlemoor_Backup");

    bool m_isImporting = false;
    qint64 m_importedCount = 0;
    qint64 m_totalImportCount = 0;
    bool m_isBulkRefreshing = false;
    qint64 m_bulkRefreshCount = 0;
    qint64 m_totalBulkRefreshCount = 0;
    bool m_isGeneratingPDF = false;
    QString m_pdfProgressText;

    bool m_isGameShowActive = false;
    bool m_isIntroCurtainDropping = false;
    bool m_isExitCurtainActive = false;
    Game* m_exitWinningGame = nullptr;
    bool m_isShowRunning = false;

    bool m_isKonamiActive = false;
    MarchingFlock m_marchingFlock;
    double m_gooseOffset = 800.0;
    QString m_currentGooseImage = QStringLiteral("Goose_01");
};

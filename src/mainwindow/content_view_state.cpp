/*
 * Keeps one window's view state in step with the library and the settings store. Settings go
 * straight to QSettings on every read and write, and each setter emits only when the value
 * differs. Each commit from the model context goes through onChangesCommitted, which patches the
 * filter index, clears references to deleted records, re-sorts columns on a column change and
 * rebuilds the filter caches only when games were added or removed or a field the filters read was
 * edited. A first frame can take a cheap cache where every game matches, which
 * completeFilterCaches later finishes on a worker. setFilterCaches writes every cache before it
 * signals.
 */
#include "mainwindow/content_view_state.h"

#include "mainwindow/background_work.h"
#include "store/fun_mode_setting.h"
#include "store/model_context.h"

#include <QSettings>

#include <algorithm>

namespace {

// Each call makes a fresh QSettings, so a value written elsewhere in the program is read at once.
QVariant setting(const char* key, const QVariant& defaultValue)
{
    return QSettings().value(QLatin1String(key), defaultValue);
}

void storeSetting(const char* key, const QVariant& value)
{
    QSettings().setValue(QLatin1String(key), value);
}

// The fields of a game the filter caches are made from: the filters, the search, the
// duplicate rule and the sidebar's name lists read these and no others.
constexpr quint32 kFieldsFiltersRead = [] {
    // Sets bit n for each listed field whose int value is n; every value must stay below 32 or the
    // shift breaks the constant.
    quint32 mask = 0;
    for (Game::Field field : {Game::Field::Id, Game::Field::RawgID, Game::Field::Title, Game::Field::CoverURL,
                              Game::Field::Metascore, Game::Field::Platforms, Game::Field::Genres,
                              Game::Field::MyRating, Game::Field::DateAdded, Game::Field::ReleaseDate,
                              Game::Field::TimeToBeat})
        mask |= 1u << int(field);
    return mask;
}();

bool editsFieldsFiltersRead(const ModelChanges& changes)
{
    // updatedGames maps each edited game to a mask of its edited fields, so an edit that sets none
    // of the bits above leaves the caches alone.
    return std::any_of(changes.updatedGames.cbegin(), changes.updatedGames.cend(),
                       [](quint32 fields) { return fields & kFieldsFiltersRead; });
}

} // namespace

ContentViewState::ContentViewState(ModelContext* context, QObject* parent, Clock& clock)
    : QObject(parent)
    , m_context(context)
    , m_searchDebounce(clock)
    , m_laterRebuilds(clock)
{
    connect(m_context, &ModelContext::changesCommitted, this, &ContentViewState::onChangesCommitted);
    // Sorted once here so columns() is valid before the first commit; after that only commits that
    // touch columns re-sort.
    sortColumns();
}

ContentViewState::~ContentViewState() = default;

void ContentViewState::setShowFlag(bool& flag, bool value, void (ContentViewState::*signal)(bool))
{
    // The aggregate is recomputed only when this flag changed, and after the flag's own signal, so
    // listeners of the flag still see the old isShowRunning.
    if (!assign(flag, value, signal))
        return;
    assign(m_isShowRunning, m_isGameShowActive || m_isIntroCurtainDropping || m_isExitCurtainActive || m_isKonamiActive,
           &ContentViewState::isShowRunningChanged);
}

QUndoStack* ContentViewState::undoManager() const
{
    return m_context->undoStack();
}

const QList<Game*>& ContentViewState::allGames() const
{
    return m_context->games();
}

bool ContentViewState::showHistoryOnStartup() const
{
    // True when the key was never written.
    return setting(ShowHistoryOnStartupKey, true).toBool();
}

void ContentViewState::setShowHistoryOnStartup(bool value)
{
    // Compared with the stored value, so an unchanged value is neither written nor announced; the
    // other settings setters below do the same.
    if (value == showHistoryOnStartup())
        return;
    storeSetting(ShowHistoryOnStartupKey, value);
    Q_EMIT showHistoryOnStartupChanged(value);
}

double ContentViewState::lastHistoryShownDate() const
{
    return setting(LastHistoryShownDateKey, 0.0).toDouble();
}

void ContentViewState::setLastHistoryShownDate(double value)
{
    if (value == lastHistoryShownDate())
        return;
    storeSetting(LastHistoryShownDateKey, value);
    Q_EMIT lastHistoryShownDateChanged(value);
}

bool ContentViewState::isFunEnabled() const
{
    return isFunModeEnabled();
}

void ContentViewState::setFunEnabled(bool value)
{
    if (value == isFunEnabled())
        return;
    setFunModeEnabled(value);
    Q_EMIT isFunEnabledChanged(value);
}

QString ContentViewState::selectedViewMode() const
{
    return setting(SelectedViewModeKey, QStringLiteral("board")).toString();
}

void ContentViewState::setSelectedViewMode(const QString& value)
{
    if (value == selectedViewMode())
        return;
    storeSetting(SelectedViewModeKey, value);
    Q_EMIT selectedViewModeChanged(value);
}

void ContentViewState::setSelectedGame(Game* game)
{
    // A repeated selection returns here and leaves the inspector as it is.
    if (!assign(m_selectedGame, game, &ContentViewState::selectedGameChanged))
        return;
    // Whoever selects a game decides whether the inspector shows; only a return from the
    // insights sheet shows it here.
    if (!game)
        setInspectorVisible(false);
    else if (m_returnToInsights)
        setInspectorVisible(true);
}

void ContentViewState::setSearchText(const QString& text)
{
    if (assign(m_searchText, text, &ContentViewState::searchTextChanged))
    {
        // Restarts: typing rebuilds once, after the last keystroke.
        m_searchDebounce.cancel();
        // Cancel then schedule: keystrokes at 0, 100 and 150 ms give one rebuild, at 350 ms.
        m_searchDebounce.after(SearchDebounceMs / 1000.0, [this] { recomputeFilterCaches(); });
    }
}

void ContentViewState::setSelectedFilter(const std::optional<SmartFilter>& filter)
{
    if (assign(m_selectedFilter, filter, &ContentViewState::selectedFilterChanged))
        recomputeFilterCaches();
}

void ContentViewState::recomputeFilterCaches()
{
    // The index is built from every game the first time; from then on updateFilterIndex patches it
    // in place.
    if (!m_hasFilterIndex) {
        m_filterIndex = FilterIndex(m_context->games());
        m_hasFilterIndex = true;
    }
    // With the index present, a completion still running will drop its result.
    m_cachesAreIncomplete = false;
    setFilterCaches(computeFilterCaches(m_filterIndex, m_searchText, m_selectedFilter, QDateTime::currentDateTime()));
}

void ContentViewState::recomputeFilterCachesForFirstFrame()
{
    // A search or filter needs the index to narrow the matches. Without either, the matched set is
    // every game's id, and the other caches keep their empty defaults.
    if (m_hasFilterIndex || isFilterActive(m_searchText, m_selectedFilter)) {
        recomputeFilterCaches();
        return;
    }
    FilterCaches caches;
    caches.matchedGames.reserve(m_context->games().size());
    for (const Game* game : m_context->games())
        caches.matchedGames.insert(game->id());
    m_cachesAreIncomplete = true;
    setFilterCaches(std::move(caches));
}

void ContentViewState::completeFilterCaches()
{
    // Only one completion runs for each incomplete rebuild; a second call while the worker runs
    // returns here.
    if (!m_cachesAreIncomplete || m_isCompletingCaches)
        return;
    struct Completed
    {
        FilterIndex index;
        FilterCaches caches;
    };
    m_isCompletingCaches = true;
    // The worker gets copies of the games' sources, the search, the filter and the time, so it
    // reads no live Game.
    m_cachesCompletion = runInBackground(
        this,
        [games = FilterIndex::sourcesOf(m_context->games()), search = m_searchText, filter = m_selectedFilter,
         now = QDateTime::currentDateTime()] {
            // Held in a shared_ptr so the result lambda can move the index and caches out of it.
            auto completed = std::make_shared<Completed>(Completed{FilterIndex(games), {}});
            completed->caches = computeFilterCaches(completed->index, search, filter, now);
            return completed;
        },
        [this](const std::shared_ptr<Completed>& completed) {
            m_isCompletingCaches = false;
            // An edit the caches read rebuilds them at once, from the games as they are
            // then: this index, made from them as they were, is no longer wanted.
            if (m_hasFilterIndex)
                return;
            m_filterIndex = std::move(completed->index);
            m_hasFilterIndex = true;
            m_cachesAreIncomplete = false;
            setFilterCaches(std::move(completed->caches));
        });
}

void ContentViewState::setFilterCaches(FilterCaches caches)
{
    // After the swap `caches` holds the old values, so each test below compares old with new.
    std::swap(m_caches, caches);
    // Every cache is written before anyone hears of one, so readers never see a mix.
    Q_EMIT filterCachesRecomputed();
    if (m_caches.matchedGames != caches.matchedGames)
        Q_EMIT cachedMatchedGamesChanged(m_caches.matchedGames);
    if (m_caches.dupIDs != caches.dupIDs)
        Q_EMIT cachedDupIDsChanged(m_caches.dupIDs);
    if (m_caches.isFilterActive != caches.isFilterActive)
        Q_EMIT isFilterActiveCacheChanged(m_caches.isFilterActive);
    if (m_caches.uniquePlatforms != caches.uniquePlatforms)
        Q_EMIT cachedUniquePlatformsChanged(m_caches.uniquePlatforms);
    if (m_caches.uniqueGenres != caches.uniqueGenres)
        Q_EMIT cachedUniqueGenresChanged(m_caches.uniqueGenres);
}

void ContentViewState::setTargetColumn(BoardColumn* column)
{
    // The add-game sheet has closed: pick up the games it added.
    if (assign(m_targetColumn, column, &ContentViewState::targetColumnChanged) && !column)
        recomputeLater();
}

void ContentViewState::setShowingSteamImportSheet(bool value)
{
    if (assign(m_isShowingSteamImportSheet, value, &ContentViewState::isShowingSteamImportSheetChanged) && !value)
        recomputeLater();
}

void ContentViewState::setImporting(bool value)
{
    if (assign(m_isImporting, value, &ContentViewState::isImportingChanged) && !value)
        recomputeLater();
}

// Never cancelled: two quick closes rebuild twice.
void ContentViewState::recomputeLater()
{
    // 250 / 1000 gives 0.25 s; each call adds its own step.
    m_laterRebuilds.after(SettleDelayMs / 1000.0, [this] { recomputeFilterCaches(); });
}

void ContentViewState::onChangesCommitted(const ModelChanges& changes)
{
    // The index is patched first, so a rebuild at the end reads the library as it now is.
    updateFilterIndex(changes);
    clearDeletedReferences(changes);
    // Re-sorts when columns were added or removed or any column's order changed.
    if (changes.columnSetChanged() || changes.anyColumnChanged(int(BoardColumn::Field::Order))) {
        sortColumns();
        Q_EMIT columnsChanged();
    }
    // The context announces a turn's changes at once (an undo or redo as one more), so
    // a bulk delete, a batch of imported games or a turn of many edits rebuilds once. An
    // edit the caches can't see, such as a move to another column, rebuilds nothing.
    if (changes.gameSetChanged())
        Q_EMIT allGamesChanged();
    if (changes.gameSetChanged() || editsFieldsFiltersRead(changes))
        recomputeFilterCaches();
}

void ContentViewState::updateFilterIndex(const ModelChanges& changes)
{
    // Before the first full rebuild there is nothing to follow: it reads every game.
    if (!m_hasFilterIndex)
        return;
    // Removed games leave the index; inserted ones and those with a filter-read field edited are
    // refreshed.
    for (Game* game : changes.removedGames)
        m_filterIndex.remove(game);
    for (Game* game : changes.insertedGames)
        m_filterIndex.refresh(game);
    for (auto it = changes.updatedGames.cbegin(); it != changes.updatedGames.cend(); ++it) {
        if (it.value() & kFieldsFiltersRead)
            m_filterIndex.refresh(it.key());
    }
}

void ContentViewState::clearDeletedReferences(const ModelChanges& changes)
{
    // Each reference is cleared through its setter, so its signal fires and, for the selection,
    // the inspector hides.
    const auto clearGame = [&](Game* current, void (ContentViewState::*setter)(Game*)) {
        if (current && changes.removedGames.contains(current))
            (this->*setter)(nullptr);
    };
    const auto clearColumn = [&](BoardColumn* current, void (ContentViewState::*setter)(BoardColumn*)) {
        if (current && changes.removedColumns.contains(current))
            (this->*setter)(nullptr);
    };
    clearGame(m_selectedGame, &ContentViewState::setSelectedGame);
    clearGame(m_draggedGame, &ContentViewState::setDraggedGame);
    clearGame(m_dropTargetGame, &ContentViewState::setDropTargetGame);
    clearGame(m_exitWinningGame, &ContentViewState::setExitWinningGame);
    // Going through setTargetColumn also schedules the later rebuild that a closing add-game sheet
    // asks for.
    clearColumn(m_targetColumn, &ContentViewState::setTargetColumn);
    clearColumn(m_columnToRename, &ContentViewState::setColumnToRename);
    clearColumn(m_columnForColorPicker, &ContentViewState::setColumnForColorPicker);
    clearColumn(m_draggedColumn, &ContentViewState::setDraggedColumn);
    clearColumn(m_dropTargetColumn, &ContentViewState::setDropTargetColumn);
}

void ContentViewState::sortColumns()
{
    m_columns = m_context->columns();
    // stable_sort keeps store order among equal orders: orders 2, 1, 1 give the two 1s first, in
    // store order.
    std::stable_sort(m_columns.begin(), m_columns.end(),
                     [](const BoardColumn* a, const BoardColumn* b) { return a->order() < b->order(); });
}

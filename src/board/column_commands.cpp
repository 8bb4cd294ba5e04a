/*
 * Free functions that act on a board column from the board's controls. Each change to the column
 * first names the undo step with nameUndoStep and then sets one property, so the name is in place
 * before the change it labels. The drop-target helpers read the window's drag state, and the
 * counting and selection helpers read its cached set of matched game ids.
 */
#include "board/column_commands.h"

#include "board/undo_step.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "model/color_hex.h"
#include "model/game.h"
#include "store/model_context.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// A card (not a column) is dragged over the column.
bool cardHoversOver(const BoardColumn& column, const ContentViewState& state)
{
    // A non-null draggedColumn means a column drag is under way, so the column is not a card
    // target.
    return state.dropTargetColumn() == &column && !state.draggedColumn();
}

} // namespace

const QStringList& defaultColumnNames()
{
    static const QStringList names{QStringLiteral("Backlog"), QStringLiteral("Playing"), QStringLiteral("Completed")};
    return names;
}

int matchedCount(const BoardColumn& column, const QSet<QUuid>& matchedGames)
{
    // An empty matched set gives 0 without scanning the games.
    if (matchedGames.isEmpty())
        return 0;
    const QList<Game*>& games = column.games();
    return int(std::count_if(games.cbegin(), games.cend(),
                             [&](const Game* game) { return matchedGames.contains(game->id()); }));
}

bool isGameDropTarget(const BoardColumn& column, const ContentViewState& state)
{
    // A manually ordered column that has cards is not a target as a whole; drops there go to its
    // individual cards.
    return cardHoversOver(column, state)
        && (column.sortOption() != SortOption::Manual || column.games().isEmpty());
}

bool isCollapsedGameDropTarget(const BoardColumn& column, const ContentViewState& state)
{
    // A collapsed strip shows no cards, so any card hovering over it counts.
    return cardHoversOver(column, state);
}

void selectAllInColumn(ContentViewState& state, const BoardColumn& column)
{
    // Select mode is entered, the single selection is cleared and the inspector is hidden before
    // the ids are added.
    state.setSelectModeActive(true);
    state.setSelectedGame(nullptr);
    state.setInspectorVisible(false);
    // The column's matched games are added to the existing selection; its unmatched games are left
    // out.
    QSet<QUuid> ids = state.selectedGameIDs();
    const QSet<QUuid>& matched = state.cachedMatchedGames();
    for (const Game* game : column.games()) {
        if (matched.contains(game->id()))
            ids.insert(game->id());
    }
    state.setSelectedGameIDs(ids);
}

void setColumnCollapsed(BoardColumn& column, bool collapsed)
{
    nameUndoStep(column, collapsed ? QT_TRANSLATE_NOOP("BoardActions", "Collapse Column")
                               : QT_TRANSLATE_NOOP("BoardActions", "Expand Column"));
    column.setIsCollapsed(collapsed);
}

void changeSortOrder(BoardColumn& column, SortOption option)
{
    nameUndoStep(column, QT_TRANSLATE_NOOP("BoardActions", "Change Sort Order"));
    column.setSortOption(option);
}

void changeCategory(BoardColumn& column, ColumnCategory category)
{
    nameUndoStep(column, QT_TRANSLATE_NOOP("BoardActions", "Change Category"));
    column.setCategory(category);
}

void changeColumnColor(BoardColumn& column, const QColor& color)
{
    nameUndoStep(column, QT_TRANSLATE_NOOP("BoardActions", "Change Column Color"));
    column.setColorHex(hexFromColor(color));
}

bool canDeleteColumn(const BoardColumn& column)
{
    // Only the three default names are kept from deletion, and the match is case-sensitive, so
    // "backlog" can be deleted.
    return !defaultColumnNames().contains(column.name(), Qt::CaseSensitive);
}

void deleteColumn(ContentViewState& state, BoardColumn& column)
{
    nameUndoStep(column, QT_TRANSLATE_NOOP("BoardActions", "Delete Column"));
    // If the selected game is in the column, it is deselected before the column goes; games are
    // compared by id.
    if (const Game* selected = state.selectedGame()) {
        const QList<Game*>& games = column.games();
        if (std::any_of(games.cbegin(), games.cend(), [&](const Game* game) { return game->id() == selected->id(); }))
            state.setSelectedGame(nullptr);
    }
    // Removal goes through the column's model context, when it has one.
    if (ModelContext* context = column.context())
        context->remove(&column);
}

void beginRenameColumn(ContentViewState& state, BoardColumn& column)
{
    // Renaming starts by recording the column, filling the input with its current name and showing
    // the rename alert.
    state.setColumnToRename(&column);
    state.setRenameInput(column.name());
    state.setShowingRenameAlert(true);
}

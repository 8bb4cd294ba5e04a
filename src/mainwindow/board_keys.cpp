/*
 * columnNeighbour orders the game's column as the board does, with the matched games, and steps
 * `direction` places from the game; moveSelection applies that to the selected game using the
 * state's cached matches; handleBoardKey maps the keys to that or to inspector and selection
 * changes, only while the board is focused.
 */
#include "mainwindow/board_keys.h"

#include "mainwindow/card_order.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "model/game.h"

Game* columnNeighbour(Game& game, const QSet<QUuid>& matchedGames, int direction, TitleSortKeys* titleKeys)
{
    // A game in no column has no neighbour.
    const BoardColumn* column = game.column();
    if (!column)
        return nullptr;
    const QList<Game*> ordered = orderedColumnGames(*column, matchedGames, titleKeys);
    // By identity, not by id: two games may share an id, and each must find its own place.
    const qsizetype position = ordered.indexOf(&game);
    // The game is missing from its column's ordered list: no neighbour.
    if (position < 0)
        return nullptr;
    const qsizetype next = position + direction;
    // No wrapping: the first card with -1 gives -1, and the last with +1 gives the list's size,
    // both out of range.
    if (next < 0 || next >= ordered.size())
        return nullptr;
    return ordered.at(next);
}

void moveSelection(ContentViewState& state, int direction, TitleSortKeys* titleKeys)
{
    Game* selected = state.selectedGame();
    // Nothing selected: nothing moves, though handleBoardKey still counts the key as handled.
    if (!selected)
        return;
    Game* next = columnNeighbour(*selected, state.cachedMatchedGames(), direction, titleKeys);
    if (!next)
        return;
    // Cleared first: selecting while it is set would show the inspector.
    state.setReturnToInsights(false);
    state.setSelectedGame(next);
}

bool handleBoardKey(ContentViewState& state, int key, TitleSortKeys* titleKeys)
{
    if (!state.isBoardFocused())
        return false;
    switch (key) {
    case Qt::Key_Up:
        moveSelection(state, -1, titleKeys);
        return true;
    case Qt::Key_Down:
        moveSelection(state, +1, titleKeys);
        return true;
    case Qt::Key_Space:
        // Returning false lets Space reach other handlers when it does nothing here.
        if (!state.selectedGame() || state.isInspectorVisible())
            return false;
        state.setInspectorVisible(true);
        return true;
    case Qt::Key_Escape:
        // The first Escape only hides the inspector and keeps the selection; a second one clears
        // it.
        if (state.isInspectorVisible()) {
            state.setInspectorVisible(false);
            return true;
        }
        if (state.selectedGame()) {
            state.setSelectedGame(nullptr);
            return true;
        }
        return false;
    default:
        return false;
    }
}

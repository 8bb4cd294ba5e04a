/*
 * Carries out the two select-mode bulk actions on the model context. Each one first names its undo
 * action, then walks the games that selectedGames yields, and finally empties the selection and
 * leaves select mode through endSelectMode. Moving keeps a running end order, so the moved games
 * land one after another at the target's end. Deleting also drops the single selection when its
 * game was among those removed.
 */
#include "mainwindow/bulk_actions.h"

#include "mainwindow/content_view_state.h"
#include "mainwindow/select_mode.h"
#include "model/board_column.h"
#include "model/game.h"
#include "store/model_context.h"

#include <QCoreApplication>

#include <optional>

namespace {

bool isFinished(const BoardColumn* column)
{
    return column && column->category() == ColumnCategory::Finished;
}

void endSelectMode(ContentViewState& state)
{
    state.setSelectedGameIDs({});
    state.setSelectModeActive(false);
}

} // namespace

void moveSelectedGames(ContentViewState& state, BoardColumn* target, const std::function<void()>& showGoose)
{
    state.modelContext()->setActionName(QCoreApplication::translate("BulkActions", "Move Games"));
    bool raiseGoose = false;
    // The end is looked for once, with the first newcomer; each next one goes one further.
    std::optional<qint64> end;
    for (Game* game : selectedGames(state)) {
        BoardColumn* from = game->column();
        if (from == target)
            continue;
        target->appendGame(game);
        // The first moved game asks the target for its end order, and each later one takes
        // orderAfter of the previous value. Three moved games therefore get end, after(end) and
        // after(after(end)), in selection order.
        end = end ? BoardColumn::orderAfter(*end) : target->endOrder(game);
        game->setOrder(*end);
        // Only a move out of a column that is not Finished into a Finished one raises the goose. A
        // null source column counts as not Finished.
        raiseGoose = raiseGoose || (!isFinished(from) && isFinished(target));
    }
    if (raiseGoose && showGoose)
        showGoose();
    endSelectMode(state);
}

void deleteSelectedGames(ContentViewState& state)
{
    state.modelContext()->setActionName(QCoreApplication::translate("BulkActions", "Delete Games"));
    for (Game* game : selectedGames(state))
        state.modelContext()->remove(game);
    // This is checked before endSelectMode empties the id set, because that set is what tells
    // whether the single selection was among the deleted games.
    if (state.selectedGame() && state.selectedGameIDs().contains(state.selectedGame()->id()))
        state.setSelectedGame(nullptr);
    endSelectMode(state);
}

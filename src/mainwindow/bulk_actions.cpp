#include "mainwindow/bulk_actions.h"

#include "mainwindow/content_view_state.h"
#include "mainwindow/select_mode.h"
#include "model/board_column.h"
#include "model/game.h"
#include "store/model_context.h"

#include <QCoreApplication>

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
    for (Game* game : selectedGames(state)) {
        BoardColumn* from = game->column();
        if (from == target)
            continue;
        target->appendGame(game);
        game->setOrder(target->games().size());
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
    if (state.selectedGame() && state.selectedGameIDs().contains(state.selectedGame()->id()))
        state.setSelectedGame(nullptr);
    endSelectMode(state);
}

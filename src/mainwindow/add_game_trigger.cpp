#include "mainwindow/add_game_trigger.h"

#include "mainwindow/content_view_state.h"

#include <QTimer>

void handleTriggerAddGame(ContentViewState& state)
{
    state.setTargetColumn(nullptr);
    QTimer::singleShot(0, &state, [&state] { addGameToFirstColumn(state); });
}

void addGameToFirstColumn(ContentViewState& state)
{
    // The state keeps the columns by position, ties in the store's order.
    state.setTargetColumn(state.columns().value(0));
}

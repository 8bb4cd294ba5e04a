#include "mainwindow/add_game_trigger.h"

#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "store/model_context.h"

#include <QTimer>

#include <algorithm>

BoardColumn* firstColumnByOrder(const QList<BoardColumn*>& columns)
{
    // min_element keeps the first of equal elements, as a stable sort would.
    const auto first = std::min_element(columns.cbegin(), columns.cend(),
                                        [](const BoardColumn* a, const BoardColumn* b) { return a->order() < b->order(); });
    return first == columns.cend() ? nullptr : *first;
}

void handleTriggerAddGame(ContentViewState& state)
{
    state.setTargetColumn(nullptr);
    QTimer::singleShot(0, &state, [&state] { state.setTargetColumn(firstColumnByOrder(state.modelContext()->columns())); });
}

void addGameToFirstColumn(ContentViewState& state)
{
    state.setTargetColumn(firstColumnByOrder(state.modelContext()->columns()));
}

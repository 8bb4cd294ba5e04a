#pragma once

#include <QList>

class BoardColumn;
class ContentViewState;

// The column new games go into: the first by `order`, the earlier in `columns` among
// equals; none for an empty board.
BoardColumn* firstColumnByOrder(const QList<BoardColumn*>& columns);

// The answer to "TriggerAddGame" (Ctrl+N): closes the add-game sheet, then on the next
// turn opens it for the first column. So a trigger while the sheet is open for another
// column opens it afresh for the first one. With no columns nothing opens.
void handleTriggerAddGame(ContentViewState& state);

// The toolbar's "Add Game": opens the add-game sheet for the first column.
void addGameToFirstColumn(ContentViewState& state);

#pragma once

class ContentViewState;

// The answer to "TriggerAddGame" (Ctrl+N): closes the add-game sheet, then on the next
// turn opens it for the first column by position (the earlier in the store among
// equals). So a trigger while the sheet is open for another column opens it afresh for
// the first one. With no columns nothing opens.
void handleTriggerAddGame(ContentViewState& state);

// The toolbar's "Add Game": opens the add-game sheet for the first column.
void addGameToFirstColumn(ContentViewState& state);

#pragma once

class BoardColumn;
class ContentViewState;

// The colour of a column made with "Add Column".
inline constexpr const char* NewColumnColorHex = "#5E5CE6";

// "Rename" of the "Rename Column" alert: `columnToRename` takes `renameInput` exactly as
// typed, untrimmed and possibly empty. Both fields are left as they are.
void renameColumn(ContentViewState& state);

// "Create" of the "New Column Name" alert: a new, expanded, uncategorized column in
// "Custom Order" named `newColumnName` exactly as typed, after the last column (its
// position is the number of columns). The field is then emptied. Its category is
// inferred from its name the next time the window is shown. Returns the column.
BoardColumn* createColumn(ContentViewState& state);

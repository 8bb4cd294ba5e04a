#pragma once

class ContentViewState;
class QDialog;
class QWidget;

// The two alerts that name a column, each with a "Name" field bound to its state.
// "Rename Column" ("Cancel", "Rename") edits `renameInput` and renames `columnToRename`;
// "New Column Name" ("Cancel", "Create") edits `newColumnName` and creates the column,
// and its "Cancel" empties the name. A name typed into either is committed (renamed or
// created) when the pending edits are (commitPendingEdits), as at a quit.
QDialog* makeRenameColumnAlert(QWidget* window, ContentViewState& state);
QDialog* makeNewColumnAlert(QWidget* window, ContentViewState& state);

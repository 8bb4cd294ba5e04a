#pragma once

#include "model/column_category.h"

#include <QColor>
#include <QSet>
#include <QStringList>
#include <QUuid>

class BoardColumn;
class ContentViewState;

// What a column shows of the window's state, and the commands of its menu and strip.
// Each change is recorded with the context's undo stack; a command names its step first.

// The names of the starter columns, which the column menu never offers to delete
// (compared exactly, letter case included).
const QStringList& defaultColumnNames();

// The number of the column's games that pass the search and filter (0 while the matched
// set is empty).
int matchedCount(const BoardColumn& column, const QSet<QUuid>& matchedGames);

// Whether a dragged card lights up the whole expanded column: it hovers over the column
// and no column is dragged, and the column either sorts by something other than its
// custom order or has no games (a custom-ordered column shows an insertion line between
// its cards instead).
bool isGameDropTarget(const BoardColumn& column, const ContentViewState& state);
// A collapsed column shows no cards, so it always lights up as a whole.
bool isCollapsedGameDropTarget(const BoardColumn& column, const ContentViewState& state);

// "Select All in Column": select mode on, the single selection and the inspector off, and
// the column's matched games added to the multi-selection (others stay selected).
void selectAllInColumn(ContentViewState& state, const BoardColumn& column);

// "Collapse Column" and "Expand Column".
void setColumnCollapsed(BoardColumn& column, bool collapsed);
// "Change Sort Order", also for the option already chosen.
void changeSortOrder(BoardColumn& column, SortOption option);
// "Change Category", also for the category already chosen.
void changeCategory(BoardColumn& column, ColumnCategory category);
// "Change Column Color": stored as "#RRGGBB"; an opacity is not kept.
void changeColumnColor(BoardColumn& column, const QColor& color);

// Whether the menu offers "Delete": not for the starter columns.
bool canDeleteColumn(const BoardColumn& column);
// "Delete Column", without confirmation; its games go with it. The selection is
// cleared when it shows one of them; the multi-selection stays as it is.
void deleteColumn(ContentViewState& state, BoardColumn& column);

// "Rename": the column and its current name go into the window's rename alert, which
// the window then presents.
void beginRenameColumn(ContentViewState& state, BoardColumn& column);

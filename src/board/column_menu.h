#pragma once

#include "model/column_category.h"

#include <functional>

class BoardColumn;
class ContentViewState;
class QMenu;

// The gear menu of an expanded column, in five sections: "Select All in Column";
// "Collapse Column"; "Sort Games By" with the current option checked; "Column Type" with
// the category picker; "Change Color...", "Rename" and, except for the starter columns,
// "Delete". `changeSortOrder` stores an option and re-sorts the column's cards.
void populateColumnMenu(QMenu& menu, BoardColumn& column, ContentViewState& state,
                        const std::function<void(SortOption)>& changeSortOrder);

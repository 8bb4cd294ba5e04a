#pragma once

#include <QString>

#include <optional>

class BoardColumn;
class ModelContext;

// The board column an imported row names by text: the first column in board order
// whose name is exactly the list name, else the first whose name equals it ignoring
// case, else the first whose name contains it ignoring case, or else a new column at
// the end of the board, coloured and categorised from the name unless the row gives a
// valid category. Reads the columns anew at each call, so the rows of one run that name the
// same new list share the column the first of them created. No undo name is set.
BoardColumn* findOrCreateColumn(ModelContext& context, const QString& list, const std::optional<QString>& category);

// The colour of a new column for the whole list name, compared in lower case.
QString importedColumnColor(const QString& list);

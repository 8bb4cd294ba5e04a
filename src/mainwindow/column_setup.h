#pragma once

#include "model/column_category.h"

#include <QList>
#include <QString>

#include <optional>

class BoardColumn;
class ModelContext;

// Creates "Backlog", "Playing" and "Completed" when the library has no column at all.
// A board with any column is left as it is.
void ensureDefaultColumns(ModelContext& context);

// The category that keywords in a column's name suggest, by the first rule that
// matches the lower-cased name; none when no keyword is found.
std::optional<ColumnCategory> categoryForColumnName(const QString& name);

// Gives every uncategorized column the category its name suggests. Columns with a
// category keep it.
void inferColumnCategories(const QList<BoardColumn*>& columns);

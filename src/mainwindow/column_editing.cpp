/*
 * Applies the two column-name alerts to the model, each naming its undo action before changing
 * anything.
 */
#include "mainwindow/column_editing.h"

#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "store/model_context.h"

#include <QCoreApplication>

void renameColumn(ContentViewState& state)
{
    state.modelContext()->setActionName(QCoreApplication::translate("ColumnEditing", "Rename Column"));
    if (BoardColumn* column = state.columnToRename())
        column->setName(state.renameInput());
}

BoardColumn* createColumn(ContentViewState& state)
{
    ModelContext& context = *state.modelContext();
    context.setActionName(QCoreApplication::translate("ColumnEditing", "Add Column"));
    // A new column is expanded and in "Custom Order".
    auto* column = new BoardColumn(state.newColumnName(), context.columns().size(),
                                   QLatin1String(NewColumnColorHex), ColumnCategory::Uncategorized);
    // The position is the column count before the insert: with three columns, the new one gets 3
    // and comes after the last.
    context.insert(column);
    // The field is emptied only after the column has taken its name.
    state.setNewColumnName(QString());
    return column;
}

/*
 * Tests the column editing actions that read their input from the window state. renameColumn
 * applies the rename text to the column chosen for renaming. createColumn builds a new column from
 * the typed name and then clears that name. Each call is followed by endTurn, so each change forms
 * its own named undo step.
 */
#include "mainwindow/column_editing.h"
#include "mainwindow/column_setup.h"
#include "window_state_fixture.h"

using ColumnEditingTest = WindowStateTest;

TEST_F(ColumnEditingTest, RenameTakesTheTextExactlyAsTyped)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    endTurn();
    state->setColumnToRename(column);
    // Surrounding spaces, a newline and an empty text are all kept as typed. The rename leaves
    // both the input and the chosen column set, so the second pass renames the same column again.
    for (const QString& typed : {QStringLiteral("  Later \n"), QString()}) {
        state->setRenameInput(typed);
        renameColumn(*state);
        EXPECT_EQ(column->name(), typed);
        EXPECT_EQ(state->renameInput(), typed);
        EXPECT_EQ(state->columnToRename(), column);
        endTurn();
        EXPECT_EQ(undoText(), QStringLiteral("Rename Column"));
    }
}

TEST_F(ColumnEditingTest, CreateAppendsAnUncategorizedColumnAtTheColumnCount)
{
    // Positions with gaps: the new column's position is the count, not one past the last.
    for (qint64 order : {0, 1, 5, 9})
        addColumn(*context, QStringLiteral("Column %1").arg(order), order);
    endTurn();

    const QString names[] = {QStringLiteral("Wish List"), QString(), QStringLiteral(" padded ")};
    for (const QString& name : names) {
        // The count is read before each create: with columns at 0, 1, 5 and 9, the first new
        // column gets 4 rather than 10, the next 5, then 6.
        const qint64 count = context->columns().size();
        state->setNewColumnName(name);
        BoardColumn* column = createColumn(*state);
        EXPECT_TRUE(context->columns().contains(column));
        EXPECT_EQ(column->name(), name);
        EXPECT_EQ(column->order(), count);
        // Every new column gets the same defaults, whatever its name: this colour, Custom Order,
        // expanded, Uncategorized and empty.
        EXPECT_EQ(column->colorHex(), QStringLiteral("#5E5CE6"));
        EXPECT_EQ(column->sortOptionRaw(), QStringLiteral("Custom Order"));
        EXPECT_FALSE(column->isCollapsed());
        EXPECT_EQ(column->categoryRaw(), QStringLiteral("Uncategorized"));
        EXPECT_TRUE(column->games().isEmpty());
        EXPECT_EQ(state->newColumnName(), QString());
        endTurn();
        EXPECT_EQ(undoText(), QStringLiteral("Add Column"));
    }

    // The window's next appearance gives it the category its name suggests.
    inferColumnCategories(context->columns());
    // Wish List was created Uncategorized; after inferColumnCategories it is expected to have the
    // Wishlist category.
    const auto wishList = std::find_if(context->columns().cbegin(), context->columns().cend(),
                                       [](const BoardColumn* column) { return column->name() == "Wish List"; });
    ASSERT_NE(wishList, context->columns().cend());
    EXPECT_EQ((*wishList)->category(), ColumnCategory::Wishlist);
}

/*
 * Fills a column's gear menu. Every action connects with the menu itself as the context object, so
 * the connections go when the menu does. Every slot runs through onColumn, which holds a guarded
 * pointer to the column and calls its command only while the column still exists and reports
 * itself live. What the menu marks, namely the current sort option, the current category and
 * whether "Delete" appears, is read once while the menu is built. The state is captured by
 * reference and has to outlive the menu.
 */
#include "board/column_menu.h"

#include "board/board_style.h"
#include "board/column_commands.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

void populateColumnMenu(QMenu& menu, BoardColumn& column, ContentViewState& state,
                        const std::function<void(SortOption)>& changeSortOrder)
{
    const QPalette palette = menu.palette();
    // Guards against the column being destroyed while the menu is open.
    const QPointer<BoardColumn> target(&column);
    // Every entry acts on the column only while it is still on the board.
    const auto onColumn = [target](auto action) {
        return [target, action] {
            if (target && target->isLive())
                action(*target);
        };
    };
    const auto translated = [](const char* text) { return QCoreApplication::translate("ColumnMenu", text); };

    QAction* selectAll = menu.addAction(translated("Select All in Column"));
    QObject::connect(selectAll, &QAction::triggered, &menu,
                     onColumn([&state](BoardColumn& c) { selectAllInColumn(state, c); }));

    menu.addSeparator();
    QAction* collapse = menu.addAction(BoardStyle::symbolIcon(QStringLiteral("arrow.right.to.line.compact"), palette),
                                       translated("Collapse Column"));
    QObject::connect(collapse, &QAction::triggered, &menu,
                     onColumn([](BoardColumn& c) { setColumnCollapsed(c, true); }));

    menu.addSection(translated("Sort Games By"));
    const SortOption currentOption = column.sortOption();
    // The current sort option is marked with a checkmark icon, not a checked action; the category
    // submenu uses checkable actions instead.
    for (SortOption option : allSortOptions()) {
        QAction* action = menu.addAction(rawValue(option));
        if (option == currentOption)
            action->setIcon(BoardStyle::symbolIcon(QStringLiteral("checkmark"), palette));
        QObject::connect(action, &QAction::triggered, &menu,
                         onColumn([option, changeSortOrder](BoardColumn&) { changeSortOrder(option); }));
    }

    menu.addSection(translated("Column Type"));
    QMenu* categories = menu.addMenu(translated("Category"));
    // The group is parented to the submenu and is destroyed with it; a QActionGroup is exclusive
    // by default, so only one category shows checked.
    auto* group = new QActionGroup(categories);
    const ColumnCategory currentCategory = column.category();
    for (ColumnCategory category : allColumnCategories()) {
        QAction* action = categories->addAction(rawValue(category));
        action->setCheckable(true);
        action->setChecked(category == currentCategory);
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, &menu,
                         onColumn([category](BoardColumn& c) { changeCategory(c, category); }));
    }

    menu.addSeparator();
    QAction* color = menu.addAction(translated("Change Color..."));
    QObject::connect(color, &QAction::triggered, &menu,
                     onColumn([&state](BoardColumn& c) { state.setColumnForColorPicker(&c); }));
    QAction* rename = menu.addAction(translated("Rename"));
    QObject::connect(rename, &QAction::triggered, &menu,
                     onColumn([&state](BoardColumn& c) { beginRenameColumn(state, c); }));
    // Decided once, from the column's state as the menu is built.
    if (canDeleteColumn(column)) {
        QAction* remove = menu.addAction(translated("Delete"));
        QObject::connect(remove, &QAction::triggered, &menu,
                         onColumn([&state](BoardColumn& c) { deleteColumn(state, c); }));
    }
}

#include "mainwindow/column_choice_menu.h"

#include "model/board_column.h"
#include "widgets/scrolling_menu.h"
#include "widgets/wrapped_lines.h"

#include <QMenu>
#include <QPointer>
#include <QScreen>

void fillColumnChoiceMenu(QMenu& menu, const QList<BoardColumn*>& columns, const BoardColumn* unavailable,
                          const std::function<void(BoardColumn& column)>& chosen)
{
    menu.clear();
    letMenuScroll(menu);
    // A name is measured only as far as it shows: one may be a million characters long.
    const qreal widest = menu.screen()->availableGeometry().width() / 2.0;
    for (BoardColumn* column : columns) {
        // Shown as typed: an ampersand is no shortcut marker.
        const QString name = elidedLine(column->name(), menu.font(), widest).replace(u'&', QLatin1String("&&"));
        QAction* entry = menu.addAction(name);
        entry->setEnabled(column != unavailable);
        const QPointer<BoardColumn> destination(column);
        QObject::connect(entry, &QAction::triggered, &menu, [destination, chosen] {
            if (destination && destination->isLive())
                chosen(*destination);
        });
    }
}

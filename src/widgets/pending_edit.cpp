#include "widgets/pending_edit.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

void commitPendingEdits(QWidget& root)
{
    // All found first: a commit may take widgets away (an alert that closes).
    QList<QPointer<QWidget>> widgets{&root};
    for (QWidget* child : root.findChildren<QWidget*>())
        widgets.append(child);
    for (const QPointer<QWidget>& widget : widgets) {
        if (auto* edit = dynamic_cast<PendingEdit*>(widget.data()))
            edit->commitPendingEdit();
    }
}

void commitEveryPendingEdit()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // A dialog with a parent is met inside its parent's window.
        if (!window->parentWidget())
            commitPendingEdits(*window);
    }
}

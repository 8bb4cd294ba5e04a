#include "widgets/pending_edit.h"

#include "widgets/history_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

bool lendsKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason || reason == Qt::ActiveWindowFocusReason;
}

bool leaveHistoryKeysToWindow(QEvent& event, LibraryField& field)
{
    const bool beforeShortcuts = event.type() == QEvent::ShortcutOverride;
    if (!beforeShortcuts && event.type() != QEvent::KeyPress)
        return false;
    const HistoryKey key = historyKey(static_cast<const QKeyEvent&>(event));
    if (key == HistoryKey::None)
        return false;
    if (beforeShortcuts) {
        // Before the shortcuts are looked at: a commit that puts a step on an empty history
        // enables the window's Undo in time for this key. Accepted here, the key skips the
        // shortcuts and comes to the field as a key press, which goes no further.
        const bool toWindow = !field.holdsTyping() || (key == HistoryKey::Undo && field.commitTyping());
        event.setAccepted(!toWindow);
    } else {
        // The key comes as a key press also when the window's command is off (nothing to
        // undo) or absent.
        event.accept();
    }
    return true;
}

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

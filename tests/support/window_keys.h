#pragma once

#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

// Types `keys` into a window as a keyboard does: each key goes to the window and from
// there to its focus widget, past the application's filters, as a user's key does. A
// line feed is Return. `between` runs after every key (a turn of the event loop, say);
// without it the keys come faster than the loop turns.
inline void typeIntoWindow(QWindow* window, const QString& keys, const std::function<void()>& between = {})
{
    for (const QChar key : keys) {
        if (key == u'\n')
            QTest::keyClick(window, Qt::Key_Return);
        else
            QTest::keyClick(window, key.toLatin1());
        if (between)
            between();
    }
}

// Gives `field` the keyboard, for `reason`, and replaces its text by `text` with the keys
// a user presses, sent to its window.
inline void retype(QWidget& field, const QString& text, Qt::FocusReason reason = Qt::OtherFocusReason)
{
    field.setFocus(reason);
    QWindow* window = field.window()->windowHandle();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Delete);
    typeIntoWindow(window, text);
}

#pragma once

#include <QString>
#include <QTest>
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

/*
 * Parents the watcher to its window so it is deleted with it, and passes only the window's events
 * of the watched type to windowEvent.
 */
#include "app/window_event_watcher.h"

#include <QWidget>

WindowEventWatcher::WindowEventWatcher(QWidget& window, QEvent::Type watched)
    : QObject(&window)
    , m_window(window)
    , m_watched(watched)
{
    window.installEventFilter(this);
}

bool WindowEventWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == m_watched && windowEvent(event))
        return true;
    return QObject::eventFilter(watched, event);
}

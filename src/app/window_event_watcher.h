#pragma once

#include <QEvent>
#include <QObject>

class QWidget;

// Lives as long as its window and acts on one kind of the window's events.
class WindowEventWatcher : public QObject
{
    Q_OBJECT

protected:
    WindowEventWatcher(QWidget& window, QEvent::Type watched);

    // The window received the watched event. True stops it there; false lets the window
    // have it.
    virtual bool windowEvent(QEvent* event) = 0;

    QWidget& m_window;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QEvent::Type m_watched;
};

#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

#include <functional>

class QScreen;
class QWidget;

// How far the frame a window manager draws (title bar, borders) reaches beyond a
// window's client area. A window learns its own only once it is on screen; before that
// the frame of its parent window, or of another shown window of the application, stands
// in for it, and with none on screen yet a guess from the style's title bar height.
QMargins windowFrameMargins(const QWidget& window);

// The part of a screen a window's client area may take: the screen's available area less
// the window's frame, so that a window placed inside keeps its title bar on screen. The
// screen is the window's own (its parent's, before it shows) unless one is named.
QRect clientRoom(const QWidget& window, QScreen* screen = nullptr);

// Keeps a window within `room`. One of a stated (fixed) size that fits keeps its size; a
// larger one shrinks to the room, and its content, still laid out at the size it was made
// for, scrolls inside it. A window that sizes itself (a file dialog) and is larger than
// the room shrinks to it, as far as its layout allows; a maximised or full-screen one is
// the window manager's to size.
void fitWindowInto(QWidget& window, const QSize& room);

// Calls `shown` with every window of the application (not its menus, popups or tooltips)
// as it shows, before the window's own handling of its showing: a dialog is then centred
// over its parent at the size it has after `shown`. Watches while it lives.
class WindowShowWatcher : public QObject
{
    Q_OBJECT

public:
    explicit WindowShowWatcher(std::function<void(QWidget& window)> shown, QObject* parent = nullptr);
    ~WindowShowWatcher() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QWidget& window)> m_shown;
};

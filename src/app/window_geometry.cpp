#include "app/window_geometry.h"

#include "widgets/window_room.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace {

// The room on the screen the window stands on, or on the primary one when it stands on
// none: a window restored from a screen that is gone comes back on one that is there.
QRect roomOf(const QWidget& window)
{
    QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    return clientRoom(window, screen ? screen : QGuiApplication::primaryScreen());
}

} // namespace

QRect fittedInto(const QRect& rect, const QRect& available)
{
    const QSize size = rect.size().boundedTo(available.size());
    const int x = std::clamp(rect.x(), available.left(), available.left() + available.width() - size.width());
    const int y = std::clamp(rect.y(), available.top(), available.top() + available.height() - size.height());
    return {QPoint(x, y), size};
}

WindowGeometryKeeper::WindowGeometryKeeper(QWidget& window, QSettings& settings)
    : WindowEventWatcher(window, QEvent::Close)
    , m_settings(settings)
{
    place();
}

void WindowGeometryKeeper::place()
{
    const QByteArray saved = m_settings.value(SettingsKey).toByteArray();
    const bool restored = !saved.isEmpty() && m_window.restoreGeometry(saved);
    const QRect room = roomOf(m_window);
    if (room.isEmpty())
        return;
    const Qt::WindowStates state = m_window.windowState();
    const bool maximized = state & Qt::WindowMaximized;
    QRect normal = maximized ? m_window.normalGeometry() : m_window.geometry();
    if (restored) {
        normal = fittedInto(normal, room);
    } else {
        normal.setSize(normal.size().boundedTo(room.size()));
        normal.moveCenter(room.center());
    }
    // A maximised window keeps its size for when it is restored only as long as it is not
    // maximised; not yet shown, it can be let go of and maximised again.
    m_window.setWindowState(state & ~Qt::WindowMaximized);
    m_window.setGeometry(normal);
    // The first time maximised, which the window manager fits to the screen frame and all.
    if (maximized || !restored)
        m_window.setWindowState(state | Qt::WindowMaximized);
}

bool WindowGeometryKeeper::windowEvent(QEvent*)
{
    m_settings.setValue(SettingsKey, m_window.saveGeometry());
    return false;
}

CentredOverWindow::CentredOverWindow(QWidget& window, QWidget& anchor)
    : WindowEventWatcher(window, QEvent::Show)
    , m_anchor(&anchor)
{
}

// After the application has fitted the window to its screen, before the window is on
// screen: its place then is where it first appears.
bool CentredOverWindow::windowEvent(QEvent* show)
{
    if (show->spontaneous() || !m_anchor || !m_anchor->isVisible())
        return false;
    const QRect room = clientRoom(m_window, m_anchor->screen());
    if (room.isEmpty())
        return false;
    QRect placed(QPoint(), m_window.size());
    placed.moveCenter(m_anchor->geometry().center());
    m_window.setGeometry(fittedInto(placed, room));
    return false;
}

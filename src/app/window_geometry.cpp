#include "app/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace {

// The screen the window stands on, or the primary one when it stands on none.
QScreen* screenOf(const QWidget& window)
{
    if (QScreen* screen = QGuiApplication::screenAt(window.geometry().center()))
        return screen;
    return QGuiApplication::primaryScreen();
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
    QScreen* screen = screenOf(m_window);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    if (!restored)
        m_window.setGeometry(available);
    else if (!available.contains(m_window.geometry()))
        m_window.setGeometry(fittedInto(m_window.geometry(), available));
}

bool WindowGeometryKeeper::windowEvent(QEvent*)
{
    m_settings.setValue(SettingsKey, m_window.saveGeometry());
    return false;
}

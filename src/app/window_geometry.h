#pragma once

#include "app/window_event_watcher.h"

#include <QPointer>
#include <QRect>

class QSettings;

// Where the main window opens and how it is remembered. The first time it opens
// maximised, and restored it takes its own size as far as the screen allows, centred;
// later it comes back where the user left it, moved and shrunk into its screen when that
// screen is smaller now. Either way its frame, title bar and all, stays on the screen.
// Closing the window remembers its size, position and whether it was maximised.
class WindowGeometryKeeper : public WindowEventWatcher
{
    Q_OBJECT

public:
    static inline const QString SettingsKey = QStringLiteral("mainWindowGeometry");

    // Places the window at once.
    WindowGeometryKeeper(QWidget& window, QSettings& settings);

protected:
    bool windowEvent(QEvent* close) override;

private:
    void place();

    QSettings& m_settings;
};

// The rectangle moved, and shrunk where it is larger, to lie inside `available`.
QRect fittedInto(const QRect& rect, const QRect& available);

// Places a window without a parent over the middle of `anchor` each time it is shown, as
// a dialog is placed over its parent, within the room of anchor's screen, frame and all;
// the window manager would otherwise put it wherever it likes. A window coming back from
// being minimised stays where it was. Lives as long as the window.
class CentredOverWindow : public WindowEventWatcher
{
    Q_OBJECT

public:
    CentredOverWindow(QWidget& window, QWidget& anchor);

protected:
    bool windowEvent(QEvent* show) override;

private:
    QPointer<QWidget> m_anchor;
};

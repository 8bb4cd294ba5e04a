#include "extras/konami_key_monitor.h"

#include "extras/konami_code.h"
#include "extras/konami_show.h"
#include "mainwindow/content_view_state.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

KonamiKeyMonitor::KonamiKeyMonitor(KonamiShow& show, KonamiKeyBuffer& buffer)
    : m_show(show)
    , m_buffer(buffer)
{
    qApp->installEventFilter(this);
}

KonamiKeyMonitor::~KonamiKeyMonitor()
{
    qApp->removeEventFilter(this);
}

bool KonamiKeyMonitor::eventFilter(QObject* watched, QEvent* event)
{
    // A key press reaches its window first, then the focus widget and each parent that
    // lets it through: the window alone sees every press exactly once.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    // A sheet or an alert has the keys: Escape is its own, and nothing it takes starts
    // the march behind it.
    if (QApplication::activeModalWidget())
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    ContentViewState& state = m_show.state();
    if (state.isKonamiActive() && key->key() == Qt::Key_Escape) {
        state.endKonamiShow();
        return true;
    }
    if (!state.isFunEnabled() || isTypingText(QApplication::focusWidget()))
        return false;
    if (const std::optional<QString> token = konamiToken(key->key(), key->text()); token && m_buffer.record(*token))
        m_show.start();
    return false;
}

bool isTypingText(const QWidget* focus)
{
    return qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QTextEdit*>(focus)
           || qobject_cast<const QPlainTextEdit*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus);
}

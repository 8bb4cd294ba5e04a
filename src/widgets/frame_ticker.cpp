/*
 * Repaints the view every FrameMs milliseconds on a precise timer. `wake` starts the timer while
 * the view is visible, and the view hiding stops it. After each tick the timer also stops once
 * `isAnimating`, if given, reports no motion.
 */
#include "widgets/frame_ticker.h"

#include <QEvent>
#include <QWidget>

FrameTicker::FrameTicker(QWidget* view, std::function<bool()> isAnimating)
    : QObject(view)
    , m_view(view)
    , m_isAnimating(std::move(isAnimating))
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(FrameMs);
    connect(&m_timer, &QTimer::timeout, this, &FrameTicker::tick);
    view->installEventFilter(this);
}

void FrameTicker::wake()
{
    // Starting the timer again while it runs would restart its interval. The update paints at once
    // rather than one interval later.
    if (m_view->isVisible() && !m_timer.isActive()) {
        m_timer.start();
        m_view->update();
    }
}

bool FrameTicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::Show)
            wake();
        else if (event->type() == QEvent::Hide)
            m_timer.stop();
    }
    // The filter only watches, so the view still gets its Show and Hide.
    return QObject::eventFilter(watched, event);
}

void FrameTicker::tick()
{
    m_view->update();
    // The frame just asked for shows where the motion ended.
    if (m_isAnimating && !m_isAnimating())
        m_timer.stop();
}

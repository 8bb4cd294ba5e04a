#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QDropEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

// A drag run as Qt runs one on a desktop, for the offscreen platform, which runs none.
// While it lasts it takes every pointer move, those of the pointer and those the program
// reports itself, and tells the window of the drag there: an enter the first time, then a
// move that starts out with the last answer's action. Only the moves' answers count: the
// release drops there only when the last one took the drag, and otherwise tells the
// window that the drag left.
class PlatformDrag final : public QObject
{
public:
    PlatformDrag(QWidget& window, const QMimeData& payload)
        : m_window(window)
        , m_payload(payload)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    ~PlatformDrag() override { QCoreApplication::instance()->removeEventFilter(this); }

    // The pointer moves to `global`, on the screen.
    void moveTo(const QPoint& global)
    {
        QCursor::setPos(global);
        tell(global);
    }

    // The pointer moves to `global` in `steps` even steps, as a hand moves it.
    void glideTo(const QPoint& global, int steps)
    {
        const QPoint from = m_window.mapToGlobal(m_at);
        for (int step = 1; step <= steps; ++step)
            moveTo(from + (global - from) * step / steps);
    }

    // Whether a release now would drop.
    bool canDrop() const { return m_action != Qt::IgnoreAction; }

    // The button goes up: true when the drop was taken.
    bool release()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        if (!canDrop()) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(m_window.windowHandle(), &leave);
            return false;
        }
        QDropEvent drop(m_at, Qt::MoveAction, &m_payload, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.windowHandle(), &drop);
        return drop.isAccepted();
    }

protected:
    // The platform's own report of a pointer move, which the offscreen platform makes when
    // the cursor is set, was told when the pointer moved.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseMove)
            return false;
        if (!event->spontaneous())
            tell(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }

private:
    void tell(const QPoint& global)
    {
        m_at = m_window.mapFromGlobal(global);
        QWindow* window = m_window.windowHandle();
        if (!m_entered) {
            m_entered = true;
            QDragEnterEvent enter(m_at, Qt::MoveAction, &m_payload, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &enter);
            m_action = enter.isAccepted() ? enter.dropAction() : Qt::IgnoreAction;
        }
        QDragMoveEvent move(m_at, Qt::MoveAction, &m_payload, Qt::LeftButton, Qt::NoModifier);
        if (m_action != Qt::IgnoreAction) {
            move.setDropAction(m_action);
            move.accept();
        }
        QCoreApplication::sendEvent(window, &move);
        m_action = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    }

    QWidget& m_window;
    const QMimeData& m_payload;
    QPoint m_at;
    bool m_entered = false;
    Qt::DropAction m_action = Qt::IgnoreAction;
};

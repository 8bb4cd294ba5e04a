/*
 * Wraps Qt's drag-and-drop calls for the board. DragStart records a left press and says when the
 * pointer has travelled far enough, and runDrag then runs a move-only drag and reports to the
 * window state whether it landed on a widget of this program. On the target side, enterDrop,
 * updateDrop and performDrop turn a DropDelegate's answers into accepting or ignoring Qt's enter,
 * move and drop events.
 */
#include "board/board_drag.h"

#include "mainwindow/content_view_state.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

void DragStart::press(const QMouseEvent& event)
{
    // Any other button clears the press, so it never starts a drag.
    m_pressed = event.button() == Qt::LeftButton;
    m_origin = event.position().toPoint();
}

bool DragStart::movedFarEnough(const QMouseEvent& event) const
{
    // Measured as Manhattan length: a press at (10,10) moved to (13,12) has gone 5, which drags
    // only if the start distance is 5 or less.
    return m_pressed && (event.buttons() & Qt::LeftButton)
        && (event.position().toPoint() - m_origin).manhattanLength() >= QApplication::startDragDistance();
}

void runDrag(QWidget& source, std::unique_ptr<QMimeData> payload, const QPixmap& picture, const QPoint& hotSpot,
             ContentViewState& state)
{
    if (!payload)
        return;
    // The source may go while the drag runs (the drop moved its column away).
    const QPointer<QDrag> drag = new QDrag(&source);
    drag->setMimeData(payload.release());
    drag->setPixmap(picture);
    drag->setHotSpot(hotSpot);
    // exec blocks until release; with only MoveAction offered, any accepted drop is a move.
    const Qt::DropAction result = drag->exec(Qt::MoveAction, Qt::MoveAction);
    // A target in another application has no board to change: only our own count.
    const bool droppedOnBoard = result != Qt::IgnoreAction && drag && drag->target();
    endDrag(state, droppedOnBoard); // Qt deletes the drag itself
}

bool enterDrop(QDragEnterEvent& event, DragContent accepted, DropDelegate& delegate)
{
    if (!carries(event.mimeData(), accepted) || !delegate.validateDrop()) {
        event.ignore();
        return false;
    }
    event.acceptProposedAction();
    delegate.dropEntered();
    return true;
}

void updateDrop(QDragMoveEvent& event, DropDelegate& delegate, const QPointF& location)
{
    if (!delegate.validateDrop()) {
        event.ignore();
        return;
    }
    if (delegate.dropUpdated(location)) {
        event.setDropAction(Qt::MoveAction);
        event.accept();
    } else {
        event.acceptProposedAction();
    }
}

void performDrop(QDropEvent& event, DropDelegate& delegate)
{
    if (delegate.performDrop()) {
        event.setDropAction(Qt::MoveAction);
        event.accept();
    } else {
        event.ignore();
    }
}

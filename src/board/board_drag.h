#pragma once

#include "board/drop_delegates.h"

#include <QPixmap>
#include <QPoint>

#include <memory>

class ContentViewState;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QMouseEvent;
class QWidget;

// Qt's drag machinery for the board's drag sources and drop targets.

// Tells a press that starts a drag from one that ends as a click.
class DragStart
{
public:
    void press(const QMouseEvent& event);
    // Whether the left button, pressed here, has moved far enough to drag.
    bool movedFarEnough(const QMouseEvent& event) const;
    bool isPressed() const { return m_pressed; }
    void reset() { m_pressed = false; }

private:
    QPoint m_origin;
    bool m_pressed = false;
};

// Runs a drag of `payload` from `source`, shown as `picture` held at `hotSpot`, until the
// user lets go, then ends it in the window's state. A missing payload (select mode) drags
// nothing.
void runDrag(QWidget& source, std::unique_ptr<QMimeData> payload, const QPixmap& picture, const QPoint& hotSpot,
             ContentViewState& state);

// Whether a drag entering a target carries what it accepts and may be dropped there; the
// event is accepted or ignored accordingly, and an accepted drag enters the delegate.
bool enterDrop(QDragEnterEvent& event, DragContent accepted, DropDelegate& delegate);
// The pointer moved over the target (`location` in the target's own coordinates): a move
// when the delegate proposes one, else the default operation; refused when the delegate
// no longer takes the drop.
void updateDrop(QDragMoveEvent& event, DropDelegate& delegate, const QPointF& location);
// The user let go: the event is accepted as a move when the delegate took the drop.
void performDrop(QDropEvent& event, DropDelegate& delegate);

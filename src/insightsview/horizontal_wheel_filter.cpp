#include "insightsview/horizontal_wheel_filter.h"

#include <QCoreApplication>
#include <QWheelEvent>

#include <cstdlib>

namespace {

// A smooth-scrolling device says how far in pixels; a notched wheel only in angles.
bool isMoreVertical(const QWheelEvent& wheel)
{
    const QPoint delta = wheel.pixelDelta().isNull() ? wheel.angleDelta() : wheel.pixelDelta();
    return std::abs(delta.x()) < std::abs(delta.y());
}

} // namespace

bool HorizontalWheelFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    if (!isMoreVertical(*wheel))
        return false;
    // Coming back through this filter, the turned event is horizontal and passes.
    QWheelEvent sideways(wheel->position(), wheel->globalPosition(), QPoint(wheel->pixelDelta().y(), 0),
                         QPoint(wheel->angleDelta().y(), 0), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                         wheel->inverted(), wheel->source(), wheel->pointingDevice());
    QCoreApplication::sendEvent(watched, &sideways);
    event->setAccepted(sideways.isAccepted());
    return true;
}

/*
 * Works out the rotation at which the wheel stops on a chosen slot, and the curve along which it
 * slows.
 */
#include "gameshow/wheel_spin.h"

#include <QPointF>

#include <cmath>

namespace WheelSpin {

double targetAngle(int slot, int slotCount)
{
    const double slice = 360.0 / slotCount;
    // With four slots, slot 0 gives 360 − 45 − 90 = 225.
    double target = 360.0 - (slice * slot + slice * 0.5) - 90.0;
    while (target < 0)
        target += 360.0;
    return target;
}

double finalAngle(double rotationAngle, int slot, int slotCount)
{
    double current = std::fmod(rotationAngle, 360.0);
    while (current < 0)
        current += 360.0;
    // Starting at 400 degrees: current is 40, delta is 185, and the result is 400 + 185 + 2160 =
    // 2745.
    double delta = targetAngle(slot, slotCount) - current;
    if (delta < 0)
        delta += 360.0;
    return rotationAngle + delta + ExtraTurns;
}

QEasingCurve easing()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.1, 0.9), QPointF(0.2, 1.0), QPointF(1, 1));
    return curve;
}

} // namespace WheelSpin

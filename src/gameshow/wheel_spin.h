#pragma once

#include <QEasingCurve>

// Where the wheel of destiny stops. Angles are degrees, clockwise from 3 o'clock; the
// wheel's slots run clockwise from there, each 360 / n wide, and the pointer stands at
// 12 o'clock (270 degrees).
namespace WheelSpin {

// Every spin turns this much more than it needs to.
inline constexpr double ExtraTurns = 6 * 360.0;
// How long the wheel turns.
inline constexpr double Seconds = 6.0;

// The rotation, from 0 up to 360, that brings the centre of `slot` under the pointer.
double targetAngle(int slot, int slotCount);

// Where a wheel turned to `rotationAngle` stops when `slot` wins: clockwise on to the
// slot's target, plus six whole turns, so it always turns from 2160 up to 2520 degrees.
double finalAngle(double rotationAngle, int slot, int slotCount);

// The wheel's slow-down: a fast start and a long settling.
QEasingCurve easing();

} // namespace WheelSpin

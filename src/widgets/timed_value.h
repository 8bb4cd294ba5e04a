#pragma once

#include "widgets/spring_animation.h"

#include <QEasingCurve>

// A number that moves to each new target along a spring or an eased curve and is read at
// any moment of a clock, so a view painted for a given time shows where the motion is
// then, and a test sets the time instead of waiting for frames. A new target starts
// from wherever the value is at that moment, at rest.
class TimedValue
{
public:
    explicit TimedValue(double value = 0) : m_from(value), m_to(value) {}

    // At once, without motion.
    void jumpTo(double value);
    void springTo(double target, double now, Spring spring);
    void easeTo(double target, double now, double seconds, QEasingCurve curve);

    double valueAt(double now) const;
    double target() const { return m_to; }
    // Whether it is still on its way at `now` (a spring counts as arrived once settled).
    bool isMovingAt(double now) const;

private:
    enum class Motion { None, Spring, Eased };

    bool begin(double target, double now, Motion motion);
    double progressAt(double elapsed) const;
    double durationSeconds() const;

    double m_from;
    double m_to;
    double m_start = 0;
    Motion m_motion = Motion::None;
    Spring m_spring{1, 1};
    double m_seconds = 0;
    QEasingCurve m_curve;
};

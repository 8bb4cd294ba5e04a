/*
 * Holds a start value, a target, a start time and a motion kind. valueAt interpolates from m_from
 * to m_to by a progress that the spring or the easing curve gives for the elapsed time. Each new
 * motion begins at valueAt(now), so retargeting mid-motion continues from the current value.
 */
#include "widgets/timed_value.h"

void TimedValue::jumpTo(double value)
{
    m_from = m_to = value;
    m_motion = Motion::None;
}

void TimedValue::springTo(double target, double now, Spring spring)
{
    if (begin(target, now, Motion::Spring))
        m_spring = spring;
}

void TimedValue::easeTo(double target, double now, double seconds, QEasingCurve curve)
{
    if (begin(target, now, Motion::Eased)) {
        m_seconds = seconds;
        m_curve = std::move(curve);
    }
}

// Every motion starts at rest from where the value is, so one to where it already rests
// does not move; false then.
bool TimedValue::begin(double target, double now, Motion motion)
{
    const double from = valueAt(now);
    if (from == target) {
        jumpTo(target);
        return false;
    }
    m_from = from;
    m_to = target;
    m_start = now;
    m_motion = motion;
    return true;
}

double TimedValue::durationSeconds() const
{
    switch (m_motion) {
    case Motion::Spring:
        return m_spring.settleSeconds();
    case Motion::Eased:
        return m_seconds;
    case Motion::None:
        break;
    }
    return 0;
}

double TimedValue::progressAt(double elapsed) const
{
    if (elapsed <= 0)
        return 0;
    // Past the duration, progress is exactly 1, so the value lands on the target. An elapsed time
    // of 0 has already returned 0, which keeps a zero-second ease from dividing.
    if (elapsed >= durationSeconds())
        return 1;
    // For example, easeTo(10, 2, 0.5, linear) from 0, read at 2.25, gives 0.25 / 0.5 = 0.5 and so
    // a value of 5.
    return m_motion == Motion::Spring ? m_spring.progress(elapsed) : m_curve.valueForProgress(elapsed / m_seconds);
}

double TimedValue::valueAt(double now) const
{
    if (m_motion == Motion::None)
        return m_to;
    return m_from + (m_to - m_from) * progressAt(now - m_start);
}

bool TimedValue::isMovingAt(double now) const
{
    // The motion counts as moving until the elapsed time reaches the duration.
    return m_motion != Motion::None && now - m_start < durationSeconds();
}

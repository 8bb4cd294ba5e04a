/*
 * Models a damped spring's normalized step response and drives a QObject's qreal property along
 * it. SpringAnimation records a start and a target and takes its duration from settleSeconds. On
 * each tick it writes the start plus the distance times progress, and the final tick writes the
 * target exactly.
 */
#include "widgets/spring_animation.h"

#include <QVariant>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double SettledWithin = 1e-3;

double naturalFrequency(const Spring& spring)
{
    // The response is floored at a millisecond so that zero can't divide by zero; a response of
    // 0.5 gives about 12.57 rad/s.
    return 2 * std::numbers::pi / std::max(spring.response, 1e-3);
}

} // namespace

Spring Spring::fromPhysics(double mass, double stiffness, double damping)
{
    return {2 * std::numbers::pi * std::sqrt(mass / stiffness), damping / (2 * std::sqrt(stiffness * mass))};
}

double Spring::progress(double seconds) const
{
    const double w0 = naturalFrequency(*this);
    if (dampingFraction >= 1) // critically damped: the fastest approach without overshoot
        return 1 - std::exp(-w0 * seconds) * (1 + w0 * seconds);
    const double decay = dampingFraction * w0;
    const double wd = w0 * std::sqrt(1 - dampingFraction * dampingFraction);
    // Below critical damping the motion is a decaying cosine at the slower damped frequency wd,
    // plus a sine term that makes it start at rest.
    return 1 - std::exp(-decay * seconds) * (std::cos(wd * seconds) + decay / wd * std::sin(wd * seconds));
}

double Spring::settleSeconds() const
{
    const double w0 = naturalFrequency(*this);
    if (dampingFraction >= 1)
        return 9.3 / w0; // (1 + x) e^-x falls below a thousandth at x = 9.3
    // The swing stays within e^(-decay t) / sqrt(1 - damping^2) of the target.
    const double envelope = 1 / std::sqrt(1 - dampingFraction * dampingFraction);
    // Solves envelope times e^(-decay t) = 0.001 for t: response 0.5 and damping 0.6 give w0
    // 12.57, decay 7.54 and envelope 1.25, so ln(1250)/7.54 is about 0.95 s.
    return std::log(envelope / SettledWithin) / (dampingFraction * w0);
}

SpringAnimation::SpringAnimation(QObject* target, QByteArray property, QObject* parent)
    : QAbstractAnimation(parent)
    , m_target(target)
    , m_property(std::move(property))
{
}

qreal SpringAnimation::currentValue() const
{
    return m_target ? m_target->property(m_property.constData()).toReal() : 0;
}

void SpringAnimation::write(qreal value)
{
    if (m_target)
        m_target->setProperty(m_property.constData(), value);
}

void SpringAnimation::animateTo(qreal value, Spring spring)
{
    // Restarting from the property's present value lets a new target interrupt a running motion
    // without a jump, though its speed starts again from zero.
    stop();
    m_spring = spring;
    m_from = currentValue();
    m_to = value;
    m_durationMs = int(std::ceil(spring.settleSeconds() * 1000));
    start();
}

void SpringAnimation::rebase(qreal value)
{
    const qreal offset = value - m_to;
    m_from += offset;
    m_to = value;
    write(currentValue() + offset);
}

void SpringAnimation::updateCurrentTime(int ms)
{
    // Past the settle time the target is written exactly, removing the last thousandth of error.
    if (ms >= m_durationMs) {
        write(m_to);
        return;
    }
    write(m_from + (m_to - m_from) * m_spring.progress(ms / 1000.0));
}

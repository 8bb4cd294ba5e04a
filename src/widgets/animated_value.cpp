/*
 * Eases a number toward a target with a QVariantAnimation, copying each animated step into the
 * held value and signalling only when the value really differs. jumpTo stops the animation before
 * setting the value, so a running one cannot overwrite it afterwards.
 */
#include "widgets/animated_value.h"

AnimatedValue::AnimatedValue(qreal initial, int durationMs, QEasingCurve::Type curve, QObject* parent)
    : QObject(parent), m_value(initial), m_target(initial)
{
    m_animation.setDuration(durationMs);
    m_animation.setEasingCurve(curve);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setValue(value.toReal()); });
}

void AnimatedValue::animateTo(qreal target)
{
    if (target == m_target)
        return;
    m_target = target;
    // Starting from the current value rather than the old start lets a new target taken mid-flight
    // go on smoothly from where the value stands.
    m_animation.stop();
    m_animation.setStartValue(m_value);
    m_animation.setEndValue(target);
    m_animation.start();
}

void AnimatedValue::jumpTo(qreal value)
{
    m_animation.stop();
    m_target = value;
    setValue(value);
}

void AnimatedValue::moveTo(qreal target, bool animated)
{
    if (animated)
        animateTo(target);
    else
        jumpTo(target);
}

void AnimatedValue::setValue(qreal value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged(value);
}

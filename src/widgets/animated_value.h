#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QVariantAnimation>

// A number that eases to each new target over a fixed time (the board's fades and
// slides). Without a running event loop nothing moves; `target` is where it ends.
class AnimatedValue : public QObject
{
    Q_OBJECT

public:
    AnimatedValue(qreal initial, int durationMs, QEasingCurve::Type curve, QObject* parent = nullptr);

    qreal value() const { return m_value; }
    qreal target() const { return m_target; }
    bool isRunning() const { return m_animation.state() == QAbstractAnimation::Running; }

    // Starts from where the value is now; a target already being approached is left alone.
    void animateTo(qreal target);
    // Sets the value at once (a view that is not on screen has nothing to animate).
    void jumpTo(qreal value);
    // `animateTo` while `animated`, else `jumpTo`: a view passes whether it is on screen.
    void moveTo(qreal target, bool animated);

Q_SIGNALS:
    void valueChanged(qreal value);

private:
    void setValue(qreal value);

    QVariantAnimation m_animation;
    qreal m_value;
    qreal m_target;
};

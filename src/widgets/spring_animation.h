#pragma once

#include <QAbstractAnimation>
#include <QByteArray>
#include <QPointer>

// A damped spring: `response` is the period of the undamped swing in seconds, and a
// `dampingFraction` below 1 overshoots and swings back, 1 settles without overshoot.
struct Spring
{
    double response;
    double dampingFraction;

    // The same spring given by its physics: a mass on a spring of `stiffness`, slowed by
    // `damping` (mass 1, stiffness 100, damping 12 is a response of 0.63 s at 0.6).
    static Spring fromPhysics(double mass, double stiffness, double damping);

    // How far from the start to the target the spring has moved after `seconds`:
    // 0 at the start, 1 when settled, above 1 while it overshoots.
    double progress(double seconds) const;
    // When it is as good as settled (within a thousandth of the distance).
    double settleSeconds() const;
};

// Moves a qreal property of an object like a spring, from its current value to a target.
class SpringAnimation : public QAbstractAnimation
{
    Q_OBJECT

public:
    SpringAnimation(QObject* target, QByteArray property, QObject* parent = nullptr);

    void animateTo(qreal value, Spring spring);
    // Moves the target to `value` and the start by the same amount, so the motion goes on
    // exactly as before, only offset (a full turn looks the same as none).
    void rebase(qreal value);

    int duration() const override { return m_durationMs; }

protected:
    void updateCurrentTime(int ms) override;

private:
    qreal currentValue() const;
    void write(qreal value);

    QPointer<QObject> m_target;
    QByteArray m_property;
    Spring m_spring{1, 1};
    qreal m_from = 0;
    qreal m_to = 0;
    int m_durationMs = 0;
};

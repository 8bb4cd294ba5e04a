#pragma once

#include "widgets/spring_animation.h"
#include "widgets/timed_steps.h"

#include <QObject>

#include <functional>

class ContentViewState;
class QPropertyAnimation;

// The goose that pops up from the bottom of every finished column when a game arrives
// there in Fun Mode: a random goose springs up with a honk, and drops out of sight 1.5 s
// after the latest pop-in. It moves the window's `gooseOffset`; the columns draw it.
class GoosePopIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qreal offset READ offset WRITE setOffset)

public:
    // How far the goose is pushed down below its place on the column's bottom edge.
    static constexpr qreal ShownOffset = 150;
    static constexpr qreal HiddenOffset = 800;
    static constexpr double StaySeconds = 1.5;
    static constexpr int DropMs = 300;
    static constexpr Spring Rise{0.4, 0.5};

    // `honk` plays the honk, or the system's beep when there is none.
    GoosePopIn(ContentViewState& state, std::function<void()> honk, Clock& clock = Clock::system(),
               QObject* parent = nullptr);

    // Nothing happens with Fun Mode off. Safe at any time, also while a goose is up.
    void show();

    // Where the goose is on its way to.
    qreal targetOffset() const { return m_target; }
    qreal offset() const;
    void setOffset(qreal offset);

private:
    void drop();

    ContentViewState& m_state;
    std::function<void()> m_honk;
    SpringAnimation* m_rise;
    QPropertyAnimation* m_drop;
    TimedSteps m_hide;
    qreal m_target = HiddenOffset;
};

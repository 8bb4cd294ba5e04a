#pragma once

#include "mainwindow/marching_goose.h"
#include "widgets/spring_animation.h"
#include "widgets/timed_steps.h"

#include <QImage>
#include <QWidget>

class QPropertyAnimation;
class SoundPlayer;

// One goose of the march. It waits below the bottom-left corner of its parent; once its
// delay has passed after it comes on screen it honks, springs up and walks across to
// beyond the right edge. It never takes the mouse. Destroying it silences its honk and
// drops its steps.
class MarchingGooseView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal xOffset READ xOffset WRITE setXOffset)
    Q_PROPERTY(qreal yOffset READ yOffset WRITE setYOffset)

public:
    // The goose is fitted to this frame.
    static constexpr qreal GooseWidth = 320;
    static constexpr qreal GooseHeight = 480;
    // Below its place while it waits; once up, its lowest 140 points stay below the edge.
    static constexpr qreal WaitingDrop = 600;
    static constexpr qreal WalkingDrop = 140;
    static constexpr Spring Rise{0.5, 0.7};
    static constexpr int WalkMs = 6500;

    // The goose crosses an area `windowWidth` wide.
    MarchingGooseView(const MarchingGoose& goose, double windowWidth, Clock& clock = Clock::system(),
                      QWidget* parent = nullptr);
    ~MarchingGooseView() override;

    const MarchingGoose& goose() const { return m_goose; }
    // Whether its delay has passed and it is on its way.
    bool hasSetOff() const { return m_hasSetOff; }
    // The player of its honk; none when there is no honk.
    SoundPlayer* honk() const { return m_honk; }
    QPropertyAnimation* walk() const { return m_walk; }
    // The goose with its shadow as it is drawn: null until the drawing, made once for all
    // the geese of that name, is ready.
    const QImage& drawing() const { return m_drawing; }

    // From its resting place at the parent's bottom-left corner; y grows downwards.
    qreal xOffset() const { return m_xOffset; }
    void setXOffset(qreal offset);
    qreal yOffset() const { return m_yOffset; }
    void setYOffset(qreal offset);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setOff();
    void place();

    MarchingGoose m_goose;
    double m_windowWidth;
    qreal m_xOffset = -GooseWidth;
    qreal m_yOffset = WaitingDrop;
    bool m_isOnScreen = false;
    bool m_hasSetOff = false;
    QImage m_drawing;
    SoundPlayer* m_honk = nullptr;
    SpringAnimation* m_rise;
    QPropertyAnimation* m_walk;
    TimedSteps m_steps;
};

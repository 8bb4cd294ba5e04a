#pragma once

#include "mainwindow/game_show_sequence.h"
#include "widgets/timed_steps.h"
#include "widgets/timed_value.h"

#include <QImage>
#include <QWidget>

class FrameTicker;

// The full-window scene change of the show: each time it comes on screen a red pixel
// curtain drops onto a chequered floor rising from below, stays down for two seconds
// under a title plate, and lifts again. Its curtain-down action runs once the curtain
// covers the window, its completion once it has left; the caller swaps what lies behind
// at the first and removes the curtain at the second. Its steps belong to it: a curtain
// destroyed early reports nothing more. It takes the clicks over the whole window while
// it is shown.
class CurtainTransitionView : public QWidget
{
    Q_OBJECT

public:
    // The timeline, in seconds after the curtain comes on screen.
    static constexpr double DropSeconds = 0.5;
    static constexpr double CurtainDownAt = 0.55;
    static constexpr double RiseAt = 2.55;
    static constexpr double RiseSeconds = 0.5;
    static constexpr double CompleteAt = 3.1;
    // Down, the curtain's bottom edge stands this far above the window's bottom edge.
    static constexpr qreal DownAboveBottom = 110;

    explicit CurtainTransitionView(CurtainSpec spec, Clock& clock = Clock::system(), QWidget* parent = nullptr);
    ~CurtainTransitionView() override;

    const CurtainSpec& spec() const { return m_spec; }
    // Where the curtain, with its title plate, and the floor are at the clock's time.
    QRectF curtainRect() const;
    QRectF floorRect() const;
    QRectF titlePlateRect() const;
    bool isMoving() const;
    FrameTicker* frames() const { return m_frames; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void start();
    double now() const { return m_steps.now(); }
    void preparePictures(qreal devicePixelRatio);
    void preparePlate(qreal devicePixelRatio);

    CurtainSpec m_spec;
    TimedSteps m_steps;
    TimedValue m_curtainOffset;
    TimedValue m_floorOffset;
    int m_showing = 0;
    FrameTicker* m_frames;
    QImage m_drape;
    QImage m_floor;
    QImage m_plate;
    QPointF m_plateOrigin; // where the plate's box lies in its picture
    QSizeF m_plateSize;
};

#include "insightsview/horizontal_wheel_filter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace {

// Keeps the deltas of the wheel events that reach it.
class WheelRecorder : public QWidget
{
public:
    QList<std::pair<QPoint, QPoint>> received; // angle, pixels
    int keys = 0;

protected:
    void wheelEvent(QWheelEvent* event) override { received.append({event->angleDelta(), event->pixelDelta()}); }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

} // namespace

TEST(HorizontalWheelFilter, TurnsMostlyVerticalWheelsSidewaysAndPassesTheRest)
{
    struct Case
    {
        QPoint angle, pixels;
        QPoint angleOut, pixelsOut;
    };
    const Case cases[] = {
        {{0, -120}, {}, {-120, 0}, {}},          // a notched wheel, down
        {{0, 240}, {}, {240, 0}, {}},            // up, two notches
        {{10, -60}, {4, -30}, {-60, 0}, {-30, 0}}, // a touchpad decides by its pixels
        {{0, 0}, {-30, 20}, {0, 0}, {-30, 20}},  // more across than down: as it came
        {{120, 120}, {}, {120, 120}, {}},        // as much across as down: as it came
        {{-120, 0}, {}, {-120, 0}, {}},          // purely horizontal: as it came
    };
    for (const Case& c : cases) {
        WheelRecorder view;
        HorizontalWheelFilter filter;
        view.installEventFilter(&filter);
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), c.pixels, c.angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &wheel);
        ASSERT_EQ(view.received.size(), 1);
        EXPECT_EQ(view.received.first().first, c.angleOut);
        EXPECT_EQ(view.received.first().second, c.pixelsOut);
    }

    WheelRecorder view;
    HorizontalWheelFilter filter;
    view.installEventFilter(&filter);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &key);
    EXPECT_EQ(view.keys, 1);
}

#include "gameshow/wheel_spin.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(WheelSpin, EachSlotsTargetBringsItsCentreUnderThePointer)
{
    const double eightSlots[] = {247.5, 202.5, 157.5, 112.5, 67.5, 22.5, 337.5, 292.5};
    for (int slot = 0; slot < 8; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_DOUBLE_EQ(WheelSpin::targetAngle(slot, 8), eightSlots[slot]);
        // The slot's centre, turned by its target, stands at 12 o'clock.
        EXPECT_DOUBLE_EQ(std::fmod((slot + 0.5) * 45.0 + eightSlots[slot], 360.0), 270.0);
    }
    EXPECT_DOUBLE_EQ(WheelSpin::targetAngle(0, 3), 210);
    EXPECT_DOUBLE_EQ(WheelSpin::targetAngle(1, 3), 90);
    EXPECT_DOUBLE_EQ(WheelSpin::targetAngle(2, 3), 330);
    EXPECT_DOUBLE_EQ(WheelSpin::targetAngle(0, 1), 90); // one slot: its centre starts at 9 o'clock
}

TEST(WheelSpin, TheWheelTurnsOnFromWhereItStands)
{
    struct Case
    {
        double from;
        int slot;
        double to;
    };
    const Case cases[] = {
        {0, 6, 2497.5},      // six turns and 337.5
        {0, 0, 2407.5},      // six turns and 247.5
        {2497.5, 6, 4657.5}, // the same slot again: exactly six turns
        {2497.5, 0, 4927.5}, // 337.5 on to 247.5 is 270 more
        {-90, 0, 2407.5},    // a negative angle counts from its place on the circle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to slot " << c.slot);
        EXPECT_DOUBLE_EQ(WheelSpin::finalAngle(c.from, c.slot, 8), c.to);
    }
}

TEST(WheelSpin, EverySpinTurnsBetweenSixAndSevenTurns)
{
    for (const int count : {1, 3, 7, 8}) {
        for (double from = 0; from < 2000; from += 37.25) {
            for (int slot = 0; slot < count; ++slot) {
                const double to = WheelSpin::finalAngle(from, slot, count);
                EXPECT_GE(to - from, 2160);
                EXPECT_LT(to - from, 2520);
                EXPECT_NEAR(std::fmod(to, 360.0), WheelSpin::targetAngle(slot, count), 1e-9);
            }
        }
    }
}

TEST(WheelSpin, TheSlowDownStartsFastAndSettles)
{
    const QEasingCurve curve = WheelSpin::easing();
    EXPECT_DOUBLE_EQ(curve.valueForProgress(0), 0);
    EXPECT_DOUBLE_EQ(curve.valueForProgress(1), 1);
    EXPECT_GT(curve.valueForProgress(0.1), 0.55);
    EXPECT_GT(curve.valueForProgress(0.5), 0.95);
    EXPECT_LT(curve.valueForProgress(0.5), 0.99);
}

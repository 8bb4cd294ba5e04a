/*
 * Tests TimedValue: after springTo it follows the spring's progress from its start time, holding
 * still before then. A new target midway starts from where the value is, at rest. easeTo follows
 * an easing curve over a duration, and jumpTo sets the value at once with no motion. A target
 * equal to where the value already rests causes no motion.
 */
#include "widgets/timed_value.h"

#include <gtest/gtest.h>

TEST(TimedValue, MovesAlongItsCurveFromWhereItIsWhenANewTargetComes)
{
    const Spring spring = Spring::fromPhysics(1, 100, 12);
    TimedValue value(0);
    value.springTo(180, 10, spring);
    // Before the start time 10 the value is still 0.
    EXPECT_DOUBLE_EQ(value.valueAt(9), 0);
    EXPECT_NEAR(value.valueAt(10.2), 180 * spring.progress(0.2), 1e-9);
    EXPECT_TRUE(value.isMovingAt(10.2));
    const double settled = 10 + spring.settleSeconds() + 1e-6;
    EXPECT_DOUBLE_EQ(value.valueAt(settled), 180);
    EXPECT_FALSE(value.isMovingAt(settled));

    // Turned back midway: from where it was, at rest, toward the new target.
    const double midway = value.valueAt(10.3);
    value.springTo(0, 10.3, spring);
    EXPECT_DOUBLE_EQ(value.valueAt(10.3), midway);
    // Heading from midway back to 0, it covers progress(0.2) of the distance: midway × (1 −
    // progress(0.2)).
    EXPECT_NEAR(value.valueAt(10.5), midway * (1 - spring.progress(0.2)), 1e-9);
    EXPECT_EQ(value.target(), 0);

    value.easeTo(100, 20, 2, QEasingCurve(QEasingCurve::InQuad));
    // InQuad halfway through 2 seconds gives 0.5² = 0.25 of the way.
    EXPECT_NEAR(value.valueAt(21), value.valueAt(20) + (100 - value.valueAt(20)) * 0.25, 1e-9);
    // Past the end at 22 it rests on its target.
    EXPECT_DOUBLE_EQ(value.valueAt(22.5), 100);

    value.jumpTo(-3);
    EXPECT_DOUBLE_EQ(value.valueAt(0), -3);
    EXPECT_FALSE(value.isMovingAt(0));
}

TEST(TimedValue, ATargetWhereItAlreadyRestsIsNoMotion)
{
    TimedValue value(1);
    value.springTo(1, 0, Spring::fromPhysics(1, 100, 12));
    value.easeTo(1, 0, 0.5, QEasingCurve(QEasingCurve::OutCubic));
    EXPECT_FALSE(value.isMovingAt(0.01));
    EXPECT_DOUBLE_EQ(value.valueAt(0.01), 1);
}

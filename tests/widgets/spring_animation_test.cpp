/*
 * Checks Spring's curve: it starts at 0, stays within 1e-3 of 1 from settleSeconds to twice that,
 * and rises above 1 only for damping fractions below 1. fromPhysics must match a mass on a spring
 * integrated in small steps.
 */
#include "widgets/spring_animation.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(Spring, StartsAtRestSettlesOnTheTargetAndOvershootsOnlyWhenUnderdamped)
{
    struct Case
    {
        Spring spring;
        bool overshoots;
    };
    for (const Case& c : {Case{{0.2, 0.5}, true}, Case{{0.6, 0.6}, true}, Case{{0.3, 0.7}, true}, Case{{0.4, 1.0}, false}}) {
        SCOPED_TRACE(testing::Message() << c.spring.response << " " << c.spring.dampingFraction);
        EXPECT_DOUBLE_EQ(c.spring.progress(0), 0);
        double highest = 0;
        const double settle = c.spring.settleSeconds();
        // Samples 500 times up to settleSeconds to find the highest point.
        for (double t = 0; t <= settle; t += settle / 500)
            highest = std::max(highest, c.spring.progress(t));
        // A peak up to 1.001 still counts as no overshoot.
        EXPECT_EQ(highest > 1.001, c.overshoots) << highest;
        for (double t = settle; t < settle * 2; t += settle / 50)
            EXPECT_NEAR(c.spring.progress(t), 1, 1e-3);
    }
}

TEST(Spring, ThePhysicsFormMatchesTheMotionOfAMassOnASpring)
{
    // m x'' + c x' + k (x - 1) = 0 from rest at 0, integrated in small steps.
    const double mass = 1, stiffness = 100, damping = 12;
    const Spring spring = Spring::fromPhysics(mass, stiffness, damping);
    // The damping fraction is c / (2√(k·m)) = 12 / (2·√100) = 0.6.
    EXPECT_NEAR(spring.dampingFraction, 0.6, 1e-12);
    double x = 0, v = 0;
    const double dt = 1e-5;
    // 100,000 steps of 1e-5 cover one second, compared with the curve every tenth of a second.
    for (int step = 1; step <= 100000; ++step) {
        // The velocity is updated first and the position then moves with the new velocity.
        v += (-damping * v - stiffness * (x - 1)) / mass * dt;
        x += v * dt;
        if (step % 10000 == 0) {
            EXPECT_NEAR(spring.progress(step * dt), x, 1e-3) << step * dt;
        }
    }
}

#include "service_test_support.h"

#include "services/rate_limiter.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace std::chrono_literals;

namespace {

class RateLimiterTest : public ::testing::Test
{
protected:
    // Lets one request to the service through and gives the time it waited.
    std::chrono::nanoseconds pass(ServiceHost host)
    {
        const auto before = clock.now;
        await(limiter.waitIfNeeded(host));
        return clock.now - before;
    }

    FakeClock clock;
    RateLimiter limiter{clock.nowFunction(), clock.sleepFunction()};
};

TEST_F(RateLimiterTest, FirstRequestPassesAtOnce)
{
    for (ServiceHost host : {ServiceHost::RAWG, ServiceHost::IGDB, ServiceHost::Twitch, ServiceHost::Metacritic,
                             ServiceHost::HowLongToBeat, ServiceHost::Steam})
        EXPECT_EQ(pass(host), 0ns);
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST_F(RateLimiterTest, RequestsInARowAreSpacedPerService)
{
    const std::pair<ServiceHost, std::chrono::nanoseconds> spacings[] = {
        {ServiceHost::IGDB, 300ms},        {ServiceHost::Twitch, 300ms},   {ServiceHost::RAWG, 250ms},
        {ServiceHost::Metacritic, 1500ms}, {ServiceHost::HowLongToBeat, 1200ms}, {ServiceHost::Steam, 200ms},
    };
    for (const auto& [host, spacing] : spacings) {
        pass(host);
        EXPECT_EQ(pass(host), spacing) << serviceName(host).toStdString();
        clock.now += spacing / 2;
        EXPECT_EQ(pass(host), spacing / 2) << "only the rest of the spacing is waited";
        clock.now += spacing;
        EXPECT_EQ(pass(host), 0ns) << "a request after the spacing passes at once";
    }
}

TEST_F(RateLimiterTest, ServicesDoNotWaitForEachOther)
{
    pass(ServiceHost::Metacritic);
    limiter.triggerCooldown(ServiceHost::RAWG);
    EXPECT_EQ(pass(ServiceHost::IGDB), 0ns);
    EXPECT_EQ(pass(ServiceHost::Steam), 0ns);
}

TEST_F(RateLimiterTest, CooldownHoldsTheServiceBackForThirtySeconds)
{
    pass(ServiceHost::RAWG);
    limiter.triggerCooldown(ServiceHost::RAWG);
    clock.now += 10s;
    // The rest of the cool-down, and then no spacing wait: the last request is long past.
    EXPECT_EQ(pass(ServiceHost::RAWG), 20s);
    EXPECT_EQ(clock.sleeps.size(), 1u);
    EXPECT_EQ(pass(ServiceHost::RAWG), 250ms) << "the cool-down is over";
}

TEST_F(RateLimiterTest, ANewCooldownReplacesTheOld)
{
    limiter.triggerCooldown(ServiceHost::Steam);
    clock.now += 25s;
    limiter.triggerCooldown(ServiceHost::Steam);
    EXPECT_EQ(pass(ServiceHost::Steam), 30s);
}

TEST(RateLimiterTimer, RealSleepIsNotShorterThanTheSpacing)
{
    RateLimiter limiter;
    // Started before the first pass, whose time stamp the second pass measures from: on a
    // loaded machine the test may only get to run a few milliseconds after that stamp.
    QElapsedTimer elapsed;
    elapsed.start();
    await(limiter.waitIfNeeded(ServiceHost::Steam));
    await(limiter.waitIfNeeded(ServiceHost::Steam));
    EXPECT_GE(elapsed.elapsed(), 195);
}

} // namespace

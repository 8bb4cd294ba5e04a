/*
 * Checks APIMonitor, which turns HTTP status codes into a single warning text and into a pause on
 * the RateLimiter for that service. Status 429 gives the rate-limit text and 403 the blocking
 * text. Both make the next wait for that host sleep 30 seconds, and the other statuses tested
 * change nothing. The warning stays until clearWarning is called, the latest refusal replaces it,
 * and the change signal fires only when the text actually changes.
 */
#include "service_test_support.h"

#include "services/api_monitor.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class APIMonitorTest : public ::testing::Test
{
protected:
    FakeClock clock;
    // The limiter takes its time and its sleeps from the fake clock, so each pause it makes can be
    // read from clock.sleeps.
    RateLimiter limiter{clock.nowFunction(), clock.sleepFunction()};
    APIMonitor monitor{limiter};
    // Counts every rateLimitWarningChanged emission over the whole test.
    QSignalSpy changes{&monitor, &APIMonitor::rateLimitWarningChanged};
};

TEST_F(APIMonitorTest, WarningTextsAreExact)
{
    EXPECT_EQ(APIMonitor::rateLimitText(ServiceHost::RAWG),
              QString::fromUtf8("\xE2\x9A\xA0\xEF\xB8\x8F RAWG API Rate Limit Reached! Data may be missing."));
    EXPECT_EQ(APIMonitor::blockingText(ServiceHost::Steam),
              QString::fromUtf8("\xE2\x9A\xA0\xEF\xB8\x8F Steam appears to be blocking requests. Data may be missing."));
    EXPECT_TRUE(APIMonitor::rateLimitText(ServiceHost::HowLongToBeat).startsWith(QStringLiteral(u"\u26A0\uFE0F HowLongToBeat ")));
}

TEST_F(APIMonitorTest, RefusalsWarnAndCoolTheServiceDown)
{
    monitor.report(429, ServiceHost::RAWG);
    EXPECT_EQ(monitor.rateLimitWarning(), APIMonitor::rateLimitText(ServiceHost::RAWG));
    await(limiter.waitIfNeeded(ServiceHost::RAWG));
    // The 429 made the limiter's next wait for RAWG a single 30-second sleep.
    EXPECT_EQ(clock.sleeps, std::vector<std::chrono::nanoseconds>{30s});

    monitor.report(403, ServiceHost::Metacritic);
    EXPECT_EQ(monitor.rateLimitWarning(), APIMonitor::blockingText(ServiceHost::Metacritic));
    await(limiter.waitIfNeeded(ServiceHost::Metacritic));
    EXPECT_EQ(clock.sleeps.back(), 30s);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(APIMonitorTest, OtherStatusesChangeNothing)
{
    for (int status : {200, 201, 301, 400, 401, 404, 500, 503})
        monitor.report(status, ServiceHost::RAWG);
    EXPECT_FALSE(monitor.rateLimitWarning());
    EXPECT_EQ(changes.count(), 0);
    await(limiter.waitIfNeeded(ServiceHost::RAWG));
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST_F(APIMonitorTest, WarningStaysUntilClosedAndTheLatestWins)
{
    monitor.report(429, ServiceHost::IGDB);
    // A later success does not clear the warning.
    monitor.report(200, ServiceHost::IGDB);
    EXPECT_EQ(monitor.rateLimitWarning(), APIMonitor::rateLimitText(ServiceHost::IGDB));

    monitor.report(403, ServiceHost::Steam);
    EXPECT_EQ(monitor.rateLimitWarning(), APIMonitor::blockingText(ServiceHost::Steam));

    monitor.clearWarning();
    EXPECT_FALSE(monitor.rateLimitWarning());
    monitor.report(429, ServiceHost::IGDB);
    EXPECT_EQ(monitor.rateLimitWarning(), APIMonitor::rateLimitText(ServiceHost::IGDB));
    // Four changes: the IGDB warning, the Steam warning, the clear and the IGDB warning again.
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(APIMonitorTest, EqualWarningsNotifyOnce)
{
    monitor.report(429, ServiceHost::RAWG);
    // Reporting the same refusal again leaves the text unchanged, so no second signal is sent.
    monitor.report(429, ServiceHost::RAWG);
    EXPECT_EQ(changes.count(), 1);
    monitor.clearWarning();
    // Clearing a warning that is already cleared emits nothing.
    monitor.clearWarning();
    EXPECT_EQ(changes.count(), 2);
}

} // namespace

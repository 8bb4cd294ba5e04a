/*
 * Tests APIRateLimitBanner, which shows the current warning of APIMonitor across the top of a
 * window and slides in and out. Each test places the banner at the window's width, with the height
 * the banner asks for. It then waits on revealProgress or visibility, bounded by HangGuardMs, for
 * the motion to end.
 */
#include "mainwindow/api_rate_limit_banner.h"
#include "services/api_monitor.h"
#include "services/rate_limiter.h"
#include "support/hang_guard.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The banner alone in a window of its own, placed the way the window's overlay places it.
class RateLimitBannerTest : public ::testing::Test
{
protected:
    RateLimitBannerTest()
    {
        // The window is shown before any banner exists, so a banner joins a visible window.
        window.resize(900, 600);
        window.show();
    }

    APIRateLimitBanner* makeBanner()
    {
        // The window owns the banner as its child. Placing it at once sets its height from
        // heightForWidth, the way the overlay would.
        banner = new APIRateLimitBanner(monitor, &window);
        place(window.width());
        return banner;
    }

    void place(int width) { banner->setGeometry(0, 0, width, banner->heightForWidth(width)); }

    // The button is found by its object name, so every test using it depends on that name.
    QAbstractButton* closeButton() const { return banner->findChild<QAbstractButton*>("closeButton"); }
    // The red box, which holds the text and the close button.
    QWidget* box() const { return closeButton()->parentWidget(); }

    void waitUntilInPlace()
    {
        // A failed ASSERT in this helper returns only from the helper; the calling test carries
        // on.
        ASSERT_TRUE(QTest::qWaitFor([this] { return banner->revealProgress() == 1.0; }, HangGuardMs));
    }
    void waitUntilGone()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return banner->isHidden(); }, HangGuardMs));
    }

    // Declared in construction order, since the monitor is built from rateLimiter. window is
    // destroyed before monitor and takes the banner with it while the monitor it watches still
    // exists.
    RateLimiter rateLimiter;
    APIMonitor monitor{rateLimiter};
    QWidget window;
    APIRateLimitBanner* banner = nullptr;
};

TEST_F(RateLimitBannerTest, TakesNoSpaceWithoutAWarning)
{
    makeBanner();
    EXPECT_TRUE(banner->isHidden());
    EXPECT_EQ(banner->heightForWidth(900), 0);
    EXPECT_EQ(banner->sizeHint().height(), 0);
}

TEST_F(RateLimitBannerTest, ShowsTheWarningVerbatimAcrossTheWidth)
{
    // The banner must pick up a warning already present when it is built, not only later reports.
    monitor.report(429, ServiceHost::RAWG); // a warning from before the window opened
    makeBanner();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->text(), APIMonitor::rateLimitText(ServiceHost::RAWG));
    waitUntilInPlace();

    EXPECT_GT(banner->heightForWidth(900), 0);
    // The red box spans the whole width, at a fixed offset from the top.
    EXPECT_EQ(box()->geometry(), QRect(0, 8, 900, box()->height()));
    EXPECT_EQ(closeButton()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(RateLimitBannerTest, NewerWarningReplacesTheTextInPlace)
{
    makeBanner();
    monitor.report(429, ServiceHost::RAWG);
    waitUntilInPlace();

    monitor.report(403, ServiceHost::IGDB);
    EXPECT_EQ(banner->text(), APIMonitor::blockingText(ServiceHost::IGDB));
    // A new warning while the banner is fully in changes only the text. After 50 ms progress is
    // still 1, so no exit and re-entry played.
    EXPECT_EQ(banner->revealProgress(), 1.0);
    QTest::qWait(50);
    EXPECT_EQ(banner->revealProgress(), 1.0); // it did not leave and come back
    EXPECT_TRUE(banner->isVisible());
}

TEST_F(RateLimitBannerTest, LongWarningWrapsAndTheBoxGrows)
{
    makeBanner();
    monitor.report(403, ServiceHost::HowLongToBeat);
    waitUntilInPlace();
    const int wide = banner->heightForWidth(1200);
    const int narrow = banner->heightForWidth(240);
    // Wrapping makes the narrow banner taller than the wide one.
    EXPECT_GT(narrow, wide);

    place(240);
    EXPECT_EQ(box()->width(), 240);
    EXPECT_EQ(banner->text(), APIMonitor::blockingText(ServiceHost::HowLongToBeat)); // whole, not cut short
    // The close button stays inside the box, right of the text.
    EXPECT_LE(closeButton()->geometry().right(), box()->width() - 16);
}

TEST_F(RateLimitBannerTest, CloseButtonClearsTheWarningOnTheNextTurn)
{
    makeBanner();
    monitor.report(429, ServiceHost::Steam);
    waitUntilInPlace();

    QTest::mouseClick(closeButton(), Qt::LeftButton);
    EXPECT_TRUE(monitor.rateLimitWarning().has_value()); // the click returned first
    ASSERT_TRUE(QTest::qWaitFor([this] { return !monitor.rateLimitWarning(); }, HangGuardMs));
    EXPECT_TRUE(banner->isVisible()); // leaving
    waitUntilGone();
    // Once gone, the banner again asks for no height.
    EXPECT_EQ(banner->heightForWidth(900), 0);

    QTest::qWait(50);
    EXPECT_TRUE(banner->isHidden()); // until the next warning
    monitor.report(429, ServiceHost::Steam);
    EXPECT_TRUE(banner->isVisible());
}

} // namespace

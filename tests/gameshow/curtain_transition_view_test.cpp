/*
 * Tests CurtainTransitionView, a curtain that drops over its parent, holds, then rises. It calls
 * the spec's onCurtainDown once it is down and its completion callback once it is gone. The
 * fixture fills a 640 x 480 window with magenta, a colour the curtain does not use, so counting
 * magenta pixels in a grab measures how much of the window still shows. The callbacks record clock
 * times into down and completed, and the test clock drives every step, from 0.55 seconds for down
 * to 3.1 seconds for completion.
 */
#include "gameshow/curtain_transition_view.h"
#include "widgets/frame_ticker.h"

#include "support/hang_guard.h"
#include "support/test_clock.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// One microsecond, to probe just before and just after each moment.
constexpr double Tick = 1e-6;

// A window filled with one colour that nothing on the curtain uses, and a curtain over
// it that notes when it reports.
class CurtainTest : public ::testing::Test
{
protected:
    CurtainTest()
    {
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::magenta);
        window.setPalette(palette);
        window.resize(640, 480);
    }

    CurtainTransitionView* showCurtain(bool withCurtainDown = true)
    {
        CurtainSpec spec{QStringLiteral("CALCULATING FATE"), QStringLiteral("SPINNING UP FATE ENGINE..."), {},
                         [this] { completed.push_back(clock.now()); }};
        // The down action is optional, so that the view can be checked without one.
        if (withCurtainDown)
            spec.onCurtainDown = [this] { down.push_back(clock.now()); };
        auto* curtain = new CurtainTransitionView(spec, clock, &window);
        curtain->setGeometry(window.rect());
        window.show();
        curtain->show();
        return curtain;
    }

    // How much of the window still shows through.
    int windowPixels()
    {
        const QImage picture = window.grab().toImage();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                count += picture.pixelColor(x, y) == QColor(Qt::magenta);
        }
        return count;
    }

    TestClock clock;
    QWidget window;
    std::vector<double> down;
    std::vector<double> completed;
};

} // namespace

TEST_F(CurtainTest, ReportsOnceWhenDownAndOnceWhenGoneWithOrWithoutACurtainDownAction)
{
    for (const bool withCurtainDown : {true, false}) {
        SCOPED_TRACE(withCurtainDown);
        down.clear();
        completed.clear();
        const double start = clock.now();
        CurtainTransitionView* curtain = showCurtain(withCurtainDown);
        // The down report appears between just before and just after 0.55, and only when an action
        // was given.
        clock.advanceTo(start + 0.55 - Tick);
        EXPECT_TRUE(down.empty());
        clock.advanceTo(start + 0.55 + Tick);
        EXPECT_EQ(down.size(), withCurtainDown ? 1u : 0u);
        clock.advanceTo(start + 3.1 - Tick);
        EXPECT_TRUE(completed.empty());
        clock.advanceTo(start + 3.1 + Tick);
        EXPECT_EQ(completed.size(), 1u);
        // Ten more seconds bring no further reports, so each fires once.
        clock.advance(10);
        EXPECT_EQ(down.size(), withCurtainDown ? 1u : 0u);
        EXPECT_EQ(completed.size(), 1u);
        // Each pass deletes its curtain so the next starts from a fresh one.
        delete curtain;
    }
}

TEST_F(CurtainTest, HidesTheWholeWindowWhileDownAndLeavesItWhole)
{
    CurtainTransitionView* curtain = showCurtain();
    const int whole = 640 * 480;
    EXPECT_EQ(windowPixels(), whole);
    clock.advanceTo(0.25);
    const int dropping = windowPixels();
    EXPECT_GT(dropping, 0);
    EXPECT_LT(dropping, whole);
    // From just after 0.5 until 2.55 the window is covered completely.
    for (const double t : {0.5 + Tick, 1.5, 2.55}) {
        clock.advanceTo(t);
        EXPECT_EQ(windowPixels(), 0) << t;
    }
    // The curtain stops DownAboveBottom above the window's bottom, yet no magenta shows, so other
    // drawing covers the strip left below it.
    EXPECT_EQ(curtain->curtainRect().bottom(), 480 - CurtainTransitionView::DownAboveBottom);
    EXPECT_TRUE(curtain->curtainRect().contains(curtain->titlePlateRect()));
    clock.advanceTo(2.8);
    EXPECT_GT(windowPixels(), 0);
    // The window is whole again just after 3.05, before completion is reported at 3.1.
    clock.advanceTo(3.05 + Tick);
    EXPECT_EQ(windowPixels(), whole);

    // Shown again, it runs the whole timeline again.
    curtain->hide();
    curtain->show();
    // Hiding and showing restarts the timeline from its start, so one second in the window is
    // covered again.
    clock.advance(1);
    EXPECT_EQ(windowPixels(), 0);
    clock.advance(3);
    EXPECT_EQ(down.size(), 2u);
    EXPECT_EQ(completed.size(), 2u);
}

TEST_F(CurtainTest, AResizedWindowKeepsTheCurtainDownOverItAndItRisesClearOfTheNewHeight)
{
    CurtainTransitionView* curtain = showCurtain();
    clock.advanceTo(1);
    window.resize(900, 700);
    curtain->setGeometry(window.rect());
    // After a resize during the hold, the curtain follows the new height and the floor reaches the
    // new bottom.
    EXPECT_EQ(curtain->curtainRect().bottom(), 700 - CurtainTransitionView::DownAboveBottom);
    EXPECT_EQ(curtain->floorRect().bottom(), 700);
    EXPECT_EQ(windowPixels(), 0);
    clock.advanceTo(3.05 + Tick);
    // Risen, the curtain ends at -500 and the floor lies at or below the new height.
    EXPECT_EQ(curtain->curtainRect().bottom(), -500);
    EXPECT_GE(curtain->floorRect().top(), 700);
}

TEST_F(CurtainTest, ACurtainDestroyedEarlyReportsNothing)
{
    std::unique_ptr<CurtainTransitionView> curtain(showCurtain());
    clock.advanceTo(0.3);
    // Deleted mid-drop, the curtain must leave no wait on the clock, so no callback runs on a
    // freed view.
    curtain.reset();
    clock.advance(10);
    EXPECT_TRUE(down.empty());
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(clock.waiting(), 0);
}

TEST_F(CurtainTest, ItsFramesRunOnlyWhileItMovesOnScreen)
{
    CurtainTransitionView* curtain = showCurtain();
    EXPECT_TRUE(curtain->frames()->isTicking());
    clock.advanceTo(1);
    // Once the curtain is down and still, the ticker stops; the stop is awaited rather than
    // checked at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !curtain->frames()->isTicking(); }, HangGuardMs));
    clock.advanceTo(2.6);
    // At 2.6 the curtain is rising and the frames run again; hiding stops them at once.
    EXPECT_TRUE(curtain->frames()->isTicking());
    curtain->hide();
    EXPECT_FALSE(curtain->frames()->isTicking());
}

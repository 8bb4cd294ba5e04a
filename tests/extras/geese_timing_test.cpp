/*
 * Checks the timing of the Konami goose march and of the goose pop-in by driving them with a
 * TestClock instead of real time. Each test builds a KonamiShow or GoosePopIn over the fixture's
 * window state and clock, triggers it, then moves the clock with advanceTo and reads the state
 * just before and at each timer's end. clock.waiting() counts the timers still pending, so a test
 * can check that ending or skipping a show leaves none behind.
 */
#include "extras/goose_pop_in.h"
#include "extras/konami_show.h"
#include "mainwindow/window_state_fixture.h"
#include "support/hang_guard.h"
#include "support/test_clock.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTest>

#include <functional>

namespace {

class GeeseTimingTest : public WindowStateTest
{
protected:
    // Shared by the code under test and the assertions; only advanceTo moves its time, so every
    // due timer fires at a known point.
    TestClock clock;
};

} // namespace

TEST_F(GeeseTimingTest, SixGeeseSetOffOneAfterAnotherAndTheMarchEndsAt14Seconds)
{
    KonamiShow show(*state, clock);
    show.start();
    EXPECT_TRUE(state->isKonamiActive());
    const MarchingFlock flock = state->marchingFlock();
    ASSERT_EQ(flock.size(), 6);
    const float rates[] = {0.75f, 0.9f, 1.0f, 1.15f, 1.3f, 1.5f};
    QSet<QUuid> ids;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(flock[i].imageName, QStringLiteral("Goose_0%1").arg(i + 1));
        // The geese set off 1.4 s apart: goose 0 at 0 s, goose 5 at 7.0 s.
        EXPECT_NEAR(flock[i].delay, 1.4 * i, 1e-9);
        EXPECT_FLOAT_EQ(flock[i].playbackRate, rates[i]);
        ids << flock[i].id;
    }
    EXPECT_EQ(ids.size(), 6);
    EXPECT_FALSE(ids.contains(QUuid()));

    // 13.99 and 14.0 bracket the end, so a march that ended early or one step late would fail
    // here.
    clock.advanceTo(13.99);
    EXPECT_TRUE(state->isKonamiActive());
    clock.advanceTo(14.0);
    EXPECT_FALSE(state->isKonamiActive());
    EXPECT_TRUE(state->marchingFlock().isEmpty());
}

TEST_F(GeeseTimingTest, ASecondMarchReplacesTheFlockAndOutlivesTheFirstOnesTimer)
{
    KonamiShow show(*state, clock);
    show.start();
    const MarchingFlock first = state->marchingFlock();
    // Restarting at 5 s moves the end to 5 + 14 = 19 s; the first march's timer at 14 s must not
    // end the second one, which the check at 18.9 s shows.
    clock.advanceTo(5);
    show.start();
    const MarchingFlock second = state->marchingFlock();
    EXPECT_NE(second.first().id, first.first().id);

    clock.advanceTo(18.9);
    EXPECT_TRUE(state->isKonamiActive());
    EXPECT_EQ(state->marchingFlock(), second);
    clock.advanceTo(19);
    EXPECT_FALSE(state->isKonamiActive());
}

TEST_F(GeeseTimingTest, AMarchEndedEarlyTakesItsTimerAlongAndFunModeOffStartsNone)
{
    KonamiShow show(*state, clock);
    show.start();
    state->endKonamiShow(); // Escape or a click
    // Ending the show early must cancel its end timer as well as clear the flock.
    EXPECT_EQ(clock.waiting(), 0);
    EXPECT_TRUE(state->marchingFlock().isEmpty());

    state->setFunEnabled(false);
    show.start();
    EXPECT_FALSE(state->isKonamiActive());
    EXPECT_TRUE(state->marchingFlock().isEmpty());
    EXPECT_EQ(clock.waiting(), 0);
}

// The game show holds the window from its opening curtain to the lifting of its closing
// one: the code starts no march over it.
TEST_F(GeeseTimingTest, NoMarchStartsWhileTheGameShowHoldsTheWindow)
{
    KonamiShow show(*state, clock);
    // Each flag is switched on alone and off again, so each one by itself must block the start;
    // the final start shows that nothing else blocks it.
    const std::function<void(bool)> flags[] = {
        [&](bool on) { state->setIntroCurtainDropping(on); },
        [&](bool on) { state->setGameShowActive(on); },
        [&](bool on) { state->setExitCurtainActive(on); },
    };
    for (const auto& flag : flags) {
        flag(true);
        show.start();
        EXPECT_FALSE(state->isKonamiActive());
        flag(false);
    }
    show.start();
    EXPECT_TRUE(state->isKonamiActive());
}

TEST_F(GeeseTimingTest, APopInWithFunModeOffChangesNothing)
{
    int honks = 0;
    GoosePopIn popIn(*state, [&] { ++honks; }, clock);
    // Fun Mode is turned off after construction, so the pop-in must check it on each show.
    state->setFunEnabled(false);
    popIn.show();
    EXPECT_EQ(honks, 0);
    EXPECT_EQ(state->currentGooseImage(), QStringLiteral("Goose_01"));
    EXPECT_EQ(state->gooseOffset(), GoosePopIn::HiddenOffset);
    EXPECT_EQ(popIn.targetOffset(), GoosePopIn::HiddenOffset);
    EXPECT_EQ(clock.waiting(), 0);
}

TEST_F(GeeseTimingTest, PopInsOneSecondApartBringTheGooseDownAt2Point5Seconds)
{
    int honks = 0;
    GoosePopIn popIn(*state, [&] { ++honks; }, clock);
    popIn.show();
    EXPECT_EQ(honks, 1);
    EXPECT_EQ(popIn.targetOffset(), GoosePopIn::ShownOffset);
    // The spring settles the goose on its shown place.
    EXPECT_TRUE(QTest::qWaitFor([&] { return state->gooseOffset() == GoosePopIn::ShownOffset; }, HangGuardMs));

    // A second pop-in at 1.0 s restarts the hold: the goose leaves at 1.0 + 1.5 = 2.5 s, not 1.5 s
    // after the first.
    clock.advanceTo(1.0);
    popIn.show();
    EXPECT_EQ(honks, 2);
    clock.advanceTo(2.49);
    EXPECT_EQ(popIn.targetOffset(), GoosePopIn::ShownOffset);
    EXPECT_EQ(state->gooseOffset(), GoosePopIn::ShownOffset);
    clock.advanceTo(2.5);
    EXPECT_EQ(popIn.targetOffset(), GoosePopIn::HiddenOffset);
    EXPECT_TRUE(QTest::qWaitFor([&] { return state->gooseOffset() == GoosePopIn::HiddenOffset; }, HangGuardMs));
    EXPECT_EQ(clock.waiting(), 0);
}

TEST_F(GeeseTimingTest, EachPopInDrawsOneOfTheSixGeese)
{
    // An empty callback: this test counts images, not honks.
    GoosePopIn popIn(*state, {}, clock);
    QSet<QString> drawn;
    // 300 draws, and the set must equal exactly the six names: none missing, none other.
    for (int i = 0; i < 300; ++i) {
        popIn.show();
        drawn << state->currentGooseImage();
    }
    EXPECT_EQ(drawn, (QSet<QString>{"Goose_01", "Goose_02", "Goose_03", "Goose_04", "Goose_05", "Goose_06"}));
}

/*
 * Checks the spin chimes, blips and choir of WheelSounds without real audio or real time. The
 * fixture gives the manager a FakeWheelSoundOutput that writes every sound event into the shared
 * SoundLog, and gives both of them the same TestClock, so clock.advance() fires the scheduled
 * ticks in a fixed order. Each test starts sounds, advances the clock, then reads the log and the
 * clock's pending count.
 */
#include "fake_audio_outputs.h"
#include "gameshow/wheel_sounds.h"

#include <gtest/gtest.h>

namespace {

class WheelSoundsTest : public ::testing::Test
{
protected:
    TestClock clock;
    SoundLog log;
    // log and clock are declared before sounds, so they are built before it and destroyed after
    // it, since members are destroyed in reverse order; the manager and the fake are both handed
    // them.
    std::unique_ptr<WheelSounds> sounds = std::make_unique<WheelSounds>(std::make_unique<FakeWheelSoundOutput>(log, clock), clock);
};

} // namespace

TEST_F(WheelSoundsTest, ASixSecondSpinClimbsFiftySevenChimesThenEndsOnTheHighest)
{
    int completions = 0;
    sounds->startSpinTicks(6.0, [&] { ++completions; });
    EXPECT_TRUE(sounds->isSpinning());
    clock.advance(10);

    const QStringList chimes = log.chimes();
    // There are 57 climbing chimes cycling through notes 0 to 4, plus one closing chime, which
    // makes 58.
    ASSERT_EQ(chimes.size(), 58);
    for (int i = 0; i < 57; ++i)
        EXPECT_EQ(chimes[i], QStringLiteral("chime %1").arg(i % 5)) << i;
    EXPECT_EQ(chimes.last(), "chime 4");
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sounds->isSpinning());

    // Gaps grow from 0.045 s; the last chime comes at the first step at or after 6 s.
    EXPECT_NEAR(log.chimeTimes[1] - log.chimeTimes[0], 0.045, 1e-12);
    EXPECT_GT(log.chimeTimes[56] - log.chimeTimes[55], 0.35);
    EXPECT_LT(log.chimeTimes[56], 6.0);
    EXPECT_NEAR(log.chimeTimes.back(), 6.05, 0.01);
    // Once the closing chime and the completion have run, no tick is left pending on the clock.
    EXPECT_EQ(clock.waiting(), 0);
}

TEST_F(WheelSoundsTest, StoppingMidSpinEndsTheChimesWithoutCompletion)
{
    int completions = 0;
    sounds->startSpinTicks(6.0, [&] { ++completions; });
    clock.advance(2);
    const qsizetype played = log.chimes().size();
    sounds->stop();
    // A stop sends three events in a fixed order: chimes, then blip, then choir.
    EXPECT_EQ(log.events.mid(log.events.size() - 3), (QStringList{"stop chimes", "stop blip", "stop choir"}));
    EXPECT_EQ(clock.waiting(), 0);
    // Advancing well past the spin's end shows that no leftover tick fires after the stop.
    clock.advance(10);
    EXPECT_EQ(log.chimes().size(), played);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(sounds->isSpinning());
}

TEST_F(WheelSoundsTest, MutedChimesAreSkippedButTheSpinKeepsItsPaceAndCompletes)
{
    int completions = 0;
    sounds->setMuted(true);
    sounds->startSpinTicks(6.0, [&] { ++completions; });
    clock.advance(3);
    EXPECT_TRUE(log.chimes().isEmpty());
    // Skipped chimes do not move the note index, so it is still 0 after three muted seconds.
    EXPECT_EQ(sounds->currentNoteIndex(), 0);

    // Unmuted mid-spin, the ticks come back at the pace of the moment: a few more, far apart.
    sounds->setMuted(false);
    clock.advance(10);
    EXPECT_GT(log.chimes().size(), 2);
    EXPECT_LT(log.chimes().size(), 20);
    EXPECT_EQ(log.chimes().last(), "chime 4");
    EXPECT_EQ(completions, 1);

    // Muted to the end, the last chime is skipped too, the completion still comes.
    sounds->setMuted(true);
    const qsizetype before = log.chimes().size();
    // A second spin on the same manager, started after the first one has completed.
    sounds->startSpinTicks(1.0, [&] { ++completions; });
    clock.advance(2);
    EXPECT_EQ(log.chimes().size(), before);
    EXPECT_EQ(completions, 2);
}

TEST_F(WheelSoundsTest, BlipsQueueOneAfterAnotherUnlessMuted)
{
    sounds->playSurveySelect();
    sounds->playSurveySelect();
    sounds->setMuted(true);
    sounds->playSurveySelect();
    // Two unmuted calls give two separate blip events, so the second does not replace the first,
    // and the muted call adds nothing.
    EXPECT_EQ(log.events, (QStringList{"blip", "blip"}));
}

TEST_F(WheelSoundsTest, TheChoirFollowsTheMuteFlagAndAStop)
{
    sounds->playChoir();
    sounds->setMuted(true);
    sounds->applyMute();
    sounds->setMuted(false);
    sounds->applyMute();
    sounds->setMuted(true);
    sounds->playChoir();
    // The choir starts at 0.85. Muting through applyMute stops the chimes and the blip and sets
    // the choir to volume 0, and unmuting sets it back to 0.85. A choir started while muted begins
    // at 0.
    EXPECT_EQ(log.events, (QStringList{"choir 0.85", "stop chimes", "stop blip", "choir volume 0", "choir volume 0.85",
                                       "choir 0"}));

    // A new spin stops the choir before its first chime.
    log.events.clear();
    sounds->setMuted(false);
    sounds->startSpinTicks(1.0);
    EXPECT_EQ(log.events, (QStringList{"stop chimes", "stop blip", "stop choir", "chime 0"}));
}

TEST_F(WheelSoundsTest, DestroyingTheManagerEndsItsTickChain)
{
    sounds->startSpinTicks(6.0);
    // A running spin keeps exactly one tick pending, and destroying the manager removes it.
    EXPECT_EQ(clock.waiting(), 1);
    sounds.reset();
    EXPECT_EQ(clock.waiting(), 0);
}

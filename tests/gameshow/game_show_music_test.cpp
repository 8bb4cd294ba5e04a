/*
 * Tests GameShowMusic alone on a FakeMusicOutput and a test clock. It checks how a volume ramp is
 * stepped and clamped, how a fade-out steps down and then releases its source, and how new ramps,
 * mute, restarts and destruction treat steps still waiting on the clock. Each test reads the
 * levels and times logged on the MusicLog sources.
 */
#include "fake_audio_outputs.h"
#include "gameshow/game_show_music.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class GameShowMusicTest : public ::testing::Test
{
protected:
    // The levels a source was given at or after `since`.
    static std::vector<float> levelsSince(const MusicLog::Source& source, double since)
    {
        std::vector<float> levels;
        for (const MusicLog::Level& level : source.levels) {
            // The 1e-9 slack keeps a level stamped at since by summed floating steps from being
            // dropped.
            if (level.time >= since - 1e-9)
                levels.push_back(level.volume);
        }
        return levels;
    }

    TestClock clock;
    MusicLog log;
    // Held by pointer so the destruction test can reset the manager mid-test.
    std::unique_ptr<GameShowMusic> music = std::make_unique<GameShowMusic>(std::make_unique<FakeMusicOutput>(log, clock), clock);
};

} // namespace

TEST_F(GameShowMusicTest, ATargetIsRememberedAsGivenAndReachedClampedInTwentyOneSteps)
{
    struct Case
    {
        float level;
        bool muted;
        float reached;
    };
    // Above 1 clamps to 1, below 0 clamps to 0, and muted reaches 0; in each case the target is
    // remembered exactly as given.
    for (const Case& c : {Case{1.5f, false, 1.0f}, Case{-1.0f, false, 0.0f}, Case{0.8f, true, 0.0f}}) {
        SCOPED_TRACE(c.level);
        music->setMuted(false);
        // Unmuted, with a zero-length ramp to 0.5 before starting, so every case's source begins
        // at 0.5.
        music->setVolume(0.5f, 0);
        music->startMusic();
        music->setMuted(c.muted);
        const double start = clock.now();
        music->setVolume(c.level, 1);
        EXPECT_EQ(music->lastTargetVolume(), c.level);
        clock.advance(2);
        const MusicLog::Source& source = log.last();
        ASSERT_EQ(source.levels.size(), 22u); // the start, then 21 steps
        EXPECT_EQ(source.levels[1].time, start);
        // Steps fall at 0.05 s apart from the start time, so the eleventh step is halfway; for
        // 1.5, clamped to 1.0, it is (0.5 + 1.0) / 2 = 0.75.
        EXPECT_NEAR(source.levels[11].volume, (0.5f + c.reached) / 2, 1e-6);
        EXPECT_NEAR(source.levels[11].time - start, 0.5, 1e-9);
        EXPECT_EQ(source.volume(), c.reached);
        EXPECT_NEAR(source.levels.back().time - start, 1.0, 1e-9);
    }
}

TEST_F(GameShowMusicTest, AFadeOutTakesTwentyFiveStepsThenReleasesTheMusic)
{
    music->setVolume(0.2f, 0);
    music->startMusic();
    music->fadeOut(1.2);
    EXPECT_FALSE(music->isPlaying());
    clock.advance(1.2);
    const MusicLog::Source& source = log.last();
    ASSERT_EQ(source.levels.size(), 26u);
    for (int i = 0; i <= 24; ++i) {
        EXPECT_NEAR(source.levels[size_t(i) + 1].time, 0.05 * i, 1e-9) << i;
        // Step i is at 0.05 * i and at 0.2 * (24 - i) / 24, so step 12 is at 0.6 s with 0.1, and
        // step 24 reaches 0 at 1.2 s.
        EXPECT_FLOAT_EQ(source.levels[size_t(i) + 1].volume, 0.2f * float(24 - i) / 24) << i;
    }
    EXPECT_TRUE(source.released);
    EXPECT_EQ(music->lastTargetVolume(), 0.2f);
    EXPECT_EQ(clock.waiting(), 0);

    // Nothing plays now: a level is only remembered, a fade does nothing.
    music->setVolume(0.7f, 1);
    music->fadeOut(1);
    EXPECT_EQ(clock.waiting(), 0);
    EXPECT_EQ(music->lastTargetVolume(), 0.7f);
}

TEST_F(GameShowMusicTest, ANewRampCancelsTheStepsOfTheLast)
{
    music->startMusic();
    music->setVolume(1, 1);
    clock.advance(0.5);
    music->setVolume(0.2f, 0.2);
    clock.advance(2);
    // After the second ramp's first step only its own 20 steps, falling to 0.2.
    const std::vector<float> after = levelsSince(log.last(), 0.5 + 1e-6);
    EXPECT_EQ(after.size(), 20u);
    EXPECT_TRUE(std::is_sorted(after.rbegin(), after.rend()));
    EXPECT_EQ(log.last().volume(), 0.2f);
}

TEST_F(GameShowMusicTest, MutingMidRampKeepsTheMusicSilent)
{
    music->startMusic();
    music->setVolume(1, 1);
    clock.advance(0.3);
    music->setMuted(true);
    // Re-ramping to the remembered target while muted must stay at 0 and keep that target at 1.
    music->setVolume(music->lastTargetVolume(), 0.2);
    clock.advance(2);
    EXPECT_EQ(log.last().volume(), 0);
    for (const float level : levelsSince(log.last(), 0.5))
        EXPECT_EQ(level, 0);
    EXPECT_EQ(music->lastTargetVolume(), 1.0f);
}

TEST_F(GameShowMusicTest, AFadeReleasesOnlyItsOwnMusic)
{
    music->startMusic();
    music->fadeOut(1.0);
    clock.advance(0.5);
    // The restart comes mid-fade; when the fade ends at 1.0 s it releases the first source only.
    music->startMusic();
    clock.advance(1);
    ASSERT_EQ(log.sources.size(), 2u);
    EXPECT_TRUE(log.sources[0].released);
    EXPECT_FALSE(log.sources[1].released);
    EXPECT_EQ(log.sources[1].volume(), 0.5f);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(GameShowMusicTest, StartingAgainFadesTheMusicStillPlayingAndStartsAfresh)
{
    music->startMusic();
    clock.advance(3);
    music->startMusic();
    ASSERT_EQ(log.sources.size(), 2u);
    clock.advance(0.1);
    EXPECT_TRUE(log.sources[0].released);
    EXPECT_EQ(log.sources[0].volume(), 0);
    // The new source starts at the moment of the restart, while the old one fades to 0 and is
    // released within 0.1 s.
    EXPECT_EQ(log.sources[1].levels.front().time, 3.0);
}

TEST_F(GameShowMusicTest, WithoutTheThemeTheBuiltLoopPlaysAndMutedMusicStartsSilent)
{
    log.themeAvailable = false;
    music->setMuted(true);
    music->startMusic();
    ASSERT_EQ(log.sources.size(), 1u);
    EXPECT_EQ(log.last().kind, "loop");
    // The loop's sample count is kept as loopFrames.
    EXPECT_EQ(log.last().loopFrames, 325661u);
    EXPECT_EQ(log.last().volume(), 0);

    // Unmuted, the remembered level comes back.
    music->setMuted(false);
    music->setVolume(music->lastTargetVolume(), 0.2);
    clock.advance(0.2);
    EXPECT_EQ(log.last().volume(), 0.5f);
}

TEST_F(GameShowMusicTest, DestroyingTheManagerDropsItsStepsAndReleasesItsMusic)
{
    music->startMusic();
    music->setVolume(1, 1);
    music->startMusic();
    // Ramp and fade steps are left waiting on the clock, over two sources.
    music->fadeOut(1);
    EXPECT_GT(clock.waiting(), 0);
    music.reset();
    EXPECT_EQ(clock.waiting(), 0);
    for (const MusicLog::Source& source : log.sources)
        EXPECT_TRUE(source.released);
}

/*
 * Plays the bundled honk at rate 1.3 twice and expects finished each time, with isPlaying true
 * until then. A file that cannot be played must still emit finished, and stop leaves the player
 * idle.
 */
#include "support/hang_guard.h"
#include "widgets/honk.h"
#include "widgets/sound_player.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

TEST(SoundPlayer, PlaysTheHonkToItsEndAgainAndAgainAtItsRate)
{
    SoundPlayer player(honkSoundFile(), 1.3);
    EXPECT_EQ(player.playbackRate(), 1.3);
    QSignalSpy finished(&player, &SoundPlayer::finished);
    for (int time = 1; time <= 2; ++time) {
        player.play();
        EXPECT_TRUE(player.isPlaying());
        // wait returns at the first finished signal, or fails once the hang guard runs out.
        ASSERT_TRUE(finished.wait(HangGuardMs)) << "time " << time;
        EXPECT_FALSE(player.isPlaying());
    }
    EXPECT_EQ(finished.count(), 2);
}

TEST(SoundPlayer, AFileThatCannotBePlayedFinishesAndStopsSilently)
{
    // No such file exists, yet finished must still come, so anything waiting on it ends.
    SoundPlayer missing(QStringLiteral("/nonexistent/Honk.wav"), 1.0);
    QSignalSpy finished(&missing, &SoundPlayer::finished);
    missing.play();
    ASSERT_TRUE(finished.wait(HangGuardMs));
    EXPECT_FALSE(missing.isPlaying());

    SoundPlayer honk(honkSoundFile(), 1.0);
    honk.play();
    honk.stop();
    EXPECT_FALSE(honk.isPlaying());
}

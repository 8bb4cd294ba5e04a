#include "widgets/honk.h"
#include "widgets/sound_player.h"

#include <gtest/gtest.h>

#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTest>

TEST(SoundPlayer, LoadsTheHonkAndKeepsItsRate)
{
    SoundPlayer player(honkSoundFile(), 1.3);
    QMediaPlayer* media = player.mediaPlayer();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return media->mediaStatus() != QMediaPlayer::LoadingMedia && media->mediaStatus() != QMediaPlayer::NoMedia; },
        10000));
    EXPECT_EQ(media->error(), QMediaPlayer::NoError) << media->errorString().toStdString();
    EXPECT_EQ(media->mediaStatus(), QMediaPlayer::LoadedMedia);
    EXPECT_NEAR(media->duration(), 420, 30);
    EXPECT_EQ(player.playbackRate(), 1.3);
}

TEST(SoundPlayer, AHonkPlaysToItsEndAndItsPlayerGoes)
{
    QObject owner;
    ASSERT_TRUE(playHonk(&owner, 1.5));
    auto* player = owner.findChild<SoundPlayer*>();
    ASSERT_TRUE(player);
    QSignalSpy finished(player, &SoundPlayer::finished);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.findChild<SoundPlayer*>() == nullptr; }, 10000));
}

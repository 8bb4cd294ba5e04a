/*
 * Checks the PCM devices that feed playback, and that the real audio managers run without error on
 * a machine with no audio output.
 */
#include "gameshow/pcm_playback.h"
#include "gameshow/show_audio_outputs.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

TEST(PcmPlayback, ALoopingDeviceReadsRoundAndRoundInWholeSamples)
{
    LoopingPcmDevice loop(QByteArray("abcdef"));
    char buffer[16] = {};
    // Asked for 11 bytes it gives 10, stopping short of a split sample, and wraps to the start
    // after the six bytes.
    EXPECT_EQ(loop.read(buffer, 11), 10);
    EXPECT_EQ(QByteArray(buffer, 10), "abcdefabcd");
    // Reading resumes where the last read stopped.
    EXPECT_EQ(loop.read(buffer, 4), 4);
    EXPECT_EQ(QByteArray(buffer, 4), "efab");
    EXPECT_GT(loop.bytesAvailable(), 0);
}

TEST(PcmPlayback, AQueuedDevicePlaysPiecesInTurnAndWakesItsReader)
{
    QueuedPcmDevice queue;
    QSignalSpy woken(&queue, &QIODevice::readyRead);
    queue.append("ab");
    queue.append("cdef");
    // Each append emits readyRead once.
    EXPECT_EQ(woken.count(), 2);
    EXPECT_EQ(queue.bytesAvailable(), 6);
    EXPECT_EQ(queue.read(4), "abcd");
    EXPECT_EQ(queue.read(8), "ef");
    EXPECT_EQ(queue.read(8), ""); // a dry queue lets the sink idle
    queue.append("gh");
    // Clearing drops data that was queued but not read.
    queue.clear();
    EXPECT_EQ(queue.bytesAvailable(), 0);
}

// CI has no audio device: every call of the application's managers must be silent and
// harmless there.
TEST(ShowAudioOutputs, WithoutAnAudioDeviceEveryCallIsSilentAndHarmless)
{
    if (hasAudioOutput())
        GTEST_SKIP() << "this machine has an audio output";
    std::unique_ptr<GameShowMusic> music = makeGameShowMusic();
    std::unique_ptr<WheelSounds> sounds = makeWheelSounds();
    music->startMusic();
    EXPECT_TRUE(music->isPlaying()); // silently
    music->setVolume(0.2f, 0.05);
    sounds->playSurveySelect();
    sounds->startSpinTicks(0.1);
    sounds->playChoir();
    sounds->setMuted(true);
    sounds->applyMute();
    // The waits let timed steps run before the next calls.
    QTest::qWait(150);
    music->fadeOut(0.05);
    sounds->stop();
    QTest::qWait(100);
    EXPECT_FALSE(music->isPlaying());
    music.reset();
    sounds.reset();
}

/*
 * Tests TimedSteps, which runs callbacks after delays on a clock; a TestClock is advanced by hand.
 * Steps run in time order at their own times, also when one step schedules another. cancel and
 * destroying the owner drop only the steps still waiting, and with the system clock a step runs
 * from the event loop. A second test checks the 44-byte header and the clipped 16-bit samples that
 * wavFromSamples writes.
 */
#include "support/hang_guard.h"
#include "support/test_clock.h"
#include "widgets/timed_steps.h"
#include "widgets/wav_writer.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <memory>
#include <vector>

TEST(TimedSteps, StepsRunInTimeOrderAtTheirOwnTimesAndStepsMayScheduleMore)
{
    TestClock clock;
    TimedSteps timeline(clock);
    std::vector<std::pair<QString, double>> ran;
    // Steps are added out of time order: 0.55, then 0.2, which schedules another 0.1 later, then
    // 3.1.
    timeline.after(0.55, [&] { ran.push_back({"down", clock.now()}); });
    timeline.after(0.2, [&] {
        ran.push_back({"first", clock.now()});
        timeline.after(0.1, [&] { ran.push_back({"chained", clock.now()}); });
    });
    timeline.after(3.1, [&] { ran.push_back({"complete", clock.now()}); });
    EXPECT_EQ(timeline.pending(), 3);

    // Advancing by 1.0 runs 0.2, then the chained step at 0.2 + 0.1 = 0.3, then 0.55; each sees
    // the clock at its own time, not at 1.0.
    clock.advance(1.0);
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[0], std::make_pair(QString("first"), 0.2));
    EXPECT_EQ(ran[1].first, "chained");
    EXPECT_NEAR(ran[1].second, 0.3, 1e-12);
    EXPECT_EQ(ran[2], std::make_pair(QString("down"), 0.55));
    EXPECT_EQ(timeline.pending(), 1);
    EXPECT_DOUBLE_EQ(clock.now(), 1.0);
    // Moving to 6.0 runs the step at 3.1, the one left.
    clock.advance(5);
    EXPECT_EQ(ran.size(), 4u);
}

TEST(TimedSteps, CancellingOrDestroyingTheOwnerDropsWaitingStepsOnly)
{
    TestClock clock;
    int fired = 0;
    auto owned = std::make_unique<TimedSteps>(clock);
    owned->after(1, [&] { ++fired; });
    TimedSteps kept(clock);
    kept.after(1, [&] { fired += 10; });
    kept.cancel();
    // A step added after cancel still runs, so only 100 reaches fired; the 1 and the 10 are
    // dropped.
    kept.after(2, [&] { fired += 100; });
    owned.reset();
    clock.advance(3);
    EXPECT_EQ(fired, 100);
    // No registration is left behind on the clock.
    EXPECT_EQ(clock.waiting(), 0);
}

TEST(TimedSteps, TheSystemClockRunsAStepOnTheEventLoopAndNotAfterItsOwnerIsGone)
{
    int fired = 0;
    {
        // gone is destroyed before the event loop turns, so its zero-delay step must never add its
        // 10.
        TimedSteps gone;
        gone.after(0, [&] { fired += 10; });
    }
    TimedSteps timeline;
    timeline.after(0.01, [&] { ++fired; });
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired != 0; }, HangGuardMs));
    // Waits a little longer to see that the step does not run twice.
    QTest::qWait(20);
    EXPECT_EQ(fired, 1);
}

TEST(WavWriter, WritesA16BitPcmFileWithClippedSamples)
{
    const std::vector<float> samples{0.0f, 0.5f, -1.0f, 2.0f, -3.0f, std::nanf("")};
    const QByteArray wav = wavFromSamples(samples, 44100);
    // Six samples at two bytes each add 12 bytes to the 44-byte header.
    ASSERT_EQ(wav.size(), 44 + 12);
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 4), quint32(wav.size() - 8));
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 22), 1);     // channels
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 24), 44100u); // rate
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 34), 16);    // bits
    EXPECT_EQ(wav.mid(36, 4), "data");
    const auto sample = [&](int i) { return qFromLittleEndian<qint16>(wav.constData() + 44 + 2 * i); };
    EXPECT_EQ(sample(0), 0);
    // 0.5 × 32767 = 16383.5 becomes 16384, so samples are rounded to the nearest value.
    EXPECT_EQ(sample(1), 16384);
    // -1.0 gives -32767, not -32768, so the scale is the same both ways.
    EXPECT_EQ(sample(2), -32767);
    EXPECT_EQ(sample(3), 32767);
    EXPECT_EQ(sample(4), -32767);
    // A NaN sample is written as silence.
    EXPECT_EQ(sample(5), 0);
}

/*
 * Checks the goose portraits and the honk sound. Each portrait is rendered into a 320 × 480 box.
 * It must have clear corners and a clear top row, stand on the bottom edge, and differ from the
 * others. Scaling keeps the portrait's proportions, and unknown names or an empty size give a null
 * image. The honk's samples are checked for length, peak, quiet ends and a pitch that falls, found
 * by autocorrelation. Its WAV file must be written once, with a 16-bit header and size.
 */
#include "widgets/goose_image.h"
#include "widgets/honk.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

bool isClear(const QImage& image, int x, int y)
{
    // Clear means fully transparent: alpha exactly zero.
    return qAlpha(image.pixel(x, y)) == 0;
}

// The period in samples at which the stretch of the sound repeats best.
int periodOf(const std::vector<float>& samples, double fromSeconds, double toSeconds)
{
    // The window in seconds becomes sample indices into the stretch that is compared.
    const int from = int(fromSeconds * HonkSampleRate), to = int(toSeconds * HonkSampleRate);
    int best = 0;
    double bestScore = -1;
    // Lags run from rate/700 to rate/150 samples, the periods of pitches between 700 Hz and 150
    // Hz; at a rate of 48000 that is lags 68 to 320.
    for (int lag = HonkSampleRate / 700; lag <= HonkSampleRate / 150; ++lag) {
        double score = 0;
        // The sum of each sample times the one a lag later is largest when the stretch lines up
        // with itself shifted by one period.
        for (int i = from; i < to; ++i)
            score += samples[i] * samples[i + lag];
        // A strict comparison keeps the shortest lag among equal scores.
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return best;
}

} // namespace

TEST(GooseImage, SixDistinctPortraitsOnClearGroundStandingOnTheBottomEdge)
{
    QList<QImage> geese;
    for (int number = 1; number <= GooseImageCount; ++number) {
        const QString name = gooseImageName(number);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(name, QStringLiteral("Goose_0%1").arg(number));
        const QImage goose = gooseImage(name, QSize(320, 480));
        ASSERT_EQ(goose.size(), QSize(320, 480));
        for (const QPoint corner : {QPoint(0, 0), QPoint(319, 0), QPoint(0, 479), QPoint(319, 479)})
            EXPECT_TRUE(isClear(goose, corner.x(), corner.y()));
        // The feet count as on the edge where any bottom-row pixel is more than half opaque. The
        // head is inside only if the whole top row is clear.
        bool feetOnTheEdge = false, headInside = true;
        for (int x = 0; x < goose.width(); ++x) {
            feetOnTheEdge = feetOnTheEdge || qAlpha(goose.pixel(x, 479)) > 128;
            headInside = headInside && isClear(goose, x, 0);
        }
        EXPECT_TRUE(feetOnTheEdge);
        EXPECT_TRUE(headInside);
        // Each portrait must differ from every earlier one, so six distinct drawings are required.
        for (const QImage& other : std::as_const(geese))
            EXPECT_NE(goose, other);
        geese << goose;
    }
}

TEST(GooseImage, FitsAnyBoxAndKnowsOnlyItsOwnDrawings)
{
    // The 2:3 portrait in an 80 × 80 box is bounded by the height: 80 × 320 / 480 = 53.3, so 53
    // wide.
    EXPECT_EQ(gooseImage(QStringLiteral("Goose_01"), QSize(80, 80)).size(), QSize(53, 80));
    // In a 1000 × 120 box the height again bounds it: 120 × 2 / 3 = 80 wide.
    EXPECT_EQ(gooseImage(QStringLiteral("Goose_06"), QSize(1000, 120)).size(), QSize(80, 120));
    for (const QString& name : {QStringLiteral("Goose_07"), QStringLiteral("Goose_1"), QStringLiteral(""),
                                QStringLiteral("../icons/AppIcon"), QStringLiteral("/tmp/Goose_01")})
        EXPECT_TRUE(gooseImage(name, QSize(320, 480)).isNull()) << name.toStdString();
    EXPECT_TRUE(gooseImage(QStringLiteral("Goose_01"), QSize()).isNull());
}

TEST(Honk, AShortToneBelowFullScaleWhosePitchFalls)
{
    const std::vector<float> samples = honkSamples();
    const double seconds = double(samples.size()) / HonkSampleRate;
    EXPECT_GT(seconds, 0.3);
    EXPECT_LT(seconds, 0.5);
    float peak = 0;
    for (const float sample : samples) {
        ASSERT_TRUE(std::isfinite(sample));
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_GT(peak, 0.5f);
    EXPECT_LT(peak, 0.95f);
    // It starts and ends quietly, without a click.
    EXPECT_LT(std::abs(samples.front()), 0.01f);
    EXPECT_LT(std::abs(samples.back()), 0.01f);

    // The pitch in Hz is the sample rate divided by the period in samples. It is measured at
    // 40–120 ms and again at 280–360 ms.
    const double early = double(HonkSampleRate) / periodOf(samples, 0.04, 0.12);
    const double late = double(HonkSampleRate) / periodOf(samples, 0.28, 0.36);
    EXPECT_GT(early, 350);
    // The late pitch must be below 85% of the early one.
    EXPECT_LT(late, early * 0.85) << early << " Hz falls to " << late << " Hz";
}

TEST(Honk, IsWrittenOnceAsA16BitWav)
{
    const QString path = honkSoundFile();
    ASSERT_FALSE(path.isEmpty());
    // A second call returns the same path, so the file is written once.
    EXPECT_EQ(honkSoundFile(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    // 44 bytes is the size of the canonical PCM WAV header.
    ASSERT_GE(wav.size(), 44);
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    // Byte 24 of that header holds the sample rate as a little-endian 32-bit number.
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 24), quint32(HonkSampleRate));
    // After the header come two bytes for each sample, one 16-bit channel.
    EXPECT_EQ(wav.size(), 44 + qsizetype(honkSamples().size()) * 2);
}

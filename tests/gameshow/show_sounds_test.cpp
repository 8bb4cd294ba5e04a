#include "gameshow/angelic_choir.h"
#include "gameshow/fallback_loop.h"
#include "gameshow/theme_tune.h"
#include "gameshow/wheel_sound_samples.h"
#include "sound_analysis.h"
#include "widgets/wav_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSaveFile>

#include <cstdio>
#include <set>

namespace {

constexpr double LoopBeatFrames = 44100 * 60.0 / 130.0;

// Frames [from, to) of the built loop, given in beats.
std::span<const float> loopBeats(const std::vector<float>& loop, double from, double to)
{
    const auto first = size_t(from * LoopBeatFrames);
    return std::span<const float>(loop).subspan(first, size_t(to * LoopBeatFrames) - first);
}

} // namespace

TEST(ShowSounds, ChimesAreShortBellsAtTheirPitches)
{
    for (size_t i = 0; i < CasinoFrequencies.size(); ++i) {
        SCOPED_TRACE(CasinoFrequencies[i]);
        const std::vector<float> chime = chimeSamples(CasinoFrequencies[i]);
        ASSERT_EQ(chime.size(), 1984u);
        EXPECT_FLOAT_EQ(chime[0], 0.06f); // only the thump sounds at the very start
        // Its own pitch is the strongest of the five.
        for (size_t j = 0; j < CasinoFrequencies.size(); ++j) {
            if (j != i) {
                EXPECT_GT(toneLevel(chime, CasinoFrequencies[i]), 2 * toneLevel(chime, CasinoFrequencies[j]));
            }
        }
        // A tick, not a ring: it has died down to a tenth by its end.
        EXPECT_LT(peakLevel(std::span(chime).last(100)), 0.1f * peakLevel(chime));
    }
}

TEST(ShowSounds, TheBlipJumpsAFifthAfterSeventyMilliseconds)
{
    const std::vector<float> blip = surveySelectSamples();
    ASSERT_EQ(blip.size(), 6615u);
    EXPECT_EQ(blip[0], 0.0f);
    const std::span<const float> low = std::span(blip).first(3087);
    const std::span<const float> high = std::span(blip).subspan(3087);
    // Each part is its tone with a quieter partial a fifth above.
    EXPECT_GT(toneLevel(low, 880), 2 * toneLevel(low, 1320));
    EXPECT_GT(toneLevel(high, 1320), 2 * toneLevel(high, 1980));
    EXPECT_GT(toneLevel(high, 1320), 20 * toneLevel(high, 880));
    EXPECT_NEAR(blip[6612], -0.0045637, 1e-6);
    EXPECT_NEAR(blip[6613], -0.0031696, 1e-6);
    EXPECT_NEAR(blip[6614], -0.0016234, 1e-6);
}

TEST(ShowSounds, TheBuiltLoopPlucksItsBassByEighthsUnderChordStabs)
{
    const std::vector<float> loop = fallbackLoopSamples();
    ASSERT_EQ(loop.size(), 325661u);
    EXPECT_EQ(loop[0], -0.22f); // the sawtooth at its lowest, tick and chord at a zero crossing
    EXPECT_LE(peakLevel(loop), 0.62f);

    // The bass note of every eighth is the strongest of the line's pitches.
    const std::array<double, 6> bassNotes{65.41, 77.78, 87.31, 98.0, 116.54, 123.47};
    for (int eighth = 0; eighth < 32; ++eighth) {
        const std::span<const float> part = loopBeats(loop, eighth / 2.0, (eighth + 1) / 2.0);
        const auto loudest = std::max_element(bassNotes.begin(), bassNotes.end(), [&](double a, double b) {
            return toneLevel(part, a) < toneLevel(part, b);
        });
        EXPECT_EQ(*loudest, fallbackLoopBassFrequency(eighth)) << eighth;
    }

    // A stab sounds at 11.5 beats, none at 15.5 (both over the same bass note).
    EXPECT_GT(toneLevel(loopBeats(loop, 11.5, 12), 311.13), 20 * toneLevel(loopBeats(loop, 15.5, 16), 311.13));
    struct Stab
    {
        double beat;
        double level;
    };
    for (const Stab& s : {Stab{0, 1}, Stab{3.5, 1}, Stab{3.9, std::exp(-3.6)}, Stab{4.3, 0}, Stab{5, 0},
                          Stab{12.29, std::exp(-9 * 0.79)}, Stab{12.3, 0}, Stab{15.9, 0}})
        EXPECT_NEAR(fallbackLoopStabEnvelope(s.beat), s.level, 1e-12) << s.beat;
}

TEST(ShowSounds, TheThemeIsALoudCMinorLoopWithASilentSeam)
{
    const std::vector<float> theme = gameShowThemeSamples();
    ASSERT_EQ(theme.size(), 2 * 651323u);
    const std::vector<float> left = channel(theme, 2, 0);
    const std::vector<float> right = channel(theme, 2, 1);
    for (const std::vector<float>* side : {&left, &right}) {
        EXPECT_NEAR(peakLevel(*side), 0.8, 0.05);
        EXPECT_GT(rmsLevel(*side), 0.08);
        EXPECT_LT(rmsLevel(*side), 0.3);
        // The loop starts and ends in silence and joins without a step.
        EXPECT_EQ(side->front(), 0.0f);
        EXPECT_LT(std::abs(side->back()), 1e-4f);
        EXPECT_LT(peakLevel(std::span(*side).first(20)), 0.01f);
        EXPECT_LT(peakLevel(std::span(*side).last(20)), 0.01f);
        EXPECT_TRUE(std::all_of(side->begin(), side->end(), [](float s) { return std::isfinite(s); }));
    }

    // C minor: its tonic triad outsounds every note outside its scale (the B of the G
    // chord included).
    std::vector<float> mono(left.size());
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (left[i] + right[i]);
    const std::array<double, 12> profile = pitchClassProfile(mono);
    for (const int tonic : {0, 3, 7}) {
        for (const int outside : {1, 4, 6, 9})
            EXPECT_GT(profile[size_t(tonic)], profile[size_t(outside)]) << tonic << " vs " << outside;
    }
}

TEST(ShowSounds, TheChoirSwellsOnACMajorChordAndEndsInSilence)
{
    const std::vector<float> choir = angelicChoirSamples();
    const size_t frames = choir.size() / 2;
    EXPECT_NEAR(double(frames) / ShowSampleRate, 6.36, 0.01);
    const std::vector<float> left = channel(choir, 2, 0);
    EXPECT_NEAR(peakLevel(choir), 0.7, 1e-6);
    EXPECT_EQ(choir.front(), 0.0f);
    EXPECT_EQ(choir.back(), 0.0f);

    // It swells in and fades out.
    auto rmsAt = [&](double from, double to) {
        return rmsLevel(std::span(left).subspan(size_t(from * ShowSampleRate), size_t((to - from) * ShowSampleRate)));
    };
    EXPECT_LT(4 * rmsAt(0, 0.3), rmsAt(2.0, 2.5));
    EXPECT_LT(4 * rmsAt(5.8, 6.3), rmsAt(2.0, 2.5));

    const std::vector<int> strongest = strongestPitchClasses(pitchClassProfile(left));
    EXPECT_EQ(std::set<int>(strongest.begin(), strongest.begin() + 3), (std::set<int>{0, 4, 7}));
}

// With BRINDLEMOOR_SOUNDS_DIR set, writes every sound of the show as a WAV file there,
// to be listened to.
TEST(ShowSounds, WritesTheSoundsForListening)
{
    const QString folder = qEnvironmentVariable("BRINDLEMOOR_SOUNDS_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "set BRINDLEMOOR_SOUNDS_DIR to a folder to write the sounds there";
    ASSERT_TRUE(QDir().mkpath(folder));
    auto write = [&](const QString& name, const std::vector<float>& samples, int channels) {
        QSaveFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(wavFromSamples(samples, ShowSampleRate, channels));
        ASSERT_TRUE(file.commit());
        std::printf("%s: %.3f s, %d channel(s), peak %.3f, rms %.3f\n", qPrintable(name),
                    double(samples.size()) / channels / ShowSampleRate, channels, double(peakLevel(samples)),
                    rmsLevel(samples));
    };
    write("GameShowTheme.wav", gameShowThemeSamples(), 2);
    write("FallbackLoop.wav", fallbackLoopSamples(), 1);
    write("AngelicChoir.wav", angelicChoirSamples(), 2);
    write("SurveySelect.wav", surveySelectSamples(), 1);
    const QStringList names{"C6", "E6", "G6", "C7", "E7"};
    for (size_t i = 0; i < CasinoFrequencies.size(); ++i)
        write(QStringLiteral("Chime-%1.wav").arg(names[qsizetype(i)]), chimeSamples(CasinoFrequencies[i]), 1);
}

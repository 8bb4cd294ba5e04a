/*
 * Synthesizes the wheel's short mono sound effects as float sample buffers at `ShowSampleRate`.
 * Each sample is a sum of sines shaped by an exponential decay envelope.
 */
#include "gameshow/wheel_sound_samples.h"

#include "gameshow/synth_tools.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int ChimeFrames = 1984;
constexpr int SurveySelectFrames = 6615;
constexpr double SurveySelectJump = 0.07;

} // namespace

std::vector<float> chimeSamples(double frequency)
{
    constexpr double twoPi = 2 * std::numbers::pi;
    std::vector<float> samples(ChimeFrames);
    for (int n = 0; n < ChimeFrames; ++n) {
        const double t = n / double(ShowSampleRate);
        // The peak stays bounded: the tone's terms sum to at most 1 + 0.35 + 0.15 + 0.2 = 1.7, and
        // 0.3 × 1.7 = 0.51. The `exp(-1200 t)` thump falls below 1 % within about 4 ms.
        const double tone = std::sin(twoPi * frequency * t) + 0.35 * std::sin(twoPi * 2 * frequency * t)
                            + 0.15 * std::sin(twoPi * 3.01 * frequency * t) + 0.2 * std::exp(-1200 * t);
        // The envelope `exp(-65 t)` ends near exp(-2.9) ≈ 0.055 at the last frame (about 45 ms).
        samples[size_t(n)] = float(0.3 * std::exp(-65 * t) * tone);
    }
    return samples;
}

std::vector<float> surveySelectSamples()
{
    constexpr double twoPi = 2 * std::numbers::pi;
    std::vector<float> samples(SurveySelectFrames);
    for (int n = 0; n < SurveySelectFrames; ++n) {
        const double t = n / double(ShowSampleRate);
        // The phase follows t, not the jump, as a plain switch of pitch.
        const double f = t < SurveySelectJump ? 880 : 1320;
        const double tone = std::sin(twoPi * f * t) + 0.3 * std::sin(twoPi * 1.5 * f * t);
        // The peak is 0.4 × (1 + 0.3) = 0.52. The envelope ends near exp(-4.2) ≈ 0.015 at 0.15 s.
        samples[size_t(n)] = float(0.4 * std::exp(-28 * t) * tone);
    }
    return samples;
}

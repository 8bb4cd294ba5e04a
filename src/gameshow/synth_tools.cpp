/*
 * Building blocks for sounds synthesised at `ShowSampleRate`: a harmonic wavetable read with
 * interpolation, a sine built from it, a per-frame decay factor, a smooth note envelope, seeded
 * xorshift noise and peak normalisation. The sine's table is built once, on the first call to
 * `tableSine`.
 */
#include "gameshow/synth_tools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int WavetableSize = 4096;

} // namespace

double fractionalPart(double x)
{
    return x - std::trunc(x);
}

Wavetable::Wavetable(std::span<const double> harmonics)
    : m_table(WavetableSize + 1)
{
    for (int i = 0; i < WavetableSize; ++i) {
        const double phase = 2 * std::numbers::pi * i / WavetableSize;
        double value = 0;
        for (size_t k = 0; k < harmonics.size(); ++k)
            value += harmonics[k] * std::sin(double(k + 1) * phase);
        m_table[size_t(i)] = value;
    }
    // A guard entry copying the first sample, so that interpolating at the last index can read
    // `index + 1` without wrapping.
    m_table[WavetableSize] = m_table[0];
}

double Wavetable::at(double phase) const
{
    // `floor` wraps negative phases as well: −0.25 becomes 0.75, which is position 3072.
    const double position = (phase - std::floor(phase)) * WavetableSize;
    // Guards against rounding that would carry the position up to `WavetableSize`.
    const auto index = std::min(size_t(position), size_t(WavetableSize - 1));
    const double weight = position - double(index);
    return m_table[index] + weight * (m_table[index + 1] - m_table[index]);
}

double decayPerFrame(double rate)
{
    // For example, a rate of 40 gives exp(−40 / 44100) ≈ 0.99909 per frame.
    return std::exp(-rate / ShowSampleRate);
}

double tableSine(double phase)
{
    static const std::array<double, 1> fundamental{1};
    static const Wavetable sine(fundamental);
    return sine.at(phase);
}

double softNoteEnvelope(double t, double attack, double hold, double release)
{
    // 3x² - 2x³: level and slope both continuous at the ends of a rise or fall.
    auto smooth = [](double x) { return x * x * (3 - 2 * x); };
    // A hold shorter than the attack is raised to it, so the rise always completes before the fall
    // begins.
    hold = std::max(hold, attack);
    if (t < 0 || t >= hold + release)
        return 0;
    if (t < attack)
        return smooth(t / attack);
    if (t < hold)
        return 1;
    return smooth(1 - (t - hold) / release);
}

double NoiseSource::next()
{
    // xorshift32: fast, and plenty for a hiss.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // The state spans 0 to 2³² − 1; dividing by 2³¹ gives [0, 2), and the shift gives [−1, 1).
    return double(m_state) / 2147483648.0 - 1.0;
}

void normalizePeak(std::vector<float>& samples, float peak)
{
    float loudest = 0;
    for (const float s : samples)
        loudest = std::max(loudest, std::abs(s));
    // An empty or all-silent buffer is left as it is, which avoids dividing by zero.
    if (loudest <= 0)
        return;
    const float scale = peak / loudest;
    for (float& s : samples)
        s *= scale;
}

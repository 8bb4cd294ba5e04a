#pragma once

#include "gameshow/synth_tools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

// Numbers to judge a sound by without hearing it.

// The amplitude of a sine at `frequency` in the samples (Goertzel under a Hann window).
inline double toneLevel(std::span<const float> samples, double frequency)
{
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / ShowSampleRate);
    const size_t n = samples.size();
    double s1 = 0;
    double s2 = 0;
    double windowSum = 0;
    for (size_t i = 0; i < n; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(n - 1));
        windowSum += w;
        const double s0 = w * samples[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / windowSum;
}

// One channel of interleaved samples.
inline std::vector<float> channel(const std::vector<float>& interleaved, int channels, int which)
{
    std::vector<float> out;
    for (size_t i = size_t(which); i < interleaved.size(); i += size_t(channels))
        out.push_back(interleaved[i]);
    return out;
}

inline float peakLevel(std::span<const float> samples)
{
    float peak = 0;
    for (const float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

inline double rmsLevel(std::span<const float> samples)
{
    double sum = 0;
    for (const float s : samples)
        sum += double(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

// How strongly each pitch class (0 = C, 1 = C#, ..., 11 = B) sounds from C3 to B6,
// summed over every other window of 8,192 frames.
inline std::array<double, 12> pitchClassProfile(std::span<const float> mono)
{
    constexpr size_t window = 8192;
    std::array<double, 12> profile{};
    for (size_t start = 0; start + window <= mono.size(); start += 2 * window) {
        const std::span<const float> part = mono.subspan(start, window);
        for (int note = 48; note < 96; ++note) {
            const double level = toneLevel(part, 440 * std::pow(2.0, (note - 69) / 12.0));
            profile[size_t(note % 12)] += level * level;
        }
    }
    return profile;
}

// Pitch classes from the strongest down.
inline std::vector<int> strongestPitchClasses(const std::array<double, 12>& profile)
{
    std::vector<int> order(12);
    for (int i = 0; i < 12; ++i)
        order[size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return profile[size_t(a)] > profile[size_t(b)]; });
    return order;
}

/*
 * Synthesises a mono loop of 16 beats at 130 beats per minute, one sample per frame, by summing
 * three voices at each sample time. A fast-decaying sine ticks on every sixteenth. A decaying
 * sawtooth bass steps through an eight-entry line on each eighth. A four-tone sine chord is struck
 * at four fixed beat offsets.
 */
#include "gameshow/fallback_loop.h"

#include "gameshow/synth_tools.h"

#include <array>
#include <cmath>

namespace {

constexpr double LoopBeatsPerMinute = 130;
constexpr double LoopBeats = 16;
constexpr std::array<double, 8> LoopBassLine{65.41, 65.41, 77.78, 87.31, 98.0, 98.0, 116.54, 123.47};
constexpr std::array<double, 4> LoopStabStarts{0, 3.5, 8, 11.5};
constexpr double LoopStabLength = 0.8;
constexpr std::array<double, 4> LoopChord{261.63, 311.13, 392.0, 523.25};

} // namespace

double fallbackLoopBassFrequency(int eighth)
{
    // Wraps every eight eighths: eighth 9 reads the second entry.
    return LoopBassLine[size_t(eighth % int(LoopBassLine.size()))];
}

double fallbackLoopStabEnvelope(double loopBeat)
{
    double envelope = 0;
    for (const double start : LoopStabStarts) {
        // Against the stab's end, not its length, so that 4.3 beats falls after [3.5, 4.3).
        if (loopBeat >= start && loopBeat < start + LoopStabLength)
            envelope += std::exp(-9 * (loopBeat - start));
    }
    return envelope;
}

std::vector<float> fallbackLoopSamples()
{
    const double beatSeconds = 60 / LoopBeatsPerMinute;
    const auto frames = size_t(LoopBeats * beatSeconds * ShowSampleRate);
    std::vector<float> samples(frames);
    for (size_t n = 0; n < frames; ++n) {
        const double t = double(n) / ShowSampleRate;
        const double beat = t / beatSeconds;
        const double sixteenth = 4 * beat;
        const double eighth = 2 * beat;

        // Even sixteenths tick at 1800 and odd ones at 1200, each decaying fast from its start.
        const double tickPitch = (long long)sixteenth % 2 == 0 ? 1800 : 1200;
        const double tick = 0.12 * std::exp(-45 * fractionalPart(sixteenth)) * tableSine(tickPitch * t);

        // A rising sawtooth whose phase runs on with the time, not restarted per note.
        const double bassPitch = fallbackLoopBassFrequency(int(eighth));
        const double bass = 0.22 * std::exp(-14 * fractionalPart(eighth)) * (2 * fractionalPart(bassPitch * t) - 1);

        double chordTone = 0;
        const double stab = fallbackLoopStabEnvelope(std::fmod(beat, LoopBeats));
        if (stab > 0) {
            for (const double f : LoopChord)
                chordTone += tableSine(f * t);
        }
        // The stab starts lie at least 3.5 beats apart, so stabs never overlap and the envelope
        // stays at or below 1; the voices together peak under 0.12 + 0.22 + 0.28 = 0.62.
        const double chord = 0.07 * stab * chordTone;

        samples[n] = float(tick + bass + chord);
    }
    return samples;
}

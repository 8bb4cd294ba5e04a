#include "gameshow/angelic_choir.h"

#include "gameshow/synth_tools.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double ChoirTwoPi = 2 * std::numbers::pi;
constexpr double ChoirSwell = 1.8;   // seconds to full voice
constexpr double ChoirHold = 3.4;    // seconds from the start until the fade begins
constexpr double ChoirRelease = 1.4; // seconds of the fade
constexpr double ChoirEntryStagger = 0.06;
constexpr double ChoirEchoSeconds = 1.2;
constexpr double ChoirEchoMix = 0.3;
constexpr double ChoirBrightestHarmonic = 5500; // Hz
constexpr float ChoirPeak = 0.7f;
constexpr int ChoirControlFrames = 64; // how often vibrato and shimmer are updated

// The resonances of the vocal tract singing "ah", lowest first, for one voice type.
struct VowelFormants
{
    std::array<double, 4> frequency;
    std::array<double, 4> bandwidth;
};

constexpr VowelFormants BassAh{{600, 1040, 2250, 2450}, {60, 70, 110, 120}};
constexpr VowelFormants TenorAh{{650, 1080, 2650, 2900}, {80, 90, 120, 130}};
constexpr VowelFormants AltoAh{{800, 1150, 2800, 3500}, {80, 90, 120, 130}};
constexpr VowelFormants SopranoAh{{800, 1150, 2900, 3900}, {80, 90, 120, 130}};

struct ChoirPart
{
    int midiNote;
    const VowelFormants* vowel;
};

// C3 G3 C4 E4 G4 C5 E5.
constexpr std::array<ChoirPart, 7> ChoirParts{{
    {48, &BassAh},
    {55, &TenorAh},
    {60, &TenorAh},
    {64, &AltoAh},
    {67, &AltoAh},
    {72, &SopranoAh},
    {76, &SopranoAh},
}};

struct ChoirSinger
{
    double cents;         // detuning against the part's pitch
    double vibratoRate;   // Hz
    double vibratoPhase;  // radians
    double panOffset;
};

constexpr std::array<ChoirSinger, 3> ChoirSingers{{
    {-7, 5.2, 0.0, -0.15},
    {0, 5.6, 2.1, 0.0},
    {6, 5.9, 4.2, 0.15},
}};

// The level of the harmonic at `frequency` of a voice whose glottal pulses fall off by
// 1/k, passed through the vowel's resonances in cascade (each 1 at 0 Hz, peaking at its
// formant).
double sungHarmonicLevel(int k, double frequency, const VowelFormants& vowel)
{
    double level = 1.0 / k;
    for (size_t i = 0; i < vowel.frequency.size(); ++i) {
        const double f0 = vowel.frequency[i];
        const double b = vowel.bandwidth[i];
        level *= f0 * f0 / std::hypot(f0 * f0 - frequency * frequency, b * frequency);
    }
    return level;
}

Wavetable sungTone(double frequency, const VowelFormants& vowel)
{
    std::vector<double> harmonics;
    for (int k = 1; k * frequency < ChoirBrightestHarmonic; ++k)
        harmonics.push_back(sungHarmonicLevel(k, k * frequency, vowel));
    return Wavetable(harmonics);
}

double swell(double t)
{
    return softNoteEnvelope(t, ChoirSwell, ChoirHold, ChoirRelease);
}

// A small hall: parallel feedback combs into two all-passes, on the mono sum.
std::vector<float> hallEcho(const std::vector<float>& dry)
{
    constexpr std::array<size_t, 6> combDelays{1557, 1617, 1491, 1422, 1277, 1356};
    constexpr std::array<size_t, 2> allpassDelays{556, 225};
    constexpr double feedback = 0.8;
    constexpr double damping = 0.25;

    std::vector<float> wet(dry.size());
    for (const size_t delay : combDelays) {
        std::vector<double> line(delay);
        double smoothed = 0;
        for (size_t n = 0, at = 0; n < dry.size(); ++n, at = at + 1 == delay ? 0 : at + 1) {
            const double out = line[at];
            smoothed = out * (1 - damping) + smoothed * damping;
            line[at] = dry[n] + smoothed * feedback;
            wet[n] += float(out / combDelays.size());
        }
    }
    for (const size_t delay : allpassDelays) {
        std::vector<double> line(delay);
        for (size_t n = 0, at = 0; n < wet.size(); ++n, at = at + 1 == delay ? 0 : at + 1) {
            const double buffered = line[at];
            const double input = wet[n];
            line[at] = input + buffered * 0.5;
            wet[n] = float(buffered - input * 0.5);
        }
    }
    return wet;
}

} // namespace

std::vector<float> angelicChoirSamples()
{
    const double dryEnd = ChoirEntryStagger * (ChoirParts.size() - 1) + ChoirHold + ChoirRelease;
    const auto frames = size_t((dryEnd + ChoirEchoSeconds) * ShowSampleRate);
    std::vector<float> left(frames);
    std::vector<float> right(frames);

    for (size_t p = 0; p < ChoirParts.size(); ++p) {
        const ChoirPart& part = ChoirParts[p];
        const double pitch = 440 * std::pow(2.0, (part.midiNote - 69) / 12.0);
        const Wavetable tone = sungTone(pitch, *part.vowel);
        const double entry = ChoirEntryStagger * double(p);
        const double partPan = -0.6 + 1.2 * double(p) / double(ChoirParts.size() - 1);
        for (const ChoirSinger& singer : ChoirSingers) {
            const double frequency = pitch * std::pow(2.0, singer.cents / 1200);
            const double angle = (partPan + singer.panOffset + 1) * std::numbers::pi / 4;
            const double toLeft = std::cos(angle);
            const double toRight = std::sin(angle);
            double phase = 0;
            double step = frequency / ShowSampleRate;
            double level = 0;
            const auto first = size_t(entry * ShowSampleRate);
            const auto last = std::min(frames, size_t((entry + ChoirHold + ChoirRelease) * ShowSampleRate));
            for (size_t n = first; n < last; ++n) {
                const double t = double(n - first) / ShowSampleRate;
                if ((n - first) % ChoirControlFrames == 0) {
                    // A vibrato of about 10 cents that grows in as the voice settles, and
                    // a slow breath in the level, on top of the swell.
                    const double depth = 0.006 * std::min(1.0, t / 0.8);
                    step = frequency * (1 + depth * std::sin(ChoirTwoPi * singer.vibratoRate * t + singer.vibratoPhase))
                           / ShowSampleRate;
                    level = 0.05 * swell(t) * (1 + 0.1 * std::sin(ChoirTwoPi * 0.3 * t + singer.vibratoPhase));
                }
                phase += step;
                const double value = level * tone.at(phase);
                left[n] += float(toLeft * value);
                right[n] += float(toRight * value);
            }
        }
    }

    std::vector<float> mono(frames);
    for (size_t n = 0; n < frames; ++n)
        mono[n] = 0.5f * (left[n] + right[n]);
    const std::vector<float> echo = hallEcho(mono);

    std::vector<float> samples(2 * frames);
    for (size_t n = 0; n < frames; ++n) {
        samples[2 * n] = left[n] + float(ChoirEchoMix) * echo[n];
        // The echo reaches the right side a little later, for width.
        samples[2 * n + 1] = right[n] + float(ChoirEchoMix) * echo[n >= 23 ? n - 23 : 0];
    }
    normalizePeak(samples, ChoirPeak);
    // The echo's last moments fade out, so the sound ends in silence.
    const auto fade = size_t(0.3 * ShowSampleRate);
    for (size_t k = 0; k < fade; ++k) {
        const auto level = float(double(k) / double(fade));
        samples[2 * (frames - 1 - k)] *= level;
        samples[2 * (frames - 1 - k) + 1] *= level;
    }
    return samples;
}

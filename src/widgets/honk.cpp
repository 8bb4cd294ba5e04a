#include "widgets/honk.h"

#include "widgets/sound_folder.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double HonkSeconds = 0.42;
constexpr double HonkPeak = 0.85;

// The pitch: a quick lift as the honk opens, then a slide down by more than a fifth.
double honkPitch(double t)
{
    const double lift = 1 - std::exp(-t / 0.012);
    return 300 + 170 * lift * std::exp(-t / 0.22) - 30 * t / HonkSeconds;
}

// The nose and throat: resonances that make the buzz nasal, with a little of
// everything else let through.
double honkResonance(double frequency)
{
    struct Peak
    {
        double centre, width, gain;
    };
    static constexpr Peak peaks[] = {{700, 160, 1.0}, {1400, 220, 0.85}, {2700, 320, 0.45}};
    double gain = 0.06;
    for (const Peak& peak : peaks) {
        const double x = (frequency - peak.centre) / peak.width;
        gain += peak.gain / (1 + x * x);
    }
    return gain;
}

double honkEnvelope(double t)
{
    const double attack = std::min(1.0, t / 0.015);
    const double releaseStart = HonkSeconds - 0.1;
    const double release = t < releaseStart ? 1.0 : 0.5 + 0.5 * std::cos(std::numbers::pi * (t - releaseStart) / 0.1);
    return attack * release * (1 - 0.25 * t / HonkSeconds);
}

} // namespace

std::vector<float> honkSamples()
{
    const int count = int(HonkSeconds * HonkSampleRate);
    constexpr int MaxHarmonics = 40;
    // The pitch moves slowly, so the weights of the harmonics are worked out for short
    // stretches rather than for every sample.
    constexpr int Stretch = 32;
    double weights[MaxHarmonics + 1] = {};
    int harmonics = 0;
    std::vector<double> mixed(count);
    double phase = 0;
    double peak = 0;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / HonkSampleRate;
        const double pitch = honkPitch(t);
        if (i % Stretch == 0) {
            // A reedy source: many harmonics falling off slowly, shaped by the resonances.
            harmonics = std::min(MaxHarmonics, int(9000 / pitch));
            for (int k = 1; k <= harmonics; ++k)
                weights[k] = honkResonance(k * pitch) * std::pow(k, -0.6);
        }
        phase = std::fmod(phase + 2 * std::numbers::pi * pitch / HonkSampleRate, 2 * std::numbers::pi);
        // The harmonics by turning a phasor rather than by a sine each.
        const double c = std::cos(phase), s = std::sin(phase);
        double re = 1, im = 0, sample = 0;
        for (int k = 1; k <= harmonics; ++k) {
            const double next = re * c - im * s;
            im = re * s + im * c;
            re = next;
            sample += weights[k] * im;
        }
        // A flutter that makes it rasp.
        sample *= honkEnvelope(t) * (1 + 0.3 * std::sin(2 * std::numbers::pi * 38 * t));
        mixed[i] = sample;
        peak = std::max(peak, std::abs(sample));
    }
    std::vector<float> samples(count);
    for (int i = 0; i < count; ++i)
        samples[i] = float(mixed[i] * HonkPeak / peak);
    return samples;
}

QString honkSoundFile()
{
    static const QString path = writeTemporarySoundFile(QStringLiteral("Honk.wav"), honkSamples(), HonkSampleRate);
    return path;
}

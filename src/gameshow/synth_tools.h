#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Every sound of the show is mono or stereo at this rate.
inline constexpr int ShowSampleRate = 44100;

// The factor that makes a level fall like exp(-rate * t) when applied once per frame.
double decayPerFrame(double rate);

// The fractional part, toward zero: frac(-1.25) is -0.25.
double fractionalPart(double x);

// One period of a tone built from the amplitudes of its harmonics (the first entry is the
// fundamental), read with linear interpolation: a steady timbre at any pitch for the
// cost of a table look-up.
class Wavetable
{
public:
    explicit Wavetable(std::span<const double> harmonics);
    // The tone at `phase` cycles (any real number).
    double at(double phase) const;

private:
    std::vector<double> m_table;
};

// A sine of one cycle per unit of phase, from a table: cheaper than std::sin where a
// sound needs millions.
double tableSine(double phase);

// A note's level at `t` seconds after its start: a smooth S-curve rise over `attack`, full
// until `hold` (at least `attack`), then a smooth fall over `release`; 0 outside. Soft
// edges on both sides, so a note never starts or ends with a click.
double softNoteEnvelope(double t, double attack, double hold, double release);

// White noise from a seed: the same seed gives the same hiss, so a sound renders alike
// every time.
class NoiseSource
{
public:
    explicit NoiseSource(std::uint32_t seed) : m_state(seed ? seed : 1) {}
    // Uniform in [-1, 1).
    double next();

private:
    std::uint32_t m_state;
};

// Scales the samples so that the loudest one has magnitude `peak`.
void normalizePeak(std::vector<float>& samples, float peak);

#include "gameshow/theme_tune.h"

#include "gameshow/synth_tools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double ThemeBeatSeconds = 60.0 / 130.0;
constexpr int ThemeBeats = 32;
constexpr float ThemePeak = 0.8f;
// Silence at the seam, so that a player that pauses there makes no click.
constexpr double ThemeSeamFadeIn = 0.003;
constexpr double ThemeSeamFadeOut = 0.012;

double noteFrequency(int midiNote)
{
    return 440 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// A stereo loop that voices are mixed into; a voice that runs past the end goes on at
// the start, so the sum is seamless around the loop.
class LoopMix
{
public:
    explicit LoopMix(size_t frames) : m_frames(frames), m_samples(2 * frames) {}

    // Mixes voice(t) for t from 0 to `seconds`, starting `startBeat` beats into the
    // loop, at `pan` from -1 (left) to 1 (right).
    template <class Voice>
    void add(double startBeat, double seconds, double pan, Voice&& voice)
    {
        const double angle = (pan + 1) * std::numbers::pi / 4;
        const double left = std::cos(angle);
        const double right = std::sin(angle);
        const auto start = size_t(std::llround(startBeat * ThemeBeatSeconds * ShowSampleRate));
        const auto length = size_t(seconds * ShowSampleRate);
        for (size_t k = 0; k < length; ++k) {
            const double value = voice(double(k) / ShowSampleRate);
            const size_t frame = (start + k) % m_frames;
            m_samples[2 * frame] += float(left * value);
            m_samples[2 * frame + 1] += float(right * value);
        }
    }

    std::vector<float> take() { return std::move(m_samples); }
    size_t frames() const { return m_frames; }

private:
    size_t m_frames;
    std::vector<float> m_samples;
};

struct ThemeChord
{
    int bassNote;
    std::array<int, 4> stabNotes;
};

// One chord per bar.
constexpr std::array<ThemeChord, 8> ThemeChords{{
    {36, {60, 63, 67, 72}}, // Cm
    {32, {56, 60, 63, 68}}, // Ab
    {34, {58, 62, 65, 70}}, // Bb
    {31, {55, 59, 62, 67}}, // G
    {36, {60, 63, 67, 72}}, // Cm
    {32, {56, 60, 63, 68}}, // Ab
    {29, {53, 56, 60, 65}}, // Fm
    {31, {55, 59, 62, 65}}, // G7
}};

struct ThemeNote
{
    double beat;
    double beats;
    int note;
};

constexpr std::array<ThemeNote, 45> ThemeMelody{{
    {0, 0.5, 67},  {0.5, 0.5, 72},  {1, 1, 75},     {2, 0.5, 74},   {2.5, 0.5, 72}, {3, 1, 74},
    {4, 0.5, 75},  {4.5, 0.5, 72},  {5, 1.5, 68},   {6.5, 0.5, 72}, {7, 1, 75},
    {8, 0.5, 77},  {8.5, 0.5, 74},  {9, 1, 70},     {10, 0.5, 74},  {10.5, 0.5, 77}, {11, 1, 82},
    {12, 1, 71},   {13, 0.5, 74},   {13.5, 0.5, 77}, {14, 1.5, 79},
    {16, 0.5, 79}, {16.5, 0.5, 75}, {17, 1, 72},    {18, 0.5, 79},  {18.5, 0.5, 80}, {19, 1, 79},
    {20, 0.5, 77}, {20.5, 0.5, 75}, {21, 1, 72},    {22, 0.5, 75},  {22.5, 0.5, 77}, {23, 1, 80},
    {24, 0.5, 79}, {24.5, 0.5, 77}, {25, 0.5, 75},  {25.5, 0.5, 74}, {26, 1, 72},    {27, 1, 68},
    {28, 0.5, 71}, {28.5, 0.5, 74}, {29, 1, 79},    {30, 0.5, 77},  {30.5, 0.5, 74}, {31, 0.5, 71},
}};

// A level that falls like exp(-rate * t), one frame per call.
class Decay
{
public:
    explicit Decay(double rate) : m_factor(decayPerFrame(rate)) {}
    double next()
    {
        const double level = m_level;
        m_level *= m_factor;
        return level;
    }

private:
    double m_factor;
    double m_level = 1;
};

void addDrums(LoopMix& mix)
{
    for (int beat = 0; beat < ThemeBeats; ++beat) {
        // A kick on every beat: a sine falling from 150 Hz to 50 Hz.
        mix.add(beat, 0.35, 0, [sweep = Decay(40), body = Decay(9), phase = 0.0](double t) mutable {
            phase += (50 + 100 * sweep.next()) / ShowSampleRate;
            return 0.5 * softNoteEnvelope(t, 0.002, 0.25, 0.1) * body.next() * tableSine(phase);
        });
        // A clap on the off beats: a burst of noise over a short 185 Hz body.
        if (beat % 2 == 1) {
            mix.add(beat, 0.2, -0.1,
                    [noise = NoiseSource(0x5eed + beat), burst = Decay(22), tone = Decay(30)](double t) mutable {
                        const double body = 0.5 * tone.next() * tableSine(185 * t);
                        return 0.16 * softNoteEnvelope(t, 0.001, 0.15, 0.05) * (0.5 * burst.next() * noise.next() + body);
                    });
        }
        // A hat on every "and": the difference of two noise samples, which keeps the highs.
        mix.add(beat + 0.5, 0.06, -0.35, [noise = NoiseSource(0xbeef + beat), decay = Decay(70), last = 0.0](double t) mutable {
            const double now = noise.next();
            const double high = 0.5 * (now - last);
            last = now;
            return 0.06 * softNoteEnvelope(t, 0.0005, 0.04, 0.02) * decay.next() * high;
        });
    }
}

void addBass(LoopMix& mix)
{
    static const std::array<double, 10> sawtooth{1, 1 / 2.0, 1 / 3.0, 1 / 4.0, 1 / 5.0, 1 / 6.0, 1 / 7.0, 1 / 8.0, 1 / 9.0, 1 / 10.0};
    static const Wavetable tone(sawtooth);
    const double seconds = 0.45 * ThemeBeatSeconds;
    for (int eighth = 0; eighth < 2 * ThemeBeats; ++eighth) {
        const ThemeChord& chord = ThemeChords[size_t(eighth / 8)];
        // Octave jumps on every other eighth.
        const double f = noteFrequency(chord.bassNote + (eighth % 2) * 12);
        mix.add(eighth / 2.0, seconds, 0, [f, seconds, pluck = Decay(8)](double t) mutable {
            const double level = softNoteEnvelope(t, 0.004, seconds - 0.03, 0.03) * (0.6 + 0.4 * pluck.next());
            return 0.2 * level * tone.at(f * t);
        });
    }
}

void addStabs(LoopMix& mix)
{
    static const std::array<double, 8> brass{1, 0.47, 0.30, 0.22, 0.17, 0.14, 0.12, 0.10};
    static const Wavetable tone(brass);
    const double seconds = 0.5 * ThemeBeatSeconds + 0.06;
    for (int bar = 0; bar < ThemeBeats / 4; ++bar) {
        for (const double beatInBar : {0.0, 2.5}) {
            const std::array<int, 4>& notes = ThemeChords[size_t(bar)].stabNotes;
            for (size_t i = 0; i < notes.size(); ++i) {
                const double f = noteFrequency(notes[i]);
                const double pan = -0.45 + 0.3 * double(i);
                mix.add(4 * bar + beatInBar, seconds, pan, [f, seconds, fall = Decay(3)](double t) mutable {
                    return 0.06 * softNoteEnvelope(t, 0.008, seconds - 0.06, 0.06) * fall.next() * tone.at(f * t);
                });
            }
        }
    }
}

void addLead(LoopMix& mix)
{
    // Mostly odd harmonics: a hollow, reedy fanfare voice.
    static const std::array<double, 9> reed{1, 0.1, 0.33, 0.05, 0.2, 0.03, 0.14, 0.02, 0.11};
    static const Wavetable tone(reed);
    for (const ThemeNote& note : ThemeMelody) {
        const double f = noteFrequency(note.note);
        const double seconds = 0.9 * note.beats * ThemeBeatSeconds;
        mix.add(note.beat, seconds + 0.04, 0.1, [f, seconds, phase = 0.0](double t) mutable {
            // Vibrato eases in after the note has spoken.
            const double depth = 0.003 * std::clamp((t - 0.12) / 0.1, 0.0, 1.0);
            phase += f * (1 + depth * tableSine(5.5 * t)) / ShowSampleRate;
            return 0.16 * softNoteEnvelope(t, 0.01, seconds, 0.04) * tone.at(phase);
        });
    }
}

void fadeSeam(std::vector<float>& samples, size_t frames)
{
    const auto fadeIn = size_t(ThemeSeamFadeIn * ShowSampleRate);
    const auto fadeOut = size_t(ThemeSeamFadeOut * ShowSampleRate);
    for (size_t k = 0; k < fadeIn; ++k) {
        const auto level = float(softNoteEnvelope(double(k) / ShowSampleRate, ThemeSeamFadeIn, ThemeSeamFadeIn, 0));
        samples[2 * k] *= level;
        samples[2 * k + 1] *= level;
    }
    for (size_t k = 0; k < fadeOut; ++k) {
        // k frames before the end, falling to 0 at the last frame.
        const auto level = float(0.5 - 0.5 * std::cos(std::numbers::pi * double(k) / double(fadeOut)));
        const size_t frame = frames - 1 - k;
        samples[2 * frame] *= level;
        samples[2 * frame + 1] *= level;
    }
}

} // namespace

std::vector<float> gameShowThemeSamples()
{
    LoopMix mix(size_t(std::llround(ThemeBeats * ThemeBeatSeconds * ShowSampleRate)));
    addDrums(mix);
    addBass(mix);
    addStabs(mix);
    addLead(mix);
    const size_t frames = mix.frames();
    std::vector<float> samples = mix.take();
    normalizePeak(samples, ThemePeak);
    fadeSeam(samples, frames);
    return samples;
}

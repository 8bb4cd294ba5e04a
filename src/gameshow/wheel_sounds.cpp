/*
 * Plays the wheel's sounds through a `WheelSoundOutput`. The chime and survey buffers are built
 * once in the constructor. A spin's ticks are a chain of timed steps on `m_ticks`, each step
 * playing the next chime and scheduling the following one with a growing gap. `stop` cancels that
 * chain and silences every voice. When muted, the chime and survey effects are skipped and the
 * choir gets volume 0.
 */
#include "gameshow/wheel_sounds.h"

#include "gameshow/wheel_sound_samples.h"

#include <cmath>

namespace {

constexpr double FirstTickGap = 0.045;
constexpr double TickGapGrowth = 0.475; // the last gaps approach 0.045 + 0.475 = 0.52 s
constexpr double TickGapCurve = 2.2;

} // namespace

WheelSounds::WheelSounds(std::unique_ptr<WheelSoundOutput> output, Clock& clock)
    : m_output(std::move(output))
    , m_ticks(clock)
    , m_surveySelect(surveySelectSamples())
{
    // Buffers are stored in the climbing order of the frequencies, so advancing `m_noteIndex`
    // climbs the scale.
    for (const double frequency : CasinoFrequencies)
        m_chimes.push_back(chimeSamples(frequency));
}

WheelSounds::~WheelSounds() = default;

void WheelSounds::applyMute()
{
    // Muting stops the effect voices but only turns the choir's volume down rather than stopping
    // it.
    if (m_muted) {
        m_output->stopVoice(WheelSoundOutput::Voice::Chimes);
        m_output->stopVoice(WheelSoundOutput::Voice::SurveySelect);
        m_output->setChoirVolume(0);
    } else {
        m_output->setChoirVolume(ChoirVolume);
    }
}

void WheelSounds::playSurveySelect()
{
    if (!m_muted)
        m_output->enqueue(WheelSoundOutput::Voice::SurveySelect, m_surveySelect);
}

void WheelSounds::startSpinTicks(double duration, std::function<void()> completion)
{
    // Stopping first cancels any tick chain still running from an earlier spin.
    stop();
    m_spinning = true;
    m_noteIndex = 0;
    spinTick(m_ticks.now(), duration, completion);
}

void WheelSounds::stop()
{
    m_spinning = false;
    m_ticks.cancel();
    m_output->stopVoice(WheelSoundOutput::Voice::Chimes);
    m_output->stopVoice(WheelSoundOutput::Voice::SurveySelect);
    m_output->stopChoir();
}

void WheelSounds::playChoir()
{
    m_output->playChoir(m_muted ? 0.0f : ChoirVolume);
}

// Each step measures the time from the spin's start, so late steps never add up to a
// longer spin.
void WheelSounds::spinTick(double start, double duration, const std::function<void()>& completion)
{
    if (!m_spinning)
        return;
    const double elapsed = m_ticks.now() - start;
    // Once the duration has passed, the chain ends with one last chime and the completion
    // callback, with no further tick scheduled.
    if (elapsed >= duration) {
        m_spinning = false;
        // The last chime of a spin is always the highest.
        m_noteIndex = int(m_chimes.size()) - 1;
        playNextChime();
        if (completion)
            completion();
        return;
    }
    playNextChime();
    // The gap is 0.045 s at the start; halfway through it is 0.045 + 0.475 × 0.5^2.2 ≈ 0.148 s,
    // and it nears 0.52 s at the end.
    const double gap = FirstTickGap + TickGapGrowth * std::pow(elapsed / duration, TickGapCurve);
    m_ticks.after(gap, [this, start, duration, completion] { spinTick(start, duration, completion); });
}

void WheelSounds::playNextChime()
{
    if (m_muted || m_chimes.empty())
        return;
    // The modulo wraps the index, so the chimes cycle C6 to E7 and start again.
    const std::vector<float>& chime = m_chimes[size_t(m_noteIndex) % m_chimes.size()];
    ++m_noteIndex;
    m_output->enqueue(WheelSoundOutput::Voice::Chimes, chime);
}

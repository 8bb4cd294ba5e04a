#pragma once

#include "widgets/timed_steps.h"

#include <functional>
#include <memory>
#include <vector>

// Where the show's sound effects sound: the application's audio sinks and player, or a
// fake in tests.
class WheelSoundOutput
{
public:
    // The two lines that synthesised sounds queue on.
    enum class Voice { Chimes, SurveySelect };

    virtual ~WheelSoundOutput() = default;
    // Plays mono 44.1 kHz samples after whatever the voice still has queued.
    virtual void enqueue(Voice voice, const std::vector<float>& samples) = 0;
    // Silences the voice at once and drops what it has queued.
    virtual void stopVoice(Voice voice) = 0;
    // Plays the choir once from its start at `volume`, in place of one still sounding.
    virtual void playChoir(float volume) = 0;
    // Sets the level of the choir, if there is one.
    virtual void setChoirVolume(float volume) = 0;
    // Stops and releases the choir, if there is one.
    virtual void stopChoir() = 0;
};

// The show's sound effects, one for the whole run: the survey's pick blip, the chimes
// that tick while the wheel spins and slow down toward its end, and the choir when it
// stops. The chimes and the blip are synthesised once, here. Every effect follows the
// mute flag. Main thread only; the tick chain's steps belong to the manager and end with
// `stop`, a new spin or the manager's destruction.
class WheelSounds
{
public:
    static constexpr float ChoirVolume = 0.85f;

    explicit WheelSounds(std::unique_ptr<WheelSoundOutput> output, Clock& clock = Clock::system());
    ~WheelSounds();

    bool isMuted() const { return m_muted; }
    void setMuted(bool muted) { m_muted = muted; }
    // Makes the sounding effects follow the mute flag: muted, the queued blips and chimes
    // are dropped and the choir goes silent; unmuted, the choir comes back to its level.
    void applyMute();

    // Queues the blip after any still sounding; nothing while muted.
    void playSurveySelect();
    // Stops every effect, then ticks a chime at once and again after gaps that grow from
    // 0.045 s toward 0.52 s as `duration` seconds run out; the first step at or after
    // the end plays the highest chime and calls `completion`. Muted, the chimes are
    // skipped but the ticks keep their pace and the completion still comes.
    void startSpinTicks(double duration, std::function<void()> completion = {});
    // Ends the tick chain (its completion never comes), silences the chimes and blips
    // and stops the choir.
    void stop();
    // Plays the choir once, at 0.85 or silently while muted.
    void playChoir();

    bool isSpinning() const { return m_spinning; }
    // Chimes played in the current spin; the next is chime number this modulo five.
    int currentNoteIndex() const { return m_noteIndex; }

private:
    void spinTick(double start, double duration, const std::function<void()>& completion);
    void playNextChime();

    std::unique_ptr<WheelSoundOutput> m_output;
    TimedSteps m_ticks;
    std::vector<std::vector<float>> m_chimes;
    std::vector<float> m_surveySelect;
    int m_noteIndex = 0;
    bool m_spinning = false;
    bool m_muted = false;
};

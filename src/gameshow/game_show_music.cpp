/*
 * Keeps one current Playing plus a list of fading ones. Each Playing owns its source and its own
 * TimedSteps, so a step runs on, or is dropped with, the music it was scheduled for. setVolume
 * replaces the current music's waiting steps with a linear ramp. startMusic and fadeOut move the
 * current music into m_fading, where a ramp down to 0 ends by resetting its source. pruneFinished
 * erases those later.
 */
#include "gameshow/game_show_music.h"

#include "gameshow/fallback_loop.h"

#include <algorithm>

// One piece of music with the steps scheduled for it: releasing it drops them.
struct GameShowMusic::Playing
{
    Playing(std::unique_ptr<MusicSource> s, float v, Clock& clock) : source(std::move(s)), volume(v), steps(clock) {}

    std::unique_ptr<MusicSource> source;
    float volume;
    TimedSteps steps;
};

GameShowMusic::GameShowMusic(std::unique_ptr<MusicOutput> output, Clock& clock)
    : m_output(std::move(output))
    , m_clock(clock)
{
}

GameShowMusic::~GameShowMusic() = default;

float GameShowMusic::currentVolume() const
{
    return m_current ? m_current->volume : 0.0f;
}

void GameShowMusic::startMusic()
{
    pruneFinished();
    if (m_current)
        retireCurrent(0.1);
    // While muted the music starts silent; otherwise it starts at the remembered level, clamped to
    // 0..1.
    const float volume = m_muted ? 0.0f : std::clamp(m_lastTargetVolume, 0.0f, 1.0f);
    std::unique_ptr<MusicSource> source = m_output->playTheme(volume);
    // If both the theme and the loop fail there is no current music, and setVolume then only
    // stores the level.
    if (!source)
        source = m_output->playLoop(fallbackLoopSamples(), volume);
    if (source)
        m_current = std::make_unique<Playing>(std::move(source), volume, m_clock);
}

void GameShowMusic::setVolume(float level, double fadeDuration)
{
    m_lastTargetVolume = level;
    if (!m_current)
        return;
    const float target = m_muted ? 0.0f : std::clamp(level, 0.0f, 1.0f);
    Playing& playing = *m_current;
    // The previous ramp's waiting steps are cancelled first, so two ramps never interleave.
    playing.steps.cancel();
    const float start = playing.volume;
    for (int i = 0; i <= RampSteps; ++i) {
        // The last step sets the target exactly rather than a rounded sum. From 0.5 to 0.2 over 1
        // s, step i runs at i × 0.05 s and sets 0.5 − 0.015i.
        const float volume = i == RampSteps ? target : start + (float(i) / RampSteps) * (target - start);
        // The captured reference stays valid because the Playing sits behind a unique_ptr, and its
        // steps are dropped along with it.
        playing.steps.after(i * fadeDuration / RampSteps, [this, &playing, volume] { apply(playing, volume); });
    }
}

void GameShowMusic::fadeOut(double duration)
{
    pruneFinished();
    if (m_current)
        retireCurrent(duration);
}

void GameShowMusic::apply(Playing& playing, float volume)
{
    // While muted, only steps that lower the level are applied, so a waiting ramp cannot bring the
    // music back.
    if (m_muted && volume > playing.volume)
        return;
    playing.volume = volume;
    playing.source->setVolume(volume);
}

// The playing music leaves the stage: it fades on its own steps and is released at their
// end, whatever starts meanwhile.
void GameShowMusic::retireCurrent(double duration)
{
    Playing& playing = *m_current;
    // Moving the unique_ptr leaves the object where it is, so `playing` still refers to it.
    m_fading.push_back(std::move(m_current));
    playing.steps.cancel();
    const float start = playing.volume;
    for (int i = 0; i <= FadeSteps; ++i) {
        // From 0.5, step 12 of 24 sets 0.25 and step 24 sets 0, after which the source is
        // released.
        const float volume = start * float(FadeSteps - i) / FadeSteps;
        playing.steps.after(i * duration / FadeSteps, [this, &playing, volume, last = i == FadeSteps] {
            apply(playing, volume);
            if (last)
                playing.source.reset();
        });
    }
}

// Drops the finished fades; not from their own last step, which still runs inside them.
void GameShowMusic::pruneFinished()
{
    // Fades whose source has been reset are finished and are erased here.
    std::erase_if(m_fading, [](const std::unique_ptr<Playing>& playing) { return !playing->source; });
}

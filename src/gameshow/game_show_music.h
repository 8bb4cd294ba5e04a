#pragma once

#include "widgets/timed_steps.h"

#include <memory>
#include <vector>

// One playing piece of music; destroying it stops it and releases the player.
class MusicSource
{
public:
    virtual ~MusicSource() = default;
    // 0 is silent, 1 is full.
    virtual void setVolume(float volume) = 0;
};

// Where the show's music sounds: the application's players, or a fake in tests.
class MusicOutput
{
public:
    virtual ~MusicOutput() = default;
    // The theme tune, repeating without end at `volume`; none when it can't play here.
    virtual std::unique_ptr<MusicSource> playTheme(float volume) = 0;
    // Mono samples at 44.1 kHz, repeated without end at `volume`.
    virtual std::unique_ptr<MusicSource> playLoop(std::vector<float> samples, float volume) = 0;
};

// The show's theme music, one for the whole run: it starts the theme (or, where the theme
// can't play, a loop built in code), changes its level in linear ramps, honours the mute
// flag and fades it out when the show ends. Main thread only.
//
// Every timed step belongs to the music it was scheduled for: a new ramp or fade drops
// the steps still waiting, a fade that ends releases only its own music (never one started
// since), and destroying the manager drops them all.
class GameShowMusic
{
public:
    // Where the theme starts for each show.
    static constexpr float ShowStartVolume = 0.5f;
    // A ramp takes this many equal steps after its first, a fade likewise.
    static constexpr int RampSteps = 20;
    static constexpr int FadeSteps = 24;

    explicit GameShowMusic(std::unique_ptr<MusicOutput> output, Clock& clock = Clock::system());
    ~GameShowMusic();

    // The show's mute flag. Callers set it before they ask for a level; while it is set,
    // every level is 0 and no waiting step raises the music.
    bool isMuted() const { return m_muted; }
    void setMuted(bool muted) { m_muted = muted; }

    // The level most recently asked for, unclamped.
    float lastTargetVolume() const { return m_lastTargetVolume; }

    // Starts the theme from its beginning (or the built loop) at the remembered level,
    // or silent while muted; music still playing fades out over 0.1 s.
    void startMusic();
    // Remembers `level` and ramps the music to it (clamped to 0..1, or 0 while muted)
    // over `fadeDuration` seconds, in 21 steps.
    void setVolume(float level, double fadeDuration);
    // Fades the music to silence over `duration` seconds in 25 steps, then stops and
    // releases it. The remembered level and the mute flag stay.
    void fadeOut(double duration);

    // Whether music is playing and not fading out.
    bool isPlaying() const { return m_current != nullptr; }
    // The level of the playing music (0 when none).
    float currentVolume() const;

private:
    struct Playing;

    void apply(Playing& playing, float volume);
    void retireCurrent(double duration);
    void pruneFinished();

    std::unique_ptr<MusicOutput> m_output;
    Clock& m_clock;
    std::unique_ptr<Playing> m_current;
    std::vector<std::unique_ptr<Playing>> m_fading;
    float m_lastTargetVolume = ShowStartVolume;
    bool m_muted = false;
};

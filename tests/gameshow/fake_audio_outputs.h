/*
 * Records every call the music and wheel-sound managers make on their outputs, so tests can check
 * what was played, at what level and when. FakeMusicOutput adds a Source to a shared MusicLog for
 * each theme or loop it starts. It returns a FakeMusicSource that finds that entry by index, so
 * later level changes and the source's destruction land on the same entry. FakeWheelSoundOutput
 * writes named events to a SoundLog and stamps each chime with the test clock's time. Both logs
 * and the clock must outlive the fakes, which hold them by reference.
 */
#pragma once

#include "gameshow/game_show_music.h"
#include "gameshow/wheel_sound_samples.h"
#include "gameshow/wheel_sounds.h"
#include "support/test_clock.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// What the music manager asked of its players, by source, with the clock's time of each
// level.
struct MusicLog
{
    struct Level
    {
        double time;
        float volume;
    };
    struct Source
    {
        QString kind; // "theme" or "loop"
        size_t loopFrames = 0;
        std::vector<Level> levels; // the first is the level it started at
        bool released = false;

        // Reads the newest level; a source made by start always has its starting level first, so
        // the list is not empty.
        float volume() const { return levels.back().volume; }
    };

    // When false, playTheme returns null and logs no source.
    bool themeAvailable = true;
    std::vector<Source> sources;

    // Undefined on an empty log, so call it only after something has started.
    Source& last() { return sources.back(); }
};

class FakeMusicSource final : public MusicSource
{
public:
    // The entry is reached by index, not by reference, because a later push_back on sources may
    // reallocate the vector and leave references to its elements dangling.
    FakeMusicSource(MusicLog& log, const TestClock& clock, size_t index) : m_log(log), m_clock(clock), m_index(index) {}
    // Tests read released to see when the manager let go of this source.
    ~FakeMusicSource() override { m_log.sources[m_index].released = true; }
    void setVolume(float volume) override { m_log.sources[m_index].levels.push_back({m_clock.now(), volume}); }

private:
    MusicLog& m_log;
    const TestClock& m_clock;
    size_t m_index;
};

class FakeMusicOutput final : public MusicOutput
{
public:
    FakeMusicOutput(MusicLog& log, const TestClock& clock) : m_log(log), m_clock(clock) {}

    std::unique_ptr<MusicSource> playTheme(float volume) override
    {
        return m_log.themeAvailable ? start(QStringLiteral("theme"), 0, volume) : nullptr;
    }
    std::unique_ptr<MusicSource> playLoop(std::vector<float> samples, float volume) override
    {
        // Only the sample count is kept, as loopFrames.
        return start(QStringLiteral("loop"), samples.size(), volume);
    }

private:
    std::unique_ptr<MusicSource> start(const QString& kind, size_t frames, float volume)
    {
        // The starting level becomes the first entry of levels, stamped with the current time.
        m_log.sources.push_back({kind, frames, {{m_clock.now(), volume}}, false});
        return std::make_unique<FakeMusicSource>(m_log, m_clock, m_log.sources.size() - 1);
    }

    MusicLog& m_log;
    const TestClock& m_clock;
};

// What the sound manager asked of its output, in order: "chime N" (N indexes
// CasinoFrequencies), "blip", "stop chimes", "stop blip", "choir V", "choir volume V",
// "stop choir"; with the clock's time of each chime.
struct SoundLog
{
    QStringList events;
    std::vector<double> chimeTimes;

    // Matches "chime 0" and the like but not "stop chimes", where "chime" is followed by "s"
    // rather than a space.
    QStringList chimes() const { return events.filter(QStringLiteral("chime ")); }
};

class FakeWheelSoundOutput final : public WheelSoundOutput
{
public:
    FakeWheelSoundOutput(SoundLog& log, const TestClock& clock) : m_log(log), m_clock(clock)
    {
        for (const double f : CasinoFrequencies)
            m_chimes.push_back(chimeSamples(f));
    }

    void enqueue(Voice voice, const std::vector<float>& samples) override
    {
        // Blips are logged without a time; only chimes add to chimeTimes.
        if (voice == Voice::SurveySelect) {
            m_log.events << QStringLiteral("blip");
            return;
        }
        // Whole sample vectors are compared, so samples equal to no built chime log the index
        // CasinoFrequencies.size().
        const auto found = std::find(m_chimes.begin(), m_chimes.end(), samples);
        m_log.events << QStringLiteral("chime %1").arg(found - m_chimes.begin());
        m_log.chimeTimes.push_back(m_clock.now());
    }
    void stopVoice(Voice voice) override
    {
        // Any voice other than Chimes is logged as "stop blip".
        m_log.events << (voice == Voice::Chimes ? QStringLiteral("stop chimes") : QStringLiteral("stop blip"));
    }
    void playChoir(float volume) override { m_log.events << QStringLiteral("choir %1").arg(volume); }
    void setChoirVolume(float volume) override { m_log.events << QStringLiteral("choir volume %1").arg(volume); }
    void stopChoir() override { m_log.events << QStringLiteral("stop choir"); }

private:
    SoundLog& m_log;
    const TestClock& m_clock;
    std::vector<std::vector<float>> m_chimes;
};

/*
 * Plays the show's music and effects on the system's audio. Long sounds are synthesised on a
 * worker thread into WAV files and played through media players. Short samples go as 16-bit PCM to
 * audio sinks that pull from a looping or queued device. Each voice keeps its own queue and sink,
 * made on first use. A theme player that finishes gives way to a synthesised loop at the current
 * volume.
 */
#include "gameshow/show_audio_outputs.h"

#include "gameshow/angelic_choir.h"
#include "gameshow/fallback_loop.h"
#include "gameshow/pcm_playback.h"
#include "gameshow/synth_tools.h"
#include "gameshow/theme_tune.h"
#include "widgets/sound_folder.h"
#include "widgets/sound_player.h"
#include "widgets/wav_writer.h"

#include <QAudioSink>
#include <QtConcurrent>

SynthesisedSound::SynthesisedSound(const QString& name, std::vector<float> (*synthesise)(), int channels)
    : m_name(name)
    , m_synthesise(synthesise)
    , m_channels(channels)
{
    // Without an output nothing starts here; file() starts it on demand.
    if (hasAudioOutput())
        start();
}

QString SynthesisedSound::file()
{
    // A default future is invalid, meaning synthesis never started; result() then blocks until the
    // file is written.
    if (!m_file.isValid())
        start();
    return m_file.result();
}

void SynthesisedSound::start()
{
    // Copies are captured, so the worker touches no member.
    m_file = QtConcurrent::run([name = m_name, synthesise = m_synthesise, channels = m_channels] {
        return writeTemporarySoundFile(name, synthesise(), ShowSampleRate, channels);
    });
}

namespace {

// Music with nothing to sound on: no audio output, so nothing is synthesised or played.
class SilentSource final : public MusicSource
{
public:
    void setVolume(float) override {}
};

// Samples repeated by an audio sink; silent where there is no audio output.
class LoopSource final : public MusicSource
{
public:
    LoopSource(const std::vector<float>& samples, float volume)
        : m_device(pcm16FromSamples(samples))
        , m_sink(makeShowAudioSink())
    {
        // With no output the source stays silent but still answers setVolume.
        if (!m_sink)
            return;
        m_sink->setVolume(volume);
        m_sink->start(&m_device);
    }

    void setVolume(float volume) override
    {
        if (m_sink)
            m_sink->setVolume(volume);
    }

private:
    LoopingPcmDevice m_device;
    std::unique_ptr<QAudioSink> m_sink; // goes before the device it reads
};

// The theme on a media player; a theme the player can't open gives way to the built loop.
class ThemeSource final : public MusicSource
{
public:
    ThemeSource(const QString& file, float volume)
        : m_volume(volume)
        , m_player(std::make_unique<SoundPlayer>(file, 1.0))
    {
        // Queued on a context of our own: the player is released outside its own signal.
        QObject::connect(m_player.get(), &SoundPlayer::finished, &m_context, [this] { giveWayToLoop(); },
                         Qt::QueuedConnection);
        m_player->setVolume(volume);
        m_player->setLooping(true);
        m_player->play();
    }

    void setVolume(float volume) override
    {
        // Kept so a loop made later starts at the current volume.
        m_volume = volume;
        if (m_player)
            m_player->setVolume(volume);
        if (m_loop)
            m_loop->setVolume(volume);
    }

private:
    void giveWayToLoop()
    {
        // The player goes first, then the loop takes over at the last volume set.
        m_player.reset();
        m_loop = std::make_unique<LoopSource>(fallbackLoopSamples(), m_volume);
    }

    float m_volume;
    QObject m_context;
    std::unique_ptr<SoundPlayer> m_player;
    std::unique_ptr<LoopSource> m_loop;
};

} // namespace

MediaMusicOutput::MediaMusicOutput()
    : m_theme(QStringLiteral("GameShowTheme.wav"), gameShowThemeSamples, 2)
{
}

std::unique_ptr<MusicSource> MediaMusicOutput::playTheme(float volume)
{
    if (!hasAudioOutput())
        return std::make_unique<SilentSource>();
    // May wait for synthesis still running on the worker.
    const QString file = m_theme.file();
    // A sound that couldn't be written gives no source at all, unlike a missing output.
    if (file.isEmpty())
        return nullptr;
    return std::make_unique<ThemeSource>(file, volume);
}

std::unique_ptr<MusicSource> MediaMusicOutput::playLoop(std::vector<float> samples, float volume)
{
    return std::make_unique<LoopSource>(samples, volume);
}

MediaSoundOutput::MediaSoundOutput()
    : m_choirSound(QStringLiteral("AngelicChoir.wav"), angelicChoirSamples, 2)
{
}

MediaSoundOutput::~MediaSoundOutput() = default;

void MediaSoundOutput::enqueue(Voice voice, const std::vector<float>& samples)
{
    Line& l = line(voice);
    // Made on first use; with no output it stays null, and each call tries again.
    if (!l.sink)
        l.sink = makeShowAudioSink();
    if (!l.sink)
        return;
    l.queue.append(pcm16FromSamples(samples));
    // Only a stopped sink is started; one that ran dry wakes through the queue's readyRead.
    if (l.sink->state() == QAudio::StoppedState)
        l.sink->start(&l.queue);
}

void MediaSoundOutput::stopVoice(Voice voice)
{
    Line& l = line(voice);
    // Queued samples are dropped and the sink stopped, so the next enqueue starts it afresh.
    l.queue.clear();
    if (l.sink && l.sink->state() != QAudio::StoppedState)
        l.sink->stop();
}

void MediaSoundOutput::playChoir(float volume)
{
    // Any choir playing is released first, so one that can't start leaves none.
    m_choir.reset();
    if (!hasAudioOutput())
        return;
    if (const QString file = m_choirSound.file(); !file.isEmpty()) {
        m_choir = std::make_unique<SoundPlayer>(file, 1.0);
        m_choir->setVolume(volume);
        m_choir->play();
    }
}

void MediaSoundOutput::setChoirVolume(float volume)
{
    if (m_choir)
        m_choir->setVolume(volume);
}

void MediaSoundOutput::stopChoir()
{
    m_choir.reset();
}

std::unique_ptr<GameShowMusic> makeGameShowMusic()
{
    return std::make_unique<GameShowMusic>(std::make_unique<MediaMusicOutput>());
}

std::unique_ptr<WheelSounds> makeWheelSounds()
{
    return std::make_unique<WheelSounds>(std::make_unique<MediaSoundOutput>());
}

GameShowMusic& ShowAudio::music()
{
    // Made on the first call and kept for every later one.
    if (!m_music)
        m_music = makeGameShowMusic();
    return *m_music;
}

WheelSounds& ShowAudio::sounds()
{
    if (!m_sounds)
        m_sounds = makeWheelSounds();
    return *m_sounds;
}

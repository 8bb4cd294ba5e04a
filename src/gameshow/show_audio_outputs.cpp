#include "gameshow/show_audio_outputs.h"

#include "gameshow/angelic_choir.h"
#include "gameshow/fallback_loop.h"
#include "gameshow/pcm_playback.h"
#include "gameshow/synth_tools.h"
#include "gameshow/theme_tune.h"
#include "widgets/wav_writer.h"

#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaPlayer>
#include <QtConcurrent>

// A media player of a WAV held in memory.
class WavPlayer
{
public:
    WavPlayer(const QByteArray& wav, bool looping, float volume)
        : m_wav(wav)
    {
        m_buffer.setBuffer(&m_wav);
        m_buffer.open(QIODevice::ReadOnly);
        m_output.setVolume(volume);
        m_player.setAudioOutput(&m_output);
        m_player.setLoops(looping ? QMediaPlayer::Infinite : 1);
        // The name only tells the player what kind of file the bytes are.
        m_player.setSourceDevice(&m_buffer, QUrl(QStringLiteral("sound.wav")));
        m_player.play();
    }

    ~WavPlayer() { m_player.stop(); }

    void setVolume(float volume) { m_output.setVolume(volume); }
    QMediaPlayer& player() { return m_player; }

private:
    QByteArray m_wav;
    QBuffer m_buffer;
    QAudioOutput m_output;
    QMediaPlayer m_player;
};

SynthesisedWav::SynthesisedWav(std::vector<float> (*synthesise)(), int channels)
    : m_synthesise(synthesise)
    , m_channels(channels)
{
    if (hasAudioOutput())
        start();
}

QByteArray SynthesisedWav::bytes()
{
    if (!m_wav.isValid())
        start();
    return m_wav.result();
}

void SynthesisedWav::start()
{
    m_wav = QtConcurrent::run(
        [synthesise = m_synthesise, channels = m_channels] { return wavFromSamples(synthesise(), ShowSampleRate, channels); });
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
    ThemeSource(const QByteArray& wav, float volume)
        : m_volume(volume)
        , m_player(std::make_unique<WavPlayer>(wav, true, volume))
    {
        // Queued on a context of our own: the player is released outside its own signal.
        QObject::connect(&m_player->player(), &QMediaPlayer::errorOccurred, &m_context, [this] { giveWayToLoop(); },
                         Qt::QueuedConnection);
    }

    void setVolume(float volume) override
    {
        m_volume = volume;
        if (m_player)
            m_player->setVolume(volume);
        if (m_loop)
            m_loop->setVolume(volume);
    }

private:
    void giveWayToLoop()
    {
        m_player.reset();
        m_loop = std::make_unique<LoopSource>(fallbackLoopSamples(), m_volume);
    }

    float m_volume;
    QObject m_context;
    std::unique_ptr<WavPlayer> m_player;
    std::unique_ptr<LoopSource> m_loop;
};

} // namespace

MediaMusicOutput::MediaMusicOutput()
    : m_theme(gameShowThemeSamples, 2)
{
}

std::unique_ptr<MusicSource> MediaMusicOutput::playTheme(float volume)
{
    if (!hasAudioOutput())
        return std::make_unique<SilentSource>();
    return std::make_unique<ThemeSource>(m_theme.bytes(), volume);
}

std::unique_ptr<MusicSource> MediaMusicOutput::playLoop(std::vector<float> samples, float volume)
{
    return std::make_unique<LoopSource>(samples, volume);
}

MediaSoundOutput::MediaSoundOutput()
    : m_choirWav(angelicChoirSamples, 2)
{
}

MediaSoundOutput::~MediaSoundOutput() = default;

void MediaSoundOutput::enqueue(Voice voice, const std::vector<float>& samples)
{
    Line& l = line(voice);
    if (!l.sink)
        l.sink = makeShowAudioSink();
    if (!l.sink)
        return;
    l.queue.append(pcm16FromSamples(samples));
    if (l.sink->state() == QAudio::StoppedState)
        l.sink->start(&l.queue);
}

void MediaSoundOutput::stopVoice(Voice voice)
{
    Line& l = line(voice);
    l.queue.clear();
    if (l.sink && l.sink->state() != QAudio::StoppedState)
        l.sink->stop();
}

void MediaSoundOutput::playChoir(float volume)
{
    m_choir.reset();
    if (hasAudioOutput())
        m_choir = std::make_unique<WavPlayer>(m_choirWav.bytes(), false, volume);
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

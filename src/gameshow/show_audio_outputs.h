#pragma once

#include "gameshow/game_show_music.h"
#include "gameshow/pcm_playback.h"
#include "gameshow/wheel_sounds.h"

#include <QAudioSink>
#include <QFuture>
#include <QString>

#include <array>
#include <memory>

class SoundPlayer;

// A sound of ours as a WAV file, synthesised and written once on a worker thread where
// there is an audio output to play it, so that a show finds it ready.
class SynthesisedSound
{
public:
    SynthesisedSound(const QString& name, std::vector<float> (*synthesise)(), int channels);
    // The file's path, empty when it can't be written; waits for the synthesis if it is
    // still running (or starts it if it never did).
    QString file();

private:
    void start();

    QString m_name;
    std::vector<float> (*m_synthesise)();
    int m_channels;
    QFuture<QString> m_file;
};

// The music on the system's audio: the theme through a media player, the built loop
// through an audio sink pulling from a looping buffer; a theme the player can't open
// gives way to the loop. Without an audio output both stay silent.
class MediaMusicOutput final : public MusicOutput
{
public:
    MediaMusicOutput();

    std::unique_ptr<MusicSource> playTheme(float volume) override;
    std::unique_ptr<MusicSource> playLoop(std::vector<float> samples, float volume) override;

private:
    SynthesisedSound m_theme;
};

// The effects on the system's audio: the chimes and the blip through two audio sinks
// pulling from queues, the choir through a media player. Without an audio output every
// call is silent.
class MediaSoundOutput final : public WheelSoundOutput
{
public:
    MediaSoundOutput();
    ~MediaSoundOutput() override;
    MediaSoundOutput(const MediaSoundOutput&) = delete;
    MediaSoundOutput& operator=(const MediaSoundOutput&) = delete;

    void enqueue(Voice voice, const std::vector<float>& samples) override;
    void stopVoice(Voice voice) override;
    void playChoir(float volume) override;
    void setChoirVolume(float volume) override;
    void stopChoir() override;

private:
    // The sink goes before the queue it reads.
    struct Line
    {
        QueuedPcmDevice queue;
        std::unique_ptr<QAudioSink> sink;
    };

    Line& line(Voice voice) { return m_lines[size_t(voice)]; }

    std::array<Line, 2> m_lines;
    SynthesisedSound m_choirSound;
    std::unique_ptr<SoundPlayer> m_choir;
};

// The application's two managers on the system's audio and clock.
std::unique_ptr<GameShowMusic> makeGameShowMusic();
std::unique_ptr<WheelSounds> makeWheelSounds();

// The one music manager and the one sound manager that every show of a run plays
// through, each made when first asked for: making them synthesises sounds and opens the
// system's audio, which no window needs for its first frame.
class ShowAudio
{
public:
    GameShowMusic& music();
    WheelSounds& sounds();

private:
    std::unique_ptr<GameShowMusic> m_music;
    std::unique_ptr<WheelSounds> m_sounds;
};

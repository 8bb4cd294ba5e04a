#pragma once

#include <QObject>
#include <QString>

class SoundPlayback;

// Plays a sound file through the default audio output at a speed, starting from the top
// on every `play`. Where there is no audio device it plays silently; a file that can't be
// played is left out.
//
// The media player behind it lives on the application's one sound thread: making one
// loads the media framework's plug-ins, which the first time takes longer than a frame
// (and on a first run builds their registry), and loading the file takes a moment more.
// Made ahead of its first `play`, a player is ready by then; either way the window never
// waits for it.
class SoundPlayer : public QObject
{
    Q_OBJECT

public:
    SoundPlayer(const QString& file, double playbackRate, QObject* parent = nullptr);
    ~SoundPlayer() override;

    void play();
    void stop();
    // 0 is silent, 1 is full.
    void setVolume(float volume);
    // Played again and again without end; `finished` then only tells of a failure.
    void setLooping(bool looping);

    double playbackRate() const { return m_rate; }
    // Asked to play, and neither finished nor stopped since.
    bool isPlaying() const { return m_isPlaying; }

Q_SIGNALS:
    // The sound played to its end, or could not be played.
    void finished();

private:
    SoundPlayback* m_playback;
    double m_rate;
    bool m_isPlaying = false;
};

#pragma once

#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

// Plays a sound file through the default audio output at a speed, starting from the top
// on every `play`. Where there is no audio device it plays silently; a file that can't be
// played is left out.
class SoundPlayer : public QObject
{
    Q_OBJECT

public:
    SoundPlayer(const QString& file, double playbackRate, QObject* parent = nullptr);

    void play();
    void stop();
    // 0 is silent, 1 is full.
    void setVolume(float volume);
    // Played again and again without end; `finished` then only tells of a failure.
    void setLooping(bool looping);

    double playbackRate() const { return m_rate; }
    QMediaPlayer* mediaPlayer() const { return m_player; }

Q_SIGNALS:
    // The sound played to its end, or could not be played.
    void finished();

private:
    QMediaPlayer* m_player;
    QAudioOutput* m_output;
    double m_rate;
};

// Plays the geese's honk once at `playbackRate`; its player goes when the honk ends or
// with `owner`. False when there is no honk to play.
bool playHonk(QObject* owner, double playbackRate = 1.0);

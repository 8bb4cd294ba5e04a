#include "widgets/sound_player.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QPointer>
#include <QThread>
#include <QUrl>

// The media player of one SoundPlayer, made and driven on the sound thread.
class SoundPlayback : public QObject
{
    Q_OBJECT

public:
    void open(const QString& file, double rate)
    {
        m_player = new QMediaPlayer(this);
        m_output = new QAudioOutput(this);
        m_player->setAudioOutput(m_output);
        // The player ignores a rate set before the media is buffered.
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this, rate](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::BufferedMedia)
                m_player->setPlaybackRate(rate);
            else if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
                Q_EMIT finished();
        });
        connect(m_player, &QMediaPlayer::errorOccurred, this, &SoundPlayback::finished);
        m_player->setSource(QUrl::fromLocalFile(file));
    }

    void play()
    {
        m_player->setPosition(0);
        m_player->play();
    }

    void stop() { m_player->stop(); }
    void setVolume(float volume) { m_output->setVolume(volume); }
    void setLooping(bool looping) { m_player->setLoops(looping ? QMediaPlayer::Infinite : 1); }

Q_SIGNALS:
    void finished();

private:
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
};

namespace {

QPointer<QThread>& sharedSoundThread()
{
    static QPointer<QThread> thread;
    return thread;
}

// The players still there as the application goes (those of windows that outlive it)
// end with the thread, on it.
void endSoundThread()
{
    if (QThread* thread = sharedSoundThread()) {
        thread->quit();
        thread->wait();
        delete thread;
    }
}

QThread* soundThread()
{
    QPointer<QThread>& thread = sharedSoundThread();
    if (!thread) {
        thread = new QThread;
        thread->setObjectName(QStringLiteral("Sounds"));
        thread->start();
        qAddPostRoutine(endSoundThread);
    }
    return thread;
}

// Runs `command` on the playback, on its thread, after whatever it was asked before.
template <class Command>
void post(SoundPlayback* playback, Command command)
{
    QMetaObject::invokeMethod(playback, [playback, command] { command(*playback); }, Qt::QueuedConnection);
}

} // namespace

SoundPlayer::SoundPlayer(const QString& file, double playbackRate, QObject* parent)
    : QObject(parent)
    , m_playback(new SoundPlayback)
    , m_rate(playbackRate)
{
    m_playback->moveToThread(soundThread());
    connect(m_playback, &SoundPlayback::finished, this, [this] {
        m_isPlaying = false;
        Q_EMIT finished();
    });
    post(m_playback, [file, playbackRate](SoundPlayback& playback) { playback.open(file, playbackRate); });
}

SoundPlayer::~SoundPlayer()
{
    // Deleted on its thread, after the commands before; deleting the player silences it.
    m_playback->deleteLater();
}

void SoundPlayer::play()
{
    m_isPlaying = true;
    post(m_playback, [](SoundPlayback& playback) { playback.play(); });
}

void SoundPlayer::stop()
{
    m_isPlaying = false;
    post(m_playback, [](SoundPlayback& playback) { playback.stop(); });
}

void SoundPlayer::setVolume(float volume)
{
    post(m_playback, [volume](SoundPlayback& playback) { playback.setVolume(volume); });
}

void SoundPlayer::setLooping(bool looping)
{
    post(m_playback, [looping](SoundPlayback& playback) { playback.setLooping(looping); });
}

#include "sound_player.moc"

#include "widgets/sound_player.h"

#include "widgets/honk.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

SoundPlayer::SoundPlayer(const QString& file, double playbackRate, QObject* parent)
    : QObject(parent)
    , m_player(new QMediaPlayer(this))
    , m_output(new QAudioOutput(this))
    , m_rate(playbackRate)
{
    m_player->setAudioOutput(m_output);
    // The player ignores a rate set before the media is buffered.
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::BufferedMedia)
            m_player->setPlaybackRate(m_rate);
        else if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
            Q_EMIT finished();
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, &SoundPlayer::finished);
    m_player->setSource(QUrl::fromLocalFile(file));
}

void SoundPlayer::play()
{
    m_player->setPosition(0);
    m_player->play();
}

void SoundPlayer::stop()
{
    m_player->stop();
}

void SoundPlayer::setVolume(float volume)
{
    m_output->setVolume(volume);
}

void SoundPlayer::setLooping(bool looping)
{
    m_player->setLoops(looping ? QMediaPlayer::Infinite : 1);
}

bool playHonk(QObject* owner, double playbackRate)
{
    const QString file = honkSoundFile();
    if (file.isEmpty())
        return false;
    auto* player = new SoundPlayer(file, playbackRate, owner);
    QObject::connect(player, &SoundPlayer::finished, player, &QObject::deleteLater);
    player->play();
    return true;
}

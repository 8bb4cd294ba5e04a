/*
 * Feeds mono 16-bit PCM to audio sinks that pull their data. One device repeats a fixed buffer;
 * the other plays what is queued and wakes its sink on each append.
 */
#include "gameshow/pcm_playback.h"

#include "gameshow/synth_tools.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>
#include <cstring>

bool hasAudioOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

std::unique_ptr<QAudioSink> makeShowAudioSink()
{
    if (!hasAudioOutput())
        return nullptr;
    QAudioFormat format;
    format.setSampleRate(ShowSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return std::make_unique<QAudioSink>(format);
}

LoopingPcmDevice::LoopingPcmDevice(QByteArray pcm, QObject* parent)
    : QIODevice(parent)
    , m_pcm(std::move(pcm))
{
    // Opened at once so a sink can read from it; unbuffered, each read reaches readData.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 LoopingPcmDevice::bytesAvailable() const
{
    return m_pcm.isEmpty() ? 0 : m_pcm.size() + QIODevice::bytesAvailable();
}

qint64 LoopingPcmDevice::readData(char* data, qint64 maxSize)
{
    // An empty buffer also keeps the modulo below from dividing by zero.
    if (m_pcm.isEmpty())
        return 0;
    // Whole 16-bit samples only, so the loop never slips half a sample.
    maxSize -= maxSize % 2;
    qint64 written = 0;
    while (written < maxSize) {
        const qint64 chunk = std::min(maxSize - written, m_pcm.size() - m_position);
        std::memcpy(data + written, m_pcm.constData() + m_position, size_t(chunk));
        written += chunk;
        // With 1000 bytes, position 900 and 300 asked: 100 bytes are copied, then 200 from the
        // start, ending at position 200.
        m_position = (m_position + chunk) % m_pcm.size();
    }
    return written;
}

QueuedPcmDevice::QueuedPcmDevice(QObject* parent)
    : QIODevice(parent)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void QueuedPcmDevice::append(const QByteArray& pcm)
{
    m_queue.append(pcm);
    // A sink that ran dry waits for this to read again.
    Q_EMIT readyRead();
}

qint64 QueuedPcmDevice::readData(char* data, qint64 maxSize)
{
    // Reads whole samples only, never more than is queued; what is read leaves the front.
    const qint64 chunk = std::min(maxSize - maxSize % 2, m_queue.size());
    std::memcpy(data, m_queue.constData(), size_t(chunk));
    m_queue.remove(0, chunk);
    return chunk;
}

#pragma once

#include <QByteArray>
#include <QIODevice>

#include <memory>

class QAudioSink;

// Whether the system offers an audio output; without one, players stay silent and idle.
bool hasAudioOutput();

// A sink's pull source that plays its bytes around and around without end.
class LoopingPcmDevice final : public QIODevice
{
public:
    explicit LoopingPcmDevice(QByteArray pcm, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_pcm;
    qint64 m_position = 0;
};

// A sink's pull source that plays what is appended, one piece after another; empty, the
// sink idles until the next piece wakes it.
class QueuedPcmDevice final : public QIODevice
{
public:
    explicit QueuedPcmDevice(QObject* parent = nullptr);

    void append(const QByteArray& pcm);
    void clear() { m_queue.clear(); }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_queue.size() + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_queue;
};

// An audio sink for our mono 44.1 kHz sounds as 16-bit PCM on the default output, or none
// when there is no output.
std::unique_ptr<QAudioSink> makeShowAudioSink();

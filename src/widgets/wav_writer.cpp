/*
 * Converts float samples to little-endian 16-bit PCM and wraps them in a 44-byte RIFF/WAVE header.
 * The two append helpers write each header field little-endian.
 */
#include "widgets/wav_writer.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

void appendLE32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendLE16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

} // namespace

QByteArray pcm16FromSamples(std::span<const float> samples)
{
    QByteArray pcm(qsizetype(samples.size() * 2), Qt::Uninitialized);
    char* out = pcm.data();
    for (const float sample : samples) {
        // NaN and infinities become silence, and other values are clamped to -1..1.
        const float clipped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        // For example, 0.5 × 32767 = 16383.5 rounds to 16384, and -1 gives -32767.
        qToLittleEndian(qint16(std::lround(clipped * 32767.0f)), out);
        out += 2;
    }
    return pcm;
}

QByteArray wavFromSamples(std::span<const float> samples, int sampleRate, int channels)
{
    const QByteArray pcm = pcm16FromSamples(samples);
    QByteArray wav;
    wav.reserve(44 + pcm.size());
    wav.append("RIFF", 4);
    // The RIFF size counts the 36 header bytes after this field plus the data. For 1000 mono
    // samples, that is 2000 + 36 = 2036, in a 2044-byte file.
    appendLE32(wav, quint32(36 + pcm.size()));
    wav.append("WAVEfmt ", 8);
    appendLE32(wav, 16);             // format chunk size
    appendLE16(wav, 1);              // PCM
    appendLE16(wav, quint16(channels));
    appendLE32(wav, quint32(sampleRate));
    // For example, 44100 Hz stereo gives 44100 × 2 × 2 = 176400 bytes per second.
    appendLE32(wav, quint32(sampleRate * channels * 2)); // bytes per second
    appendLE16(wav, quint16(channels * 2));              // bytes per frame
    appendLE16(wav, 16);                                 // bits per sample
    wav.append("data", 4);
    appendLE32(wav, quint32(pcm.size()));
    wav.append(pcm);
    return wav;
}

#pragma once

#include <QByteArray>

#include <span>

// Samples from -1 to 1 (clipped beyond) as 16-bit PCM, interleaved when there are
// several channels.
QByteArray pcm16FromSamples(std::span<const float> samples);

// A RIFF WAVE file of 16-bit PCM, which QMediaPlayer plays.
QByteArray wavFromSamples(std::span<const float> samples, int sampleRate, int channels = 1);

#pragma once

#include <QByteArray>
#include <QString>

#include <span>

// Samples from -1 to 1 (clipped beyond) as 16-bit PCM, interleaved when there are
// several channels.
QByteArray pcm16FromSamples(std::span<const float> samples);

// A RIFF WAVE file of 16-bit PCM, which QMediaPlayer plays.
QByteArray wavFromSamples(std::span<const float> samples, int sampleRate, int channels = 1);

// Writes the samples as the WAV file `name` into a folder of the program's own that goes
// when the program ends, and returns its path; empty when it can't be written. Safe from
// any thread.
QString writeTemporarySoundFile(const QString& name, std::span<const float> samples, int sampleRate, int channels = 1);

// Removes the sound folders that earlier runs left behind when they ended without
// removing theirs (a crash, a kill); never the folder of a run still going.
void removeLeftoverSoundFolders();

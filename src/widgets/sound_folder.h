#pragma once

#include <QString>

#include <span>

// The folder of the run's own that holds the sounds it writes to play them, and the
// clearing away of those that earlier runs left behind.

// Writes the samples as the WAV file `name` into the run's sound folder, which goes
// when the program ends, and returns its path; empty when it can't be written. Safe from
// any thread.
QString writeTemporarySoundFile(const QString& name, std::span<const float> samples, int sampleRate, int channels = 1);

// Removes the sound folders that earlier runs left behind when they ended without
// removing theirs (a crash, a kill); never the folder of a run still going.
void removeLeftoverSoundFolders();

#pragma once

#include <QString>

#include <vector>

// The honk of our geese: a buzzy, nasal tone whose pitch falls, 0.42 s long, made by our
// own code rather than recorded.
inline constexpr int HonkSampleRate = 44100;

// Mono samples from -1 to 1 at `HonkSampleRate`, peaking below full scale.
std::vector<float> honkSamples();

// The honk as a WAV file, written on first use into a folder of its own that goes when
// the program ends; empty when it can't be written, which leaves the honk out.
QString honkSoundFile();

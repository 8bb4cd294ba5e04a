#pragma once

#include <array>
#include <vector>

// The pitches of the wheel's chimes, climbing C6, E6, G6, C7, E7.
inline constexpr std::array<double, 5> CasinoFrequencies{1046.5, 1318.51, 1567.98, 2093.0, 2637.02};

// A bell-like tick of 1,984 frames (about 45 ms, mono): a decaying tone with a second and a
// slightly sharp third partial over a short thump.
std::vector<float> chimeSamples(double frequency);

// The survey's pick sound, 6,615 frames (0.15 s, mono): a tone that jumps a fifth up,
// from 880 Hz to 1,320 Hz, after 70 ms.
std::vector<float> surveySelectSamples();

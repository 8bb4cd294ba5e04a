#pragma once

#include <vector>

// The music's stand-in when the theme can't play: 16 beats at 130 beats per minute
// (325,661 frames, mono, about 7.4 s) of alternating high and low ticks on every
// sixteenth, a sawtooth bass plucked on every eighth and C-minor chord stabs, meant to
// repeat without end.
std::vector<float> fallbackLoopSamples();

// The bass note of an eighth of the loop (counted from 0), in Hz; the line repeats every
// eight eighths.
double fallbackLoopBassFrequency(int eighth);

// The level of the chord stabs at a position of the loop in beats (0 to 16): each stab
// starts at 0, 3.5, 8 or 11.5 beats at full level, decays, and is cut 0.8 beat later.
double fallbackLoopStabEnvelope(double loopBeat);

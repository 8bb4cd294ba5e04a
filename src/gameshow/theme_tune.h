#pragma once

#include <vector>

// "GameShowTheme": the show's own tune, 8 bars of C minor at 130 beats per minute
// (32 beats, 651,323 stereo frames, about 14.8 s): kick, claps and hats, an octave
// bass, brass stabs and a fanfare lead over Cm, Ab, Bb, G, Cm, Ab, Fm, G7. Notes rise
// and fall smoothly and the loop starts and ends in silence, so it repeats without a
// click even where the player leaves a gap at the seam. Interleaved left/right.
std::vector<float> gameShowThemeSamples();

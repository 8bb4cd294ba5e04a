#pragma once

#include <vector>

// "AngelicChoir": a C-major chord sung on "ah" by seven parts of three voices each, from
// bass C3 to soprano E5, that swells in, holds and fades into a short hall echo
// (about 6.4 s, interleaved stereo). Played once when the wheel stops.
std::vector<float> angelicChoirSamples();

#pragma once

#include <QtGlobal>

// A real number as a 64-bit integer, its fraction cut off toward zero; beyond the
// integers it stops at their ends, and a number that is none (not a number) gives 0.
qint64 truncatedToInteger(double value);

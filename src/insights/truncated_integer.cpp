#include "insights/truncated_integer.h"

#include <cmath>
#include <limits>

qint64 truncatedToInteger(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exact as a double; every double below it converts without overflow.
    if (value >= 0x1p63)
        return std::numeric_limits<qint64>::max();
    if (value < -0x1p63)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

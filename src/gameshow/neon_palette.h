#pragma once

#include <QColor>

// The show's neon colours, at full opacity.
namespace Neon {

inline QColor cyan()
{
    return QColor::fromRgbF(0, 1, 1);
}

inline QColor pink()
{
    return QColor::fromRgbF(1, 0.1f, 0.6f);
}

inline QColor gold()
{
    return QColor::fromRgbF(1, 0.85f, 0.2f);
}

// The deep violet behind the wheel.
inline QColor darkStage()
{
    return QColor::fromRgbF(0.05f, 0, 0.1f);
}

} // namespace Neon

#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QFont>

class QPaintDevice;

// The look the show's curtain, survey board and wheel share: the platform's standard colours
// and the two type designs, in the show's points.
namespace ShowStyle {

enum class Design { Rounded, Monospaced };

// A font `pixels` points tall on `device` (the screen when none).
QFont font(qreal pixels, QFont::Weight weight, Design design, const QPaintDevice* device = nullptr);

// The platform's standard curves.
QEasingCurve easeOut();
QEasingCurve easeInOut();

inline QColor yellow()
{
    return QColor(255, 204, 0);
}

inline QColor green()
{
    return QColor(52, 199, 89);
}

inline QColor cyan()
{
    return QColor(50, 173, 230);
}

inline QColor pink()
{
    return QColor(255, 45, 85);
}

inline QColor purple()
{
    return QColor(175, 82, 222);
}

inline QColor mint()
{
    return QColor(0, 199, 190);
}

} // namespace ShowStyle

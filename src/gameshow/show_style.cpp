#include "gameshow/show_style.h"

#include <QGuiApplication>
#include <QPaintDevice>

namespace ShowStyle {

QFont font(qreal pixels, QFont::Weight weight, Design design, const QPaintDevice* device)
{
    QFont font = QGuiApplication::font();
    if (design == Design::Monospaced) {
        font.setFamily(QStringLiteral("monospace"));
        font.setStyleHint(QFont::Monospace);
    }
    // In points for the device, so a fraction of a size is kept when the text shrinks.
    const qreal dotsPerInch = device ? device->logicalDpiY() : 96.0;
    font.setPointSizeF(pixels * 72.0 / dotsPerInch);
    font.setWeight(weight);
    return font;
}

namespace {

QEasingCurve cubicBezier(QPointF first, QPointF second)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(first, second, QPointF(1, 1));
    return curve;
}

} // namespace

QEasingCurve easeOut()
{
    return cubicBezier({0, 0}, {0.58, 1});
}

QEasingCurve easeInOut()
{
    return cubicBezier({0.42, 0}, {0.58, 1});
}

} // namespace ShowStyle

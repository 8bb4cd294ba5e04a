/*
 * Computes the ribbon's waves, gradients and dots as pure functions of item count, box size and
 * time, so any stretch can be drawn on its own. Waves are sampled sine points. Gradients are built
 * from the stops nearest the shown stretch. ribbonDotsNear picks the dot indices that can reach a
 * stretch, ribbonDot places each of them, and ribbonDotStop links each dot to a gradient stop.
 */
#include "insights/wave_ribbon.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace {

// A dot never strays further than this from its place along the ribbon: its largest
// drift plus its largest radius.
constexpr qreal kDotReach = 40;

// The first dot of each layer takes this index value.
int dotIndexOffset(RibbonDotLayer layer)
{
    switch (layer) {
    // The offsets give each layer its own k, so equal indices in different layers differ in size
    // and phase.
    case RibbonDotLayer::A: return 2048;
    case RibbonDotLayer::B: return 500;
    case RibbonDotLayer::C: return 0;
    }
    return 0;
}

QColor withAlpha(QColor color, qreal opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

} // namespace

int PS3WavePath::pointCount() const
{
    // Eight segments per item, and at least 40: 5 items give 41 points.
    return std::max(8 * itemCount, 40) + 1;
}

QPointF PS3WavePath::point(int index, const QSizeF& size) const
{
    const int segments = pointCount() - 1;
    const double progress = double(index) / segments;
    // The points are spread evenly across the width, and the sine's argument grows by n × 0.85
    // radians over the whole width.
    return {size.width() / segments * index,
            size.height() * 0.5 + amplitude * std::sin(phase + progress * itemCount * 0.85)};
}

QPainterPath PS3WavePath::path(const QSizeF& size) const
{
    return path(size, 0, size.width());
}

QPainterPath PS3WavePath::path(const QSizeF& size, qreal left, qreal right) const
{
    const int segments = pointCount() - 1;
    const qreal dx = size.width() / segments;
    QPainterPath wave;
    if (dx <= 0)
        return wave;
    // Takes one point past each side of the stretch so the line reaches both edges: dx 10 with
    // [25, 55] gives points 2 to 6.
    const int first = std::clamp(int(std::floor(left / dx)), 0, segments);
    const int last = std::clamp(int(std::ceil(right / dx)), first, segments);
    wave.moveTo(point(first, size));
    for (int i = first + 1; i <= last; ++i)
        wave.lineTo(point(i, size));
    return wave;
}

QLinearGradient ribbonGradientSlice(int stopCount, qreal width, qreal left, qreal right,
                                    const std::function<QColor(int)>& stopColor, qreal opacity)
{
    if (stopCount <= 0)
        return QLinearGradient(0, 0, width, 0); // no stops: no colour
    if (stopCount == 1) {
        QLinearGradient single(0, 0, width, 0);
        single.setColorAt(0, withAlpha(stopColor(0), opacity));
        single.setColorAt(1, withAlpha(stopColor(0), opacity));
        return single;
    }
    // Stop j stands at width × j / (stopCount - 1).
    const qreal spacing = width / (stopCount - 1);
    // Five stops over 400 give a spacing of 100, and [150, 250] takes stops 1 to 3; the slice's
    // ends sit on those stops, so the stops map onto 0 to 1.
    const int first = std::clamp(int(std::floor(left / spacing)), 0, stopCount - 2);
    const int last = std::clamp(int(std::ceil(right / spacing)), first + 1, stopCount - 1);
    QLinearGradient slice(first * spacing, 0, last * spacing, 0);
    for (int j = first; j <= last; ++j)
        slice.setColorAt(double(j - first) / (last - first), withAlpha(stopColor(j), opacity));
    return slice;
}

double ribbonTime(double secondsSinceReferenceDate)
{
    // fmod keeps the sign of its input, so a negative time is shifted up into [0, 1000).
    const double t = std::fmod(secondsSinceReferenceDate, 1000.0);
    return t < 0 ? t + 1000.0 : t;
}

double ribbonTimeNow()
{
    // Worked out once, since the reference instant never changes.
    static const qint64 referenceDate = QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    return ribbonTime(double(QDateTime::currentMSecsSinceEpoch() - referenceDate) / 1000.0);
}

int ribbonDotCount(RibbonDotLayer layer, int itemCount)
{
    switch (layer) {
    case RibbonDotLayer::A: return std::max(8 * itemCount, 40);
    case RibbonDotLayer::B: return std::max(10 * itemCount, 50);
    case RibbonDotLayer::C: return std::max(14 * itemCount, 70);
    }
    return 0;
}

int ribbonDotStop(double f, int stopCount)
{
    if (stopCount <= 0)
        return -1;
    // f 0.5 with 6 stops gives 3; an f of 1 or more is held to the last stop, and a negative f
    // gives -1.
    const int stop = std::min(int(std::floor(f * stopCount)), stopCount - 1);
    return stop < 0 ? -1 : stop;
}

RibbonDot ribbonDot(RibbonDotLayer layer, int index, int itemCount, int stopCount, const QSizeF& size, double t)
{
    const int count = ribbonDotCount(layer, itemCount);
    const double k = index + dotIndexOffset(layer);
    const double midY = size.height() * 0.5;
    const double w = size.width();
    const double n = itemCount;
    RibbonDot dot;
    double f = 0, r = 0, x = 0, y = 0;
    switch (layer) {
    case RibbonDotLayer::A:
        // The layer offset shifts the slots and wraps round: with 40 dots, 2048 shifts each index
        // by 8, so index 32 lands in slot 0.
        f = double((index + dotIndexOffset(layer)) % count) / count;
        r = std::abs(std::sin(7.1 * k)) + 0.6;
        x = w * f + 25 * std::sin(0.15 * t + 1.1 * k) - r;
        y = midY + 170 * std::sin(19.3 * k) - r;
        dot.opacity = std::max(0.0, 0.55 * std::sin(0.4 * t + 2.3 * k));
        dot.colorOpacity = 0.85;
        break;
    case RibbonDotLayer::B:
        f = double((index + dotIndexOffset(layer)) % count) / count;
        r = 1.5 * std::abs(std::sin(3.1 * k)) + 1.0;
        x = w * f + 16 * std::sin(0.25 * t + 1.7 * k) - r;
        // B dots follow the back wave's curve and phase, plus a small drift over time.
        y = midY + 110 * std::sin(f * n * 0.85 + std::numbers::pi / 2.2) + 20 * std::sin(0.45 * t + 2.3 * k) - r;
        dot.opacity = 0.45 * std::abs(std::sin(0.6 * t + 1.1 * k)) + 0.15;
        break;
    case RibbonDotLayer::C:
        // C dots sit at slot centres in index order and follow the front wave's curve.
        f = (index + 0.5) / count;
        r = 3.5 * std::abs(std::sin(5.7 * k)) + 2.0;
        x = w * f + 18 * std::sin(0.3 * t + 1.5 * k) - r;
        y = midY + 75 * std::sin(f * n * 0.85) + 26 * std::sin(0.6 * t + 2.7 * k) - r;
        dot.opacity = 0.8 * std::abs(std::sin(0.8 * t + 1.9 * k)) + 0.15;
        // Only dots with a radius above 2.8 get a core, inset by 35% of the radius on each side.
        if (r > 2.8) {
            const double inset = 0.35 * r;
            dot.core = QRectF(x + inset, y + inset, 2 * r - 2 * inset, 2 * r - 2 * inset);
            dot.coreOpacity = 0.9 * dot.opacity;
        }
        break;
    }
    dot.square = QRectF(x, y, 2 * r, 2 * r);
    dot.stop = ribbonDotStop(f, stopCount);
    return dot;
}

QList<int> ribbonDotsNear(RibbonDotLayer layer, int itemCount, qreal width, qreal left, qreal right)
{
    QList<int> indices;
    const int count = ribbonDotCount(layer, itemCount);
    if (width <= 0 || right < left)
        return indices;
    // A dot stands at w × f with f = slot / count: slot = index + 0.5 in the top layer,
    // (index + offset) mod count in the others.
    const double half = layer == RibbonDotLayer::C ? 0.5 : 0.0;
    // Widens the stretch by kDotReach on both sides, then turns positions into slots: a width of
    // 1000 with 40 dots and [0, 100] gives slots 0 to 5.
    const int first = std::max(0, int(std::ceil((left - kDotReach) / width * count - half)));
    const int last = std::min(count - 1, int(std::floor((right + kDotReach) / width * count - half)));
    const int offset = dotIndexOffset(layer) % count;
    for (int slot = first; slot <= last; ++slot)
        indices.append(layer == RibbonDotLayer::C ? slot : (slot - offset + count) % count);
    return indices;
}

#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <numbers>
#include <optional>

// The decorative ribbon behind the release timeline: two still sine waves coloured by
// era, and three layers of dots that drift and twinkle with the time. Everything here is
// a value of the ribbon's own box (its width × RibbonHeight), so that the view draws
// only the stretch it shows.

inline constexpr qreal RibbonHeight = 514;

// An open polyline from the left edge to the right: N + 1 points, N = max(8n, 40) for n
// items, at y = mid + amplitude × sin(phase + (i / N) × n × 0.85).
struct PS3WavePath
{
    int itemCount = 0;
    qreal amplitude = 0;
    double phase = 0;

    int pointCount() const;
    QPointF point(int index, const QSizeF& size) const;
    // The whole wave, or, with a stretch, the points in it and one either side.
    QPainterPath path(const QSizeF& size) const;
    QPainterPath path(const QSizeF& size, qreal left, qreal right) const;
};

// How the ribbon strokes its two waves.
struct RibbonWave
{
    qreal amplitude;
    double phase;
    qreal strokeWidth;
    qreal colorOpacity; // of each colour stop
    qreal layerOpacity;
    qreal blurRadius;   // 0: sharp
};
inline constexpr RibbonWave RibbonBackWave{110, std::numbers::pi / 2.2, 8, 0.55, 0.7, 5};
inline constexpr RibbonWave RibbonFrontWave{75, 0, 24, 1.0, 0.95, 0};

// The gradient of a ribbon `width` wide whose `stopCount` colours stand evenly from its
// left edge to its right, each at `opacity`, over just the stretch [left, right]: built
// from the stops in the stretch and one either side, so the colours stay exact where a
// ribbon of thousands of stops is seen. Ribbon coordinates.
QLinearGradient ribbonGradientSlice(int stopCount, qreal width, qreal left, qreal right,
                                    const std::function<QColor(int)>& stopColor, qreal opacity);

// The dots' time: seconds since 1 January 2001 UTC, modulo 1000.
double ribbonTime(double secondsSinceReferenceDate);
double ribbonTimeNow();

enum class RibbonDotLayer { A, B, C }; // bottom to top; B is blurred
inline constexpr qreal RibbonDotBlurRadius = 2.5;

// max(8n, 40), max(10n, 50) and max(14n, 70) dots.
int ribbonDotCount(RibbonDotLayer layer, int itemCount);

// The colour stop of a dot at relative position f of `stopCount` stops; -1: white.
int ribbonDotStop(double f, int stopCount);

// One dot: a filled circle in `square`, drawn at `opacity` in its stop's colour (white
// for -1) at `colorOpacity`; a large dot of the top layer has a white core.
struct RibbonDot
{
    QRectF square;
    qreal opacity = 0;
    int stop = -1;
    qreal colorOpacity = 1;
    std::optional<QRectF> core;
    qreal coreOpacity = 0;
};
RibbonDot ribbonDot(RibbonDotLayer layer, int index, int itemCount, int stopCount, const QSizeF& size, double t);

// The dots of the layer that may reach into [left, right] of a ribbon `width` wide.
QList<int> ribbonDotsNear(RibbonDotLayer layer, int itemCount, qreal width, qreal left, qreal right);

#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

#include <array>

class QPainter;

// One of the four spotlights behind the survey board. It swings between two angles
// (degrees, clockwise on screen) about the narrow end of its beam, which stands at a
// fraction of the stage's width, 700 points below its bottom edge.
struct SpotlightBeam
{
    double startAngle;
    double endAngle;
    double swingSeconds;
    double widthFraction;
};

// Drawn in this order: the outer two swing inwards first, the inner two outwards.
inline constexpr std::array<SpotlightBeam, 4> SpotlightBeams{{
    {-25, 45, 4.2, 0.1},
    {-40, 30, 3.7, 0.25},
    {40, -30, 4.5, 0.75},
    {25, -45, 3.9, 0.9},
}};

// A beam's frame before it turns: 400 points wide and 1200 high.
inline constexpr QSizeF SpotlightBeamSize{400, 1200};

// The beam's angle `elapsed` seconds after it came on screen when its swing starts after
// `delay` seconds: its start angle until then, then an ease-in-out swing to the end angle
// and back, without end.
double spotlightBeamAngle(const SpotlightBeam& beam, double delay, double elapsed);

// The beam's outline in `rect`: as wide as the rectangle at its top, 40 points wide at
// its bottom.
QPainterPath lightBeamShape(const QRectF& rect);

// The four beams at their `angles`, as light over the black stage of `size`. The blurred
// beam is drawn once and kept.
void paintSpotlightRig(QPainter& painter, const QSizeF& size, const std::array<double, 4>& angles);

// The marquee lights: a 10-point dot every 26 points, one more row and column than fit
// whole, each twinkling at its own rate and phase.
struct MarqueeGrid
{
    int columns;
    int rows;
};
MarqueeGrid marqueeGrid(const QSizeF& size);
// How bright the dot at `row` and `column` is at `seconds`: from 0.15 to 0.9.
double marqueeDotBrightness(int row, int column, double seconds);
// The dark amber ground and its dots at `seconds`, in an area of `size` from (0, 0): the
// whole of it, or the ellipse that fills it.
enum class MarqueeArea { Whole, Ellipse };
void paintMarqueeDots(QPainter& painter, const QSizeF& size, double seconds, MarqueeArea area = MarqueeArea::Whole);

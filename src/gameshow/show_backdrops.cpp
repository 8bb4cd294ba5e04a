#include "gameshow/show_backdrops.h"

#include "gameshow/show_style.h"
#include "widgets/palette_style.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

double degrees(double radians)
{
    // Reduced first: the phases grow with the absolute time.
    return std::fmod(radians, 2 * Pi) * 180 / Pi;
}

QPointF onCircle(const QPointF& centre, double distance, double radians)
{
    return centre + QPointF(distance * std::cos(radians), distance * std::sin(radians));
}

} // namespace

void paintShowDots(QPainter& painter, const std::vector<ShowDot>& dots)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const ShowDot& dot : dots) {
        painter.setBrush(dot.color);
        const qreal radius = dot.diameter / 2;
        painter.drawEllipse(dot.centre, radius, radius);
    }
    painter.restore();
}

std::vector<ShowDot> RadialLEDMatrix::dots(const QSizeF& canvas)
{
    const QPointF centre(canvas.width() / 2, canvas.height() / 2);
    std::vector<ShowDot> dots;
    dots.reserve(Spokes * DotsPerSpoke);
    for (int i = 0; i < Spokes; ++i) {
        const double angle = 2 * Pi * i / Spokes;
        for (int j = 1; j <= DotsPerSpoke; ++j) {
            const QColor color = (i + j) % 3 == 0 ? ShowStyle::yellow()
                                 : (i + j) % 2 == 0 ? ShowStyle::cyan()
                                                    : ShowStyle::pink();
            dots.push_back({onCircle(centre, double(j) / DotsPerSpoke * canvas.width() / 2, angle), DotDiameter, color});
        }
    }
    return dots;
}

void RadialLEDMatrix::paint(QPainter& painter, const QSizeF& canvas)
{
    paintShowDots(painter, dots(canvas));
}

std::vector<FullEdgeCosmosVortexView::Arc> FullEdgeCosmosVortexView::arcs(const QSizeF& canvas, double t) const
{
    const QPointF centre(canvas.width() / 2, canvas.height() / 2);
    const double reach = 0.85 * std::max(canvas.width(), canvas.height());
    const std::array<QColor, 6> palette{gold, pink, cyan, Qt::white, ShowStyle::purple(), gold};
    const double phase = (isSpinning ? 5.5 : 0.9) * t;
    std::vector<Arc> arcs;
    arcs.reserve(ArcCount);
    for (int i = 0; i < ArcCount; ++i) {
        const double p = double(i) / ArcCount;
        const double start = 4 * Pi * p + (i % 2 == 0 ? 0.75 * phase : -0.5 * phase);
        arcs.push_back({centre, 140 + p * reach, degrees(start), isSpinning ? 198.0 : 90.0,
                        PaletteStyle::withOpacity(palette[size_t(i % 6)], isSpinning ? 0.9 : 0.4),
                        isSpinning ? qreal(3 + i % 4) : 2.0});
    }
    return arcs;
}

std::vector<ShowDot> FullEdgeCosmosVortexView::particles(const QSizeF& canvas, double t) const
{
    const int reach = int(0.85 * std::max(canvas.width(), canvas.height()));
    // The distances wrap at the reach; a canvas with less than a point of it has none.
    if (reach < 1)
        return {};
    const QPointF centre(canvas.width() / 2, canvas.height() / 2);
    const std::array<QColor, 6> palette{gold, pink, cyan, Qt::white, ShowStyle::purple(), gold};
    const double phase = (isSpinning ? 5.5 : 0.9) * t;
    std::vector<ShowDot> dots;
    dots.reserve(ParticleCount);
    for (int j = 0; j < ParticleCount; ++j) {
        const double direction = j % 2 == 0 ? 1 : -1.2;
        const double angle = std::fmod(11.3 * j + 0.8 * phase * direction, 2 * Pi);
        dots.push_back({onCircle(centre, 120 + (23 * j) % reach, angle), qreal(2 + j % 5),
                        PaletteStyle::withOpacity(palette[size_t(j % 6)], isSpinning ? 0.9 : 0.6)});
    }
    return dots;
}

void FullEdgeCosmosVortexView::paint(QPainter& painter, const QSizeF& canvas, double t) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const Arc& arc : arcs(canvas, t)) {
        painter.setPen(QPen(arc.color, arc.width, Qt::SolidLine, Qt::FlatCap));
        const QRectF circle(arc.centre.x() - arc.radius, arc.centre.y() - arc.radius, 2 * arc.radius, 2 * arc.radius);
        // Qt's angles grow anticlockwise, in sixteenths of a degree.
        painter.drawArc(circle, qRound(-arc.startAngle * 16), qRound(-arc.span * 16));
    }
    paintShowDots(painter, particles(canvas, t));
    painter.restore();
}

std::vector<ShowDot> ContinuousSpiralingSupernovaView::particles(const QSizeF& canvas, double t) const
{
    const QPointF centre(canvas.width() / 2, canvas.height() / 2);
    const double reach = 0.75 * std::max(canvas.width(), canvas.height());
    const std::array<QColor, 6> palette{gold, cyan, pink, Qt::white, ShowStyle::yellow(), ShowStyle::purple()};
    std::vector<ShowDot> dots;
    dots.reserve(Arms * ParticlesPerArm);
    for (int i = 0; i < Arms; ++i) {
        const double base = 2 * Pi * i / Arms;
        for (int j = 0; j < ParticlesPerArm; ++j) {
            double travelled = std::fmod(t + j * TravelSeconds / ParticlesPerArm, TravelSeconds);
            if (travelled < 0)
                travelled += TravelSeconds;
            const double p = travelled / TravelSeconds;
            const double angle = base + (i % 2 == 0 ? 2.2 : -2.2) * Pi * p;
            dots.push_back({onCircle(centre, reach * std::pow(p, 0.85), angle), std::max(12 * (1 - 0.6 * p), 2.0),
                            PaletteStyle::withOpacity(palette[size_t((i + j) % 6)], 0.9 * std::sin(Pi * p))});
        }
    }
    return dots;
}

void ContinuousSpiralingSupernovaView::paint(QPainter& painter, const QSizeF& canvas, double t) const
{
    paintShowDots(painter, particles(canvas, t));
}

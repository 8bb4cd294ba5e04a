/*
 * Draws the show's animated backdrops out of coloured dots and arcs. Each view computes its shapes
 * from the canvas size and a time t, then paints them; between frames only the vortex's layer
 * image is kept. The LED matrix sets dots along spokes from the centre. The cosmos vortex turns
 * thin arcs and particles around the centre on a layer drawn at the painter's pixel density. The
 * supernova sends particles out along spiralling arms, each restarting at the centre when its
 * travel time is up.
 */
#include "gameshow/show_backdrops.h"

#include "gameshow/neon_picture.h"
#include "gameshow/show_style.h"
#include "widgets/palette_style.h"

#include <QPainter>
#include <QPolygonF>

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

// The band of pixels that an arc's line covers, as polygons: only the stretches that can
// show on `visible` (a large arc mostly runs outside the window), its edges following the
// circle to within a fifth of a point.
std::vector<QPolygonF> visibleBands(const FullEdgeCosmosVortexView::Arc& arc, const QRectF& visible)
{
    // Clamped so a wide line near the centre keeps a radius of at least zero.
    const double inner = std::max(0.0, arc.radius - arc.width / 2);
    const double outer = arc.radius + arc.width / 2;
    // A chord over angle θ strays r(1 − cos θ/2) from the circle. Setting that to 0.2 gives this
    // step: about 0.04 radians at a radius of 1000, so a 90 degree arc takes 40 chunks. The min
    // keeps acos's argument at zero or more for tiny circles.
    const double step = 2 * std::acos(1 - std::min(1.0, 0.2 / outer));
    const double start = arc.startAngle * Pi / 180;
    const double span = arc.span * Pi / 180;
    const int chunks = std::max(1, int(std::ceil(span / step)));
    // A chunk counts as showing if its box comes within the line's width of the window.
    const QRectF reach = visible.adjusted(-arc.width, -arc.width, arc.width, arc.width);

    std::vector<QPolygonF> bands;
    QPolygonF outerEdge;
    QPolygonF innerEdge;
    const auto closeBand = [&] {
        if (outerEdge.size() >= 2) {
            QPolygonF band = outerEdge;
            for (qsizetype i = innerEdge.size() - 1; i >= 0; --i)
                band << innerEdge[i];
            bands.push_back(std::move(band));
        }
        outerEdge.clear();
        innerEdge.clear();
    };
    for (int k = 0; k < chunks; ++k) {
        const double from = start + span * k / chunks;
        const double to = start + span * (k + 1) / chunks;
        const QPointF outerFrom = onCircle(arc.centre, outer, from);
        const QPointF outerTo = onCircle(arc.centre, outer, to);
        const QPointF innerFrom = onCircle(arc.centre, inner, from);
        const QPointF innerTo = onCircle(arc.centre, inner, to);
        const QRectF chunk = QPolygonF({outerFrom, outerTo, innerTo, innerFrom}).boundingRect();
        if (!chunk.intersects(reach)) {
            // A hidden chunk ends the band, so the next stretch that shows becomes a polygon of
            // its own.
            closeBand();
            continue;
        }
        // Each later chunk begins where the last one ended, so only its far corners are added.
        if (outerEdge.isEmpty()) {
            outerEdge << outerFrom;
            innerEdge << innerFrom;
        }
        outerEdge << outerTo;
        innerEdge << innerTo;
    }
    closeBand();
    return bands;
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
            // Colour goes by i + j: multiples of 3 are yellow, other evens cyan, the rest pink. On
            // spoke 0 the dots run pink, cyan, yellow.
            const QColor color = (i + j) % 3 == 0 ? ShowStyle::yellow()
                                 : (i + j) % 2 == 0 ? ShowStyle::cyan()
                                                    : ShowStyle::pink();
            // j starts at 1, so no dot lies on the centre, and the last lies half the width out.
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
        // Arcs start spread over two turns; even ones turn forwards at 0.75 of the phase, odd ones
        // backwards at 0.5.
        const double start = 4 * Pi * p + (i % 2 == 0 ? 0.75 * phase : -0.5 * phase);
        // Spinning arcs are longer, stronger and wider: 198 degrees, opacity 0.9 and 3 to 6
        // points, against 90 degrees, 0.4 and 2.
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
        // Even particles turn forwards, odd ones backwards 1.2 times as fast.
        const double angle = std::fmod(11.3 * j + 0.8 * phase * direction, 2 * Pi);
        // With a reach of 850, particle 40 lies 120 + 920 mod 850 = 190 out.
        dots.push_back({onCircle(centre, 120 + (23 * j) % reach, angle), qreal(2 + j % 5),
                        PaletteStyle::withOpacity(palette[size_t(j % 6)], isSpinning ? 0.9 : 0.6)});
    }
    return dots;
}

void FullEdgeCosmosVortexView::paint(QPainter& painter, const QSizeF& canvas, double t, QImage& layer) const
{
    // The layer has the pixels the painter covers, also on a stage drawn shrunk, where
    // they are fewer than the points: its painter scales rather than its pixel ratio,
    // which a painter takes as no less than 1.
    const qreal ratio = pixelsPerPoint(painter);
    const QSize pixels = (canvas * ratio).toSize();
    // A zero canvas or ratio gives no pixels, and nothing is drawn.
    if (pixels.isEmpty())
        return;
    // The layer is reallocated only when its size changes, and cleared every frame.
    if (layer.size() != pixels)
        layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter onLayer(&layer);
        onLayer.scale(ratio, ratio);
        onLayer.setRenderHint(QPainter::Antialiasing);
        onLayer.setPen(Qt::NoPen);
        // The arcs lie apart from one another on a transparent layer, so each may simply
        // replace what is under it. That keeps the long thin shapes' blending on this
        // thread, several times faster than handing their many small runs of pixels to
        // helper threads, which blending over would do.
        onLayer.setCompositionMode(QPainter::CompositionMode_Source);
        const QRectF visible(QPointF(0, 0), canvas);
        for (const Arc& arc : arcs(canvas, t)) {
            onLayer.setBrush(arc.color);
            for (const QPolygonF& band : visibleBands(arc, visible))
                onLayer.drawPolygon(band);
        }
        onLayer.setCompositionMode(QPainter::CompositionMode_SourceOver);
        paintShowDots(onLayer, particles(canvas, t));
    }
    // Drawn into the canvas's points, so the layer's pixels map back onto the painter's: a 400 ×
    // 300 canvas at ratio 2 uses an 800 × 600 layer.
    painter.drawImage(QRectF(QPointF(0, 0), canvas), layer);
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
            // An arm's particles are spaced evenly through the travel time. fmod keeps a negative
            // t negative, so it is moved back into range.
            double travelled = std::fmod(t + j * TravelSeconds / ParticlesPerArm, TravelSeconds);
            if (travelled < 0)
                travelled += TravelSeconds;
            const double p = travelled / TravelSeconds;
            const double angle = base + (i % 2 == 0 ? 2.2 : -2.2) * Pi * p;
            // Distance grows as p to the 0.85 and size shrinks from 12 to 4.8 points. Opacity is
            // 0.9 × sin(πp): zero at the centre and at the end, 0.9 halfway.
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

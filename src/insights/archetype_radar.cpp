/*
 * Lays out and paints the hexagonal radar chart of an ArchetypeProfile. archetypeRadarGeometry
 * computes every point from the size and the scores alone: the radius, four ring radii, the spoke
 * tips, the label centres and the score polygon. Every vertex comes from radarVertex, so axis i
 * has the same angle in the rings, the spokes, the labels and the scores. paintArchetypeRadar
 * draws from that geometry between save and restore, so the painter's state is as it was
 * afterwards.
 */
#include "insights/archetype_radar.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The margin kept between the outer ring and the shorter side's edge; label centres, 20 beyond the
// tips, sit 10 inside the edge.
constexpr qreal RadarLabelInset = 30;
constexpr qreal RadarLabelGap = 20;

// Vertex i of n, the first straight up and the others clockwise (y grows downwards).
QPointF radarVertex(const QPointF& centre, int i, int n, qreal distance)
{
    // For n = 6, vertex 0 is at −90°, which is straight up because y grows downwards. Vertex 1 is
    // at −30°, to the right and up, so the vertices run clockwise on screen.
    const double angle = i * 2 * std::numbers::pi / n - std::numbers::pi / 2;
    return centre + QPointF(distance * std::cos(angle), distance * std::sin(angle));
}

template <class Distance>
QPainterPath closedPolygon(const QRectF& rect, int n, Distance distance)
{
    QPainterPath path;
    // Returning early keeps radarVertex from dividing by zero.
    if (n < 1)
        return path;
    const QPointF centre = rect.center();
    path.moveTo(radarVertex(centre, 0, n, distance(0)));
    for (int i = 1; i < n; ++i)
        path.lineTo(radarVertex(centre, i, n, distance(i)));
    path.closeSubpath();
    return path;
}

} // namespace

QPainterPath polygonPath(const QRectF& rect, int sides, qreal radius)
{
    return closedPolygon(rect, sides, [radius](int) { return radius; });
}

QPainterPath statPolygonPath(const QRectF& rect, const QList<double>& stats, double maxStat, qreal radius)
{
    // A maxStat of 0 or less puts every vertex at the centre instead of dividing by it. Example: a
    // score of 10 of 20 at radius 110 lies 55 from the centre.
    return closedPolygon(rect, int(stats.size()),
                         [&](int i) { return maxStat > 0 ? radius * stats[i] / maxStat : 0.0; });
}

QPainterPath ArchetypeRadarGeometry::ring(int index) const
{
    // `index` is not checked; it must lie from 0 to ringCount − 1.
    return polygonPath(bounds, int(axes.size()), ringRadii[size_t(index)]);
}

ArchetypeRadarGeometry archetypeRadarGeometry(const QSizeF& size, const ArchetypeProfile& profile)
{
    ArchetypeRadarGeometry geometry;
    geometry.bounds = QRectF(QPointF(0, 0), size);
    geometry.centre = geometry.bounds.center();
    // 280 × 280 gives 140 − 30 = 110; 120 × 120 gives 30. Below 60 on the shorter side the radius
    // is clamped at 0.
    geometry.radius = std::max(0.0, std::min(size.width(), size.height()) / 2 - RadarLabelInset);
    for (int k = 0; k < ArchetypeRadarGeometry::ringCount; ++k)
        geometry.ringRadii[size_t(k)] = geometry.radius * (k + 1) * 0.25;
    geometry.labelDistance = geometry.radius + RadarLabelGap;

    // The axis order of the chart, which differs from the STR-first order of the profile: axis
    // index i is not an ability index.
    const std::array<std::pair<const char*, int>, 6> axisOrder{{
        {"INT", profile.int_},
        {"WIS", profile.wis},
        {"CHA", profile.cha},
        {"STR", profile.str},
        {"DEX", profile.dex},
        {"CON", profile.con},
    }};
    const int n = int(axisOrder.size());
    QList<double> scores;
    for (int i = 0; i < n; ++i) {
        RadarAxis& axis = geometry.axes[size_t(i)];
        axis.abbreviation = QString::fromLatin1(axisOrder[size_t(i)].first);
        axis.score = axisOrder[size_t(i)].second;
        axis.tip = radarVertex(geometry.centre, i, n, geometry.radius);
        axis.labelCentre = radarVertex(geometry.centre, i, n, geometry.labelDistance);
        // Matched on the same abbreviations that makeArchetypeProfile writes into topStats, so
        // exactly the top two axes are highlighted.
        axis.isTopStat = profile.topStats.contains(axis.abbreviation);
        scores.append(axis.score);
    }
    geometry.scorePolygon = statPolygonPath(geometry.bounds, scores, ArchetypeRadarGeometry::maxStat, geometry.radius);
    return geometry;
}

void paintArchetypeRadar(QPainter& painter, const QSizeF& size, const ArchetypeProfile& profile,
                         const ArchetypeRadarStyle& style)
{
    const ArchetypeRadarGeometry geometry = archetypeRadarGeometry(size, profile);
    // Multiplies the colour's own alpha, so a style colour that is already translucent becomes
    // fainter still.
    const auto faded = [](QColor color, qreal opacity) {
        color.setAlphaF(color.alphaF() * opacity);
        return color;
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(faded(style.grey, 0.2), 1));
    for (int k = 0; k < ArchetypeRadarGeometry::ringCount; ++k)
        painter.drawPath(geometry.ring(k));
    painter.setPen(QPen(faded(style.grey, 0.3), 1));
    for (const RadarAxis& axis : geometry.axes)
        painter.drawLine(geometry.centre, axis.tip);

    // Fill first and stroke second, so the 3-pixel outline lies over the edge of the fill.
    painter.fillPath(geometry.scorePolygon, faded(style.accent, 0.4));
    painter.strokePath(geometry.scorePolygon, QPen(style.accent, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    painter.setFont(style.labelFont);
    for (const RadarAxis& axis : geometry.axes) {
        // The top two abbreviations take the accent colour, the other four the grey.
        painter.setPen(axis.isTopStat ? style.accent : style.grey);
        // A box far larger than any label, centred on the label's place.
        const QSizeF box(size.width() + 100, size.height() + 100);
        painter.drawText(QRectF(axis.labelCentre - QPointF(box.width() / 2, box.height() / 2), box), Qt::AlignCenter,
                         axis.abbreviation);
    }
    painter.restore();
}

#pragma once

#include "insights/archetype_profile.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>

class QPainter;

// The radar chart of an archetype profile: six axes from the centre (INT straight up,
// then clockwise WIS, CHA, STR, DEX, CON), four hexagonal grid rings, the polygon of the
// scores out of 20 and the abbreviations around it. The insights sheet draws it at
// 280 × 280, the poster at 120 × 120.

// A closed polygon of `sides` vertices at `radius` from the centre of `rect`, the first
// straight up and the others clockwise. Empty for fewer than one side.
QPainterPath polygonPath(const QRectF& rect, int sides, qreal radius);
// The same with vertex i at `radius` × stats[i] / maxStat. Empty without stats.
QPainterPath statPolygonPath(const QRectF& rect, const QList<double>& stats, double maxStat, qreal radius);

struct RadarAxis
{
    QString abbreviation;
    int score = 1;
    QPointF tip;         // the end of the spoke, on the outer ring
    QPointF labelCentre; // 20 beyond the tip
    bool isTopStat = false;
};

struct ArchetypeRadarGeometry
{
    static constexpr int ringCount = 4;
    static constexpr double maxStat = 20;

    QRectF bounds;
    QPointF centre;
    qreal radius = 0; // half the smaller side, less 30 for the labels; never below 0
    std::array<qreal, ringCount> ringRadii{};
    qreal labelDistance = 0;
    std::array<RadarAxis, 6> axes;
    QPainterPath scorePolygon;

    QPainterPath ring(int index) const; // 0 is the innermost
};

ArchetypeRadarGeometry archetypeRadarGeometry(const QSizeF& size, const ArchetypeProfile& profile);

struct ArchetypeRadarStyle
{
    QColor accent;                 // the score polygon and the top two labels
    QColor grey{142, 142, 147};    // grid, spokes and the other labels
    QFont labelFont;               // 12 black rounded in the sheet
};

// Paints the chart into the rectangle (0, 0, size) of the painter's coordinates.
void paintArchetypeRadar(QPainter& painter, const QSizeF& size, const ArchetypeProfile& profile,
                         const ArchetypeRadarStyle& style);

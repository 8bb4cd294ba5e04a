/*
 * Checks the radar layout built by archetypeRadarGeometry for a profile in a square. The centre is
 * the middle of the square. The radius is half the side less 30, and four ring hexagons sit at
 * quarters of it. Six axes run clockwise from INT pointing up, with label centres 20 beyond the
 * tips. The score polygon puts each vertex at score / 20 of the radius, and top stats are flagged
 * for accent. The painting test reuses the same geometry to find the labels and polygon that
 * paintArchetypeRadar drew.
 */
#include "insights/archetype_radar.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

// Builds a profile with only the scores and topStats set; the other text fields stay default.
ArchetypeProfile profileOf(int str, int dex, int con, int int_, int wis, int cha, QStringList topStats)
{
    ArchetypeProfile profile;
    profile.str = str;
    profile.dex = dex;
    profile.con = con;
    profile.int_ = int_;
    profile.wis = wis;
    profile.cha = cha;
    profile.topStats = std::move(topStats);
    return profile;
}

qreal distance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The distances of a closed polygon's vertices from a point.
QList<qreal> vertexDistances(const QPainterPath& path, const QPointF& centre)
{
    QList<qreal> distances;
    for (int i = 0; i < path.elementCount() - 1; ++i) // the last element closes the path
        distances.append(distance(path.elementAt(i), centre));
    return distances;
}

// A profile of all ones whose topStats are STR and DEX, so the ring, label and accent tests can
// ignore the scores.
const ArchetypeProfile allOnes = profileOf(1, 1, 1, 1, 1, 1, {"STR", "DEX"});

} // namespace

TEST(ArchetypeRadar, RingsAndLabelsStandAtTheirDistancesForTheSheetAndThePoster)
{
    struct Case
    {
        qreal side;
        qreal radius;
        std::array<qreal, 4> rings;
        qreal labels;
    };
    // For side 280, the radius is 140 - 30 = 110, the rings are at 27.5, 55, 82.5 and 110, and the
    // labels are at 110 + 20 = 130. For side 120, the radius is 60 - 30 = 30 and the labels are at
    // 50.
    const Case cases[] = {
        {280, 110, {27.5, 55, 82.5, 110}, 130},
        {120, 30, {7.5, 15, 22.5, 30}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        const ArchetypeRadarGeometry geometry = archetypeRadarGeometry(QSizeF(c.side, c.side), allOnes);
        EXPECT_EQ(geometry.centre, QPointF(c.side / 2, c.side / 2));
        EXPECT_DOUBLE_EQ(geometry.radius, c.radius);
        for (int k = 0; k < 4; ++k) {
            EXPECT_DOUBLE_EQ(geometry.ringRadii[size_t(k)], c.rings[size_t(k)]);
            for (qreal d : vertexDistances(geometry.ring(k), geometry.centre))
                EXPECT_NEAR(d, c.rings[size_t(k)], 1e-9);
        }
        for (const RadarAxis& axis : geometry.axes) {
            EXPECT_NEAR(distance(axis.tip, geometry.centre), c.radius, 1e-9);
            EXPECT_NEAR(distance(axis.labelCentre, geometry.centre), c.labels, 1e-9);
        }
    }
}

TEST(ArchetypeRadar, AxesRunClockwiseFromIntStraightUp)
{
    const ArchetypeRadarGeometry geometry =
        archetypeRadarGeometry(QSizeF(280, 280), profileOf(2, 3, 4, 5, 6, 7, {"CHA", "WIS"}));
    const char* order[] = {"INT", "WIS", "CHA", "STR", "DEX", "CON"};
    const int scores[] = {5, 6, 7, 2, 3, 4};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(geometry.axes[i].abbreviation, QLatin1String(order[i]));
        EXPECT_EQ(geometry.axes[i].score, scores[i]);
    }
    // Qt's y axis points down, so INT's tip straight up is at the centre's y minus the radius: 140
    // - 110 = 30.
    EXPECT_NEAR(geometry.axes[0].tip.x(), 140, 1e-9); // INT up
    EXPECT_NEAR(geometry.axes[0].tip.y(), 30, 1e-9);
    EXPECT_GT(geometry.axes[1].tip.x(), 140); // WIS upper right
    EXPECT_LT(geometry.axes[1].tip.y(), 140);
    // STR is the fourth of six axes, which puts it opposite INT at 140 + 110 = 250.
    EXPECT_NEAR(geometry.axes[3].tip.y(), 250, 1e-9); // STR down
    EXPECT_LT(geometry.axes[5].tip.x(), 140); // CON upper left
    EXPECT_LT(geometry.axes[5].tip.y(), 140);
}

TEST(ArchetypeRadar, ScoresPlaceTheVerticesOnTheRings)
{
    // INT 20 on the outer ring, WIS 10 on the second, the rest at a twentieth.
    const ArchetypeRadarGeometry scored =
        archetypeRadarGeometry(QSizeF(280, 280), profileOf(1, 1, 1, 20, 10, 1, {"INT", "WIS"}));
    const QList<qreal> distances = vertexDistances(scored.scorePolygon, scored.centre);
    ASSERT_EQ(distances.size(), 6);
    // INT 20 reaches the full radius of 110, WIS 10 reaches half of it, 55, and DEX 1 reaches 110
    // / 20 = 5.5.
    EXPECT_NEAR(distances[0], 110, 1e-9);
    EXPECT_NEAR(distances[1], 55, 1e-9);
    EXPECT_NEAR(distances[2], 5.5, 1e-9);

    // All ones: the small hexagon at 5.5 from the centre.
    const ArchetypeRadarGeometry small = archetypeRadarGeometry(QSizeF(280, 280), allOnes);
    for (qreal d : vertexDistances(small.scorePolygon, small.centre))
        EXPECT_NEAR(d, 5.5, 1e-9);
}

TEST(ArchetypeRadar, OnlyTheTopStatsAreAccented)
{
    const ArchetypeRadarGeometry geometry = archetypeRadarGeometry(QSizeF(280, 280), allOnes);
    QStringList accented;
    for (const RadarAxis& axis : geometry.axes)
        if (axis.isTopStat)
            accented << axis.abbreviation;
    EXPECT_EQ(accented, QStringList({"STR", "DEX"}));
}

TEST(ArchetypeRadar, NoSidesOrNoStatsGiveEmptyPaths)
{
    const QRectF rect(0, 0, 100, 100);
    EXPECT_TRUE(polygonPath(rect, 0, 40).isEmpty());
    EXPECT_TRUE(statPolygonPath(rect, {}, 20, 40).isEmpty());
    // A path with n vertices has n elements plus one closing element: six sides give 7 and three
    // stats give 4. Zero sides or no stats give an empty path.
    EXPECT_EQ(polygonPath(rect, 6, 40).elementCount(), 7);
    EXPECT_EQ(statPolygonPath(rect, {20, 20, 20}, 20, 40).elementCount(), 4);
}

TEST(ArchetypeRadar, PaintsTheScoresInTheAccentAndTheOtherLabelsInGrey)
{
    const ArchetypeProfile profile = profileOf(20, 1, 1, 1, 1, 20, {"STR", "CHA"});
    QImage image(280, 280, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font;
    font.setPixelSize(12);
    font.setWeight(QFont::Black);
    // A pure blue accent is easy to tell apart from the grey, whose three channels differ by at
    // most 5.
    const ArchetypeRadarStyle style{Qt::blue, QColor(142, 142, 147), font};
    paintArchetypeRadar(painter, image.size(), profile, style);
    painter.end();

    // The geometry is recomputed from the same size and profile, so the test knows where each
    // label was painted.
    const ArchetypeRadarGeometry geometry = archetypeRadarGeometry(image.size(), profile);
    // Collects every non-white pixel in a 25 by 13 box centred on a label.
    const auto inks = [&image](const QPointF& centre) {
        QList<QRgb> colours;
        for (int y = int(centre.y()) - 6; y <= int(centre.y()) + 6; ++y)
            for (int x = int(centre.x()) - 12; x <= int(centre.x()) + 12; ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    colours << image.pixel(x, y);
        return colours;
    };
    for (const RadarAxis& axis : geometry.axes) {
        SCOPED_TRACE(axis.abbreviation.toStdString());
        const QList<QRgb> colours = inks(axis.labelCentre);
        ASSERT_FALSE(colours.isEmpty());
        // Blue ink only on the top stats' labels; grey ink has equal channels near enough.
        const bool anyBlue = std::any_of(colours.begin(), colours.end(),
                                         [](QRgb c) { return qBlue(c) > qRed(c) + 60; });
        EXPECT_EQ(anyBlue, axis.isTopStat);
    }
    // The polygon reaches STR's tip at the bottom, filled with the accent beside it.
    const QRgb nearStrTip = image.pixel(140, 240);
    EXPECT_GT(qBlue(nearStrTip), qRed(nearStrTip) + 60);
}

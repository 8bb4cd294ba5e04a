/*
 * Tests the ribbon drawing helpers: the wave path's point count and slicing, and gradient slices
 * that agree with the whole ribbon's gradient. It also covers the three dot layers' counts, stops,
 * sizes and visible stretches, and the clock that drives them wrapping every thousand seconds.
 * kBox is the ribbon size for three items, 192 × 3 + 600 wide. colorAt recomputes a gradient's
 * colour independently, so slices can be compared with the whole.
 */
#include "insights/wave_ribbon.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cmath>

namespace {

const QSizeF kBox(1176, RibbonHeight);

// The colour a gradient shows at x (its stops interpolated in straight RGBA).
QColor colorAt(const QLinearGradient& gradient, qreal x)
{
    // Assumes a horizontal gradient: x is mapped to its place between the start and the final
    // stop, clamped to 0..1.
    const qreal span = gradient.finalStop().x() - gradient.start().x();
    const qreal at = std::clamp((x - gradient.start().x()) / span, 0.0, 1.0);
    const QGradientStops stops = gradient.stops();
    for (qsizetype i = 1; i < stops.size(); ++i) {
        // Finds the first stop at or past the position and blends it with the one before; a
        // position past every stop falls through to the last colour.
        if (at > stops[i].first)
            continue;
        const auto& [p0, c0] = stops[i - 1];
        const auto& [p1, c1] = stops[i];
        // Two stops at the same position give the earlier colour rather than a division by zero.
        const qreal u = p1 > p0 ? (at - p0) / (p1 - p0) : 0;
        const auto mix = [u](float a, float b) { return a + (b - a) * float(u); };
        return QColor::fromRgbF(mix(c0.redF(), c1.redF()), mix(c0.greenF(), c1.greenF()), mix(c0.blueF(), c1.blueF()),
                                mix(c0.alphaF(), c1.alphaF()));
    }
    return stops.last().second;
}

bool sameColor(const QColor& a, const QColor& b)
{
    // Each channel must agree within 1e-3, allowing for float rounding in the blend.
    return std::abs(a.redF() - b.redF()) < 1e-3 && std::abs(a.greenF() - b.greenF()) < 1e-3
        && std::abs(a.blueF() - b.blueF()) < 1e-3 && std::abs(a.alphaF() - b.alphaF()) < 1e-3;
}

QColor stopColor(int j)
{
    // Hues 47 degrees apart, so neighbouring stops differ and a wrong stop would show.
    return QColor::fromHsv((j * 47) % 360, 200, 220);
}

} // namespace

TEST(PS3WavePath, PointCountsFollowTheItems)
{
    struct Case
    {
        int items;
        int points;
    };
    // Counts are max(41, 8 × items + 1): 6 items give 49 and 40000 give 320001. The first point
    // sits at x 0 and the last at the box's width.
    for (const Case c : {Case{0, 41}, Case{3, 41}, Case{5, 41}, Case{6, 49}, Case{10, 81}, Case{40000, 320001}}) {
        SCOPED_TRACE(c.items);
        const PS3WavePath wave{c.items, 75, 0};
        EXPECT_EQ(wave.pointCount(), c.points);
        EXPECT_EQ(wave.point(0, kBox).x(), 0);
        EXPECT_DOUBLE_EQ(wave.point(c.points - 1, kBox).x(), kBox.width());
    }
    // A full path has one element per point.
    EXPECT_EQ(PS3WavePath({3, 75, 0}).path(kBox).elementCount(), 41);
}

TEST(PS3WavePath, WithoutItemsBothWavesAreFlat)
{
    const qreal mid = RibbonHeight / 2;
    for (const RibbonWave& style : {RibbonBackWave, RibbonFrontWave}) {
        const PS3WavePath wave{0, style.amplitude, style.phase};
        // With no items every point sits at mid + amplitude × sin(phase).
        for (int i = 0; i < wave.pointCount(); ++i)
            EXPECT_DOUBLE_EQ(wave.point(i, kBox).y(), mid + style.amplitude * std::sin(style.phase));
    }
    // The back wave's flat line lies about 109 past the middle.
    EXPECT_NEAR(PS3WavePath({0, RibbonBackWave.amplitude, RibbonBackWave.phase}).point(7, kBox).y() - mid, 109.0, 1.0);
}

TEST(PS3WavePath, AStretchHoldsItsPointsAndOneEitherSide)
{
    const PS3WavePath wave{1000, 110, 1.0}; // 8001 points, 24.075 apart
    const QSizeF box(192 * 1000 + 600, RibbonHeight);
    // Asks for x 5000 to 5950. The slice must start at the last point at or before 5000 and end at
    // the first at or after 5950, at most one spacing beyond the stretch.
    const QPainterPath slice = wave.path(box, 5000, 5950);
    ASSERT_GT(slice.elementCount(), 2);
    EXPECT_LE(slice.elementAt(0).x, 5000);
    EXPECT_GT(slice.elementAt(0).x, 5000 - 25);
    EXPECT_GE(slice.elementAt(slice.elementCount() - 1).x, 5950);
    EXPECT_LT(slice.elementAt(slice.elementCount() - 1).x, 5950 + 25);
    // 5000 / 24.075 is about 207.7, so point 207 opens the slice and point 208 is its second
    // element.
    const QPointF second = wave.point(int(std::floor(5000 / (box.width() / 8000))) + 1, box);
    EXPECT_DOUBLE_EQ(slice.elementAt(1).y, second.y());
}

TEST(RibbonGradient, ASliceShowsTheColoursOfTheWholeRibbon)
{
    const int stops = 40;
    const qreal width = 192 * stops + 600;
    // 40 stops over a width of 8280; every slice below must match this gradient's colour at each
    // sampled x.
    const QLinearGradient whole = ribbonGradientSlice(stops, width, 0, width, stopColor, 0.55);
    ASSERT_EQ(whole.stops().size(), stops);
    // Slices at the start, at an off-grid middle and at the end.
    for (const auto& [left, right] : {std::pair{0.0, 950.0}, std::pair{3000.5, 3950.5}, std::pair{width - 950, width}}) {
        const QLinearGradient slice = ribbonGradientSlice(stops, width, left, right, stopColor, 0.55);
        EXPECT_LE(slice.stops().size(), 8); // only the stops near the stretch
        for (qreal x = left; x <= right; x += 37.5)
            EXPECT_TRUE(sameColor(colorAt(slice, x), colorAt(whole, x))) << x;
    }
}

TEST(RibbonGradient, OneStopColoursTheWholeRibbon)
{
    // A single stop colours every x, even outside the stretch asked for.
    const QLinearGradient gradient = ribbonGradientSlice(1, 792, 100, 400, stopColor, 1);
    for (qreal x : {0.0, 250.0, 792.0})
        EXPECT_TRUE(sameColor(colorAt(gradient, x), stopColor(0)));
}

TEST(RibbonDots, CountsAndColourStops)
{
    // Dot counts are max(40, 8n), max(50, 10n) and max(70, 14n) for layers A, B and C.
    EXPECT_EQ(ribbonDotCount(RibbonDotLayer::A, 0), 40);
    EXPECT_EQ(ribbonDotCount(RibbonDotLayer::B, 0), 50);
    EXPECT_EQ(ribbonDotCount(RibbonDotLayer::C, 0), 70);
    EXPECT_EQ(ribbonDotCount(RibbonDotLayer::A, 6), 48);
    EXPECT_EQ(ribbonDotCount(RibbonDotLayer::B, 6), 60);
    EXPECT_EQ(ribbonDotCount(RibbonDotLayer::C, 6), 84);

    struct Case
    {
        double f;
        int stops;
        int stop;
    };
    // The stop is floor(f × stops), clamped to the last stop: 0.34 of 3 is 1.02, giving stop 1,
    // and 1.0 of 3 stays at 2. No stops or a negative f give -1.
    for (const Case c : {Case{0.5, 0, -1}, Case{0, 3, 0}, Case{0.33, 3, 0}, Case{0.34, 3, 1}, Case{0.99, 3, 2},
                         Case{1.0, 3, 2}, Case{-0.1, 3, -1}, Case{0.7, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.f << " of " << c.stops);
        EXPECT_EQ(ribbonDotStop(c.f, c.stops), c.stop);
    }
}

TEST(RibbonDots, TopLayerDotsStandEvenlyAndTheLargeOnesHaveACore)
{
    const int n = 3;
    // Three items leave layer C at its minimum of 70 dots.
    const int count = ribbonDotCount(RibbonDotLayer::C, n);
    int cores = 0;
    for (int i = 0; i < count; ++i) {
        const RibbonDot dot = ribbonDot(RibbonDotLayer::C, i, n, n, kBox, 12.5);
        const qreal r = dot.square.width() / 2;
        // Dot i's even slot is the middle of its share of the width; the dot may drift at most 18
        // from it.
        const qreal place = kBox.width() * (i + 0.5) / count;
        EXPECT_LE(std::abs(dot.square.center().x() - place), 18 + 1e-9);
        EXPECT_GE(r, 2.0);
        EXPECT_LE(r, 5.5);
        // The stop follows the slot, as ribbonDotStop would for that fraction.
        EXPECT_EQ(dot.stop, std::min(int((i + 0.5) / count * n), n - 1));
        EXPECT_GE(dot.opacity, 0.15);
        // Only dots with a radius above 2.8 get a core, centred on the dot, 1.3 radii wide and at
        // 0.9 of its opacity.
        EXPECT_EQ(dot.core.has_value(), r > 2.8);
        if (dot.core) {
            ++cores;
            EXPECT_EQ(dot.core->center(), dot.square.center());
            EXPECT_NEAR(dot.core->width(), 1.3 * r, 1e-9);
            EXPECT_DOUBLE_EQ(dot.coreOpacity, 0.9 * dot.opacity);
        }
    }
    EXPECT_GT(cores, 0);
    // The scattered layer blinks off rather than going below zero.
    for (int i = 0; i < ribbonDotCount(RibbonDotLayer::A, n); ++i) {
        // At t = 300 every scattered dot keeps an opacity of zero or more and a colour opacity of
        // 0.85.
        const RibbonDot dot = ribbonDot(RibbonDotLayer::A, i, n, n, kBox, 300);
        EXPECT_GE(dot.opacity, 0);
        EXPECT_DOUBLE_EQ(dot.colorOpacity, 0.85);
    }
}

TEST(RibbonDots, TheStretchFindsEveryDotThatReachesIntoIt)
{
    const int n = 200;
    // 200 items make the box 39000 wide, so the stretch from 20000 to 20950 holds only a small
    // part of each layer.
    const QSizeF box(192 * n + 600, RibbonHeight);
    for (RibbonDotLayer layer : {RibbonDotLayer::A, RibbonDotLayer::B, RibbonDotLayer::C}) {
        for (double t : {0.0, 417.3, 999.9}) {
            const qreal left = 20000, right = 20950;
            // ribbonDotsNear takes no time, so its list must cover every dot that reaches the
            // stretch at any of the sampled times.
            const QList<int> near = ribbonDotsNear(layer, n, box.width(), left, right);
            const QSet<int> found(near.cbegin(), near.cend());
            EXPECT_LT(near.size(), 200); // a slice, not the whole ribbon
            for (int i = 0; i < ribbonDotCount(layer, n); ++i) {
                const QRectF square = ribbonDot(layer, i, n, n, box, t).square;
                // A dot reaching the stretch at either edge counts, so the comparison is
                // inclusive.
                if (square.right() >= left && square.left() <= right) {
                    EXPECT_TRUE(found.contains(i)) << int(layer) << " dot " << i << " at " << t;
                }
            }
        }
    }
}

TEST(RibbonTime, WrapsEveryThousandSeconds)
{
    // ribbonTime is the time modulo 1000 seconds.
    EXPECT_DOUBLE_EQ(ribbonTime(0), 0);
    EXPECT_DOUBLE_EQ(ribbonTime(999.75), 999.75);
    EXPECT_NEAR(ribbonTime(1000.25), 0.25, 1e-9);
    // 786543210.5 leaves 210.5 after the whole thousands are removed.
    EXPECT_NEAR(ribbonTime(786'543'210.5), 210.5, 1e-6);
    EXPECT_GE(ribbonTimeNow(), 0);
    EXPECT_LT(ribbonTimeNow(), 1000);

    // The dots jump once at the wrap and move smoothly either side of it.
    const auto centre = [](double t) { return ribbonDot(RibbonDotLayer::C, 5, 3, 3, kBox, t).square.center(); };
    // On either side of the wrap, two close times move the dot less than half a point; across it,
    // from 999.99 to 0, the dot moves more than one.
    EXPECT_LT(QLineF(centre(999.98), centre(ribbonTime(999.99))).length(), 0.5);
    EXPECT_LT(QLineF(centre(0.0), centre(ribbonTime(1000.01))).length(), 0.5);
    EXPECT_GT(QLineF(centre(999.99), centre(ribbonTime(1000.0))).length(), 1.0);
}

/*
 * Checks the stage's painted decorations, that is the marquee dot field and its twinkle, the
 * swinging spotlight beams, and the curtain and floor patterns. Counting and timing functions are
 * called directly with chosen sizes and times. Painting functions draw through paintedImage into a
 * transparent image, and chosen pixels are read back. Because painting starts from full
 * transparency, an alpha of 0 shows that nothing was drawn at that point. The tests share no
 * state.
 */
#include "gameshow/curtain_patterns.h"
#include "gameshow/stage_lights.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

// The image starts fully transparent, so any pixel the callback leaves alone keeps alpha 0. The
// ellipse test relies on that to tell clipped areas from painted ones.
QImage paintedImage(const QSize& size, const std::function<void(QPainter&)>& paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    return image;
}

} // namespace

TEST(MarqueeDots, AFieldHasOneMoreRowAndColumnThanFitWhole)
{
    struct Case
    {
        QSizeF size;
        int columns;
        int rows;
    };
    // The first case is a full stage-sized field. The two small ones check the count where only a
    // dot or two would fit whole.
    for (const Case& c : {Case{{1200, 780}, 48, 32}, Case{{20, 10}, 2, 2}, Case{{26, 52}, 3, 4}}) {
        const MarqueeGrid grid = marqueeGrid(c.size);
        EXPECT_EQ(grid.columns, c.columns) << c.size.width();
        EXPECT_EQ(grid.rows, c.rows) << c.size.height();
    }
}

// The sample times include a negative one and one near 8e8 s, so a large running time must still
// follow the exact formula.
TEST(MarqueeDots, EachDotTwinklesBetweenAFloorAndACeiling)
{
    // The top-left dot: 0.525 + 0.375 sin(2t).
    for (const double t : {0.0, std::numbers::pi / 4, -std::numbers::pi / 4, 1.3, 7.9e8})
        EXPECT_NEAR(marqueeDotBrightness(0, 0, t), 0.525 + 0.375 * std::sin(2 * t), 1e-9) << t;
    // Sweeping all 32 × 48 dots of a full field over 20 s in 0.37 s steps must reach within 0.01
    // of both bounds. The expected bounds are 0.525 ∓ 0.375, that is 0.15 and 0.9.
    double lowest = 1, highest = 0;
    for (int row = 0; row < 32; ++row) {
        for (int column = 0; column < 48; ++column) {
            for (double t = 0; t < 20; t += 0.37) {
                const double b = marqueeDotBrightness(row, column, t);
                lowest = std::min(lowest, b);
                highest = std::max(highest, b);
            }
        }
    }
    EXPECT_GE(lowest, 0.15);
    EXPECT_LE(highest, 0.9);
    EXPECT_LT(lowest, 0.16);
    EXPECT_GT(highest, 0.89);
    // Neighbours don't twinkle in step.
    double apart = 0;
    // Somewhere in the first 5 s the top-left dot and its right-hand neighbour differ by more than
    // 0.3. That can only happen if their phases differ.
    for (double t = 0; t < 5; t += 0.1)
        apart = std::max(apart, std::abs(marqueeDotBrightness(0, 1, t) - marqueeDotBrightness(0, 0, t)));
    EXPECT_GT(apart, 0.3);
}

TEST(MarqueeDots, DotsArePaintedYellowAtTheirBrightnessOnTheAmberGround)
{
    // At t = π/4 the top-left dot's sin(2t) is 1, which gives the brightness 0.525 + 0.375 = 0.9
    // used in the expected colours below.
    const double brightest = std::numbers::pi / 4; // the top-left dot at 0.9
    const QImage image = paintedImage({60, 60}, [&](QPainter& p) { paintMarqueeDots(p, QSizeF(60, 60), brightest); });
    const QColor dot = image.pixelColor(5, 5);
    // The dot is yellow (255, 204, 0) laid at its brightness over the ground (0.1, 0.05, 0). Red
    // is therefore (1 − 0.9) · 0.1 · 255 + 0.9 · 255 ≈ 232, and the 3-level tolerance absorbs
    // rounding.
    EXPECT_NEAR(dot.red(), 0.1 * 0.1 * 255 + 0.9 * 255, 3);
    EXPECT_NEAR(dot.green(), 0.1 * 0.05 * 255 + 0.9 * 204, 3);
    const QColor ground = image.pixelColor(18, 18);
    // A point between dots shows the bare ground: 0.1 · 255 = 25.5 red and 0.05 · 255 = 12.75
    // green.
    EXPECT_NEAR(ground.red(), 25.5, 1);
    EXPECT_NEAR(ground.green(), 12.75, 1);
    EXPECT_EQ(ground.blue(), 0);
    const double nextDot = marqueeDotBrightness(0, 1, brightest);
    // The next dot in the row sits 26 pixels along and has its own brightness at the same time.
    // The same blend formula therefore gives a different red.
    EXPECT_NEAR(image.pixelColor(26 + 5, 5).red(), 0.1 * (1 - nextDot) * 255 + nextDot * 255, 3);

    // In the ellipse: nothing beyond it, the dots within it whole, those on its edge cut.
    const QImage oval = paintedImage({130, 78}, [&](QPainter& p) {
        paintMarqueeDots(p, QSizeF(130, 78), brightest, MarqueeArea::Ellipse);
    });
    // Both corners lie outside the inscribed ellipse, so they stay transparent.
    EXPECT_EQ(oval.pixelColor(3, 3).alpha(), 0);
    EXPECT_EQ(oval.pixelColor(126, 74).alpha(), 0);
    // A dot well inside the ellipse must match the rectangular field pixel for pixel, so clipping
    // may not alter whole dots.
    EXPECT_EQ(oval.pixelColor(52 + 5, 26 + 5), image.pixelColor(52 + 5, 26 + 5));
    // At the left end of the ellipse's horizontal axis (y = 39) the edge is painted. Two pixels
    // above a dot's row near x = 0, the clip removes it.
    EXPECT_GT(oval.pixelColor(2, 39).alpha(), 0);
    EXPECT_EQ(oval.pixelColor(0, 26 + 2).alpha(), 0);
}

TEST(Spotlights, EachBeamWaitsItsDelayThenSwingsToItsEndAndBackWithoutEnd)
{
    for (const SpotlightBeam& beam : SpotlightBeams) {
        SCOPED_TRACE(beam.startAngle);
        // With a 0.4 s delay, the beam must sit at its start angle at t = 0 and still at t =
        // delay. From there each swingSeconds is half a cycle: the end angle at delay + d, back at
        // the start at delay + 2d, and at the end again at the odd multiple 9d.
        const double delay = 0.4;
        const double d = beam.swingSeconds;
        const double middle = (beam.startAngle + beam.endAngle) / 2;
        EXPECT_DOUBLE_EQ(spotlightBeamAngle(beam, delay, 0), beam.startAngle);
        EXPECT_DOUBLE_EQ(spotlightBeamAngle(beam, delay, delay), beam.startAngle);
        EXPECT_NEAR(spotlightBeamAngle(beam, delay, delay + d / 2), middle, 1e-6);
        EXPECT_NEAR(spotlightBeamAngle(beam, delay, delay + d), beam.endAngle, 1e-6);
        EXPECT_NEAR(spotlightBeamAngle(beam, delay, delay + 1.5 * d), middle, 1e-6);
        EXPECT_NEAR(spotlightBeamAngle(beam, delay, delay + 2 * d), beam.startAngle, 1e-6);
        EXPECT_NEAR(spotlightBeamAngle(beam, delay, delay + 9 * d), beam.endAngle, 1e-6);
        // Eased: slow at the turns, fast in the middle.
        const double early = spotlightBeamAngle(beam, delay, delay + d * 0.1) - beam.startAngle;
        EXPECT_LT(std::abs(early), std::abs(beam.endAngle - beam.startAngle) * 0.1);
    }
    // The outer beams swing inwards first: the left ones clockwise, the right ones back.
    EXPECT_GT(spotlightBeamAngle(SpotlightBeams[0], 0, 0.5), SpotlightBeams[0].startAngle);
    EXPECT_GT(spotlightBeamAngle(SpotlightBeams[1], 0, 0.5), SpotlightBeams[1].startAngle);
    EXPECT_LT(spotlightBeamAngle(SpotlightBeams[2], 0, 0.5), SpotlightBeams[2].startAngle);
    EXPECT_LT(spotlightBeamAngle(SpotlightBeams[3], 0, 0.5), SpotlightBeams[3].startAngle);
}

TEST(Spotlights, ABeamIsAFaintBlueLightWidestAtTheTopTurningAboutItsNarrowEnd)
{
    // In a 400 × 1200 box the shape covers both top corners but only a narrow bottom. (200, 1199)
    // is inside while (175, 1199), 25 px off centre, is outside.
    const QPainterPath shape = lightBeamShape(QRectF(0, 0, 400, 1200));
    EXPECT_TRUE(shape.contains(QPointF(5, 1)));
    EXPECT_TRUE(shape.contains(QPointF(395, 1)));
    EXPECT_TRUE(shape.contains(QPointF(200, 1199)));
    EXPECT_FALSE(shape.contains(QPointF(175, 1199)));

    // Upright, the beam on the left reaches from above the stage into it; turned far
    // clockwise it leaves the left edge dark. On the black stage it lights blue.
    const QSize stage(400, 300);
    const auto lit = [&](double angle) {
        return paintedImage(stage, [&](QPainter& p) {
            p.fillRect(QRect(QPoint(0, 0), stage), Qt::black);
            // Only the first beam's angle varies. The other three are held at 90, −90 and −90, and
            // the black pixel at 60° shows they leave (40, 150) unlit.
            paintSpotlightRig(p, stage, {angle, 90, -90, -90});
        });
    };
    const QColor upright = lit(0).pixelColor(40, 150);
    EXPECT_GT(upright.blue(), 10);
    // Blue more than three times red is the test's criterion for a blue light rather than a white
    // one.
    EXPECT_GT(upright.blue(), upright.red() * 3);
    EXPECT_EQ(lit(60).pixelColor(40, 150), QColor(Qt::black));
}

TEST(CurtainPatterns, TheDrapeTilesRedSpritesOnBlackWithAGapAndAVCut)
{
    struct Case
    {
        QSizeF size;
        int across;
        int down;
    };
    for (const Case& c : {Case{{640, 480}, 14, 22}, Case{{51, 23}, 2, 2}, Case{{52, 24}, 3, 3}}) {
        // Going from 51 × 23 to 52 × 24 raises both counts by one, which pins where each count
        // steps up.
        const QSize tiles = curtainTileCount(c.size);
        EXPECT_EQ(tiles.width(), c.across) << c.size.width();
        EXPECT_EQ(tiles.height(), c.down) << c.size.height();
    }
    EXPECT_EQ(curtainSpritePath().boundingRect(), QRectF(0, 0, 48, 20));

    const QImage drape = paintedImage({120, 60}, [](QPainter& p) { paintCurtainPattern(p, QSizeF(120, 60)); });
    const QColor red = curtainRed();
    struct Pixel
    {
        QPoint at;
        QColor colour;
    };
    // The colours are compared as exact RGB, so every sample point must lie away from anti-aliased
    // edges of the sprites.
    for (const Pixel& pixel : {Pixel{{1, 1}, red}, Pixel{{10, 1}, Qt::black}, Pixel{{24, 6}, Qt::black},
                               Pixel{{24, 14}, red}, Pixel{{46, 1}, red}, Pixel{{50, 10}, Qt::black},
                               Pixel{{10, 22}, Qt::black}, Pixel{{53, 1}, red}, Pixel{{1, 25}, red},
                               Pixel{{105, 49}, red}}) {
        EXPECT_EQ(drape.pixelColor(pixel.at).rgb(), pixel.colour.rgb()) << pixel.at.x() << "," << pixel.at.y();
    }
}

TEST(CurtainPatterns, TheFloorIsTwoLinesAndTwoChequeredRows)
{
    // 640 and 63 pin the square count for a full-width floor and for one just under a multiple.
    EXPECT_EQ(floorSquareCount(640), 12);
    EXPECT_EQ(floorSquareCount(63), 2);
    const QImage floor = paintedImage({200, 144}, [](QPainter& p) { paintFloorPattern(p, 200); });
    struct Pixel
    {
        QPoint at;
        Qt::GlobalColor colour;
    };
    // Exact RGB again, so each point sits inside a line or a square rather than on a boundary
    // between them.
    for (const Pixel& pixel : {Pixel{{10, 4}, Qt::white}, Pixel{{10, 12}, Qt::black}, Pixel{{10, 20}, Qt::black},
                               Pixel{{70, 20}, Qt::white}, Pixel{{140, 79}, Qt::black}, Pixel{{199, 60}, Qt::white},
                               Pixel{{10, 90}, Qt::white}, Pixel{{70, 143}, Qt::black}}) {
        EXPECT_EQ(floor.pixelColor(pixel.at).rgb(), QColor(pixel.colour).rgb()) << pixel.at.x() << "," << pixel.at.y();
    }
}

#include "gameshow/stage_fit.h"
#include "gameshow/wheel_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST(StageFit, AWindowWithTheRoomKeepsTheStageWholeAndASmallerOneShrinksItByItsTighterSide)
{
    struct Case
    {
        QSizeF window;
        qreal scale;
    };
    const QSizeF needed(960, 960);
    for (const Case& c : {Case{{1920, 1000}, 1}, Case{{960, 960}, 1}, Case{{1366, 700}, 700.0 / 960},
                          Case{{683, 1000}, 683.0 / 960}, Case{{683, 340}, 340.0 / 960}}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.window.width()).arg(c.window.height()).toStdString());
        const StageFit fit(c.window, needed);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale);
        // The stage fills the window in its own points, and has at least the room it needs.
        EXPECT_NEAR(fit.stage.width() * fit.scale, c.window.width(), 1e-9);
        EXPECT_NEAR(fit.stage.height() * fit.scale, c.window.height(), 1e-9);
        EXPECT_GE(fit.stage.width(), needed.width() - 1e-9);
        EXPECT_GE(fit.stage.height(), needed.height() - 1e-9);
        const QRectF corner(fit.stage.width() - 10, fit.stage.height() - 10, 10, 10);
        EXPECT_NEAR(fit.toWindow(corner).bottomRight().x(), c.window.width(), 1e-9);
        EXPECT_NEAR(fit.toStage(fit.toWindow(corner).center()).y(), corner.center().y(), 1e-9);
    }
    EXPECT_EQ(StageFit(QSizeF(0, 0), needed).scale, 1);
}

// At a scale of 1.5, 853 × 533 points are 1279.5 × 799.5 pixels of a window 1280 × 800
// pixels large: the cover reaches the end of those last pixels. Whole pixels need nothing.
TEST(StageFit, ThePixelCoverReachesTheWindowsLastPixelsWhole)
{
    const StageFit fit(QSizeF(853, 533), QSizeF(960, 940));
    const QSizeF cover = fit.pixelCover(1.5) * fit.scale * 1.5;
    EXPECT_NEAR(cover.width(), 1280, 1e-6);
    EXPECT_NEAR(cover.height(), 800, 1e-6);
    for (const qreal ratio : {1.0, 2.0}) {
        EXPECT_NEAR(fit.pixelCover(ratio).width(), fit.stage.width(), 1e-6) << ratio;
        EXPECT_NEAR(fit.pixelCover(ratio).height(), fit.stage.height(), 1e-6) << ratio;
    }
}

// In any window down to a small one, the wheel shows whole with its pointer, and "SPIN"
// in the corner stays off the wheel, so no title on it hides behind the button.
TEST(WheelStage, TheWheelWithItsPointerFitsAndSpinStaysOffIt)
{
    for (const QSizeF window : {QSizeF(1920, 1000), QSizeF(1366, 700), QSizeF(960, 500), QSizeF(683, 340),
                                QSizeF(560, 900), QSizeF(1366, 340)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(window.width()).arg(window.height()).toStdString());
        const StageFit fit(window, WheelStage::NeededRoom);
        const WheelStage::Layout layout(fit.stage);
        const QPointF centre = layout.wheelCentre;
        const qreal ringRadius = WheelStage::RingSide / 2;
        EXPECT_GE(centre.y() - WheelStage::PointerReach, 0);
        EXPECT_LE(centre.y() + ringRadius, fit.stage.height());
        EXPECT_GE(centre.x() - ringRadius, 0);
        EXPECT_TRUE(layout.window.contains(layout.spinButton));
        const QRectF spin = layout.spinButton;
        const QPointF nearest(std::clamp(centre.x(), spin.left(), spin.right()),
                              std::clamp(centre.y(), spin.top(), spin.bottom()));
        EXPECT_GT(std::hypot(nearest.x() - centre.x(), nearest.y() - centre.y()), ringRadius);
    }
}

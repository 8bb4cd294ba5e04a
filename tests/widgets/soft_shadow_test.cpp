#include "widgets/soft_shadow.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// A 41 × 41 transparent picture with a 6 × 6 square of the colour in its middle.
QImage squareInTheMiddle(const QColor& color)
{
    QImage image(41, 41, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(QRect(18, 18, 6, 6), color);
    return image;
}

} // namespace

TEST(SoftShadow, SoftenedSpreadsAShapeOverItsReachAndNoFurther)
{
    const QImage square = squareInTheMiddle(Qt::white);
    const QImage soft = softened(square, blurSpread(3));
    EXPECT_EQ(soft.size(), square.size());
    EXPECT_LT(qAlpha(soft.pixel(20, 20)), 255);  // the middle gives some of its ink away
    EXPECT_GT(qAlpha(soft.pixel(20, 20)), 64);
    EXPECT_GT(qAlpha(soft.pixel(16, 20)), 0);    // to just outside the shape
    EXPECT_EQ(qAlpha(soft.pixel(20, 2)), 0);     // but not across the picture
    EXPECT_EQ(qAlpha(soft.pixel(2, 20)), 0);
}

TEST(SoftShadow, AShadowTakesTheShapeInItsColour)
{
    const QImage shadow = softShadow(squareInTheMiddle(Qt::green), QColor(0, 0, 0, 128), blurSpread(1));
    const QRgb middle = shadow.pixel(20, 20);
    EXPECT_EQ(qRed(middle), 0);
    EXPECT_EQ(qGreen(middle), 0);
    EXPECT_NEAR(qAlpha(middle), 128, 30);
    EXPECT_EQ(qAlpha(shadow.pixel(1, 1)), 0);
}

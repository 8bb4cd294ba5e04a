/*
 * Checks the blur and the shadow built on it. A 2 × 2 white spot blurred by 6 spreads a few
 * pixels, the same amount on either side, and keeps its total alpha within a tenth. A shadow of a
 * shape painted at pixel ratio 2 takes the shadow's colour and grows by the margin on each side.
 */
#include "widgets/soft_blur.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// Alpha summed over the image.
qint64 totalAlpha(const QImage& image)
{
    qint64 total = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            total += qAlpha(image.pixel(x, y));
    return total;
}

} // namespace

TEST(SoftBlur, SpreadsASpotEvenlyAndKeepsItsInk)
{
    QImage spot(41, 41, QImage::Format_ARGB32_Premultiplied);
    spot.fill(Qt::transparent);
    // The spot covers pixels 20 and 21 both ways, so its centre is at 20.5; pixels 17 and 24 are
    // each 3.5 away from it, which is why they must match.
    spot.setPixel(20, 20, qRgba(255, 255, 255, 255));
    spot.setPixel(21, 20, qRgba(255, 255, 255, 255));
    spot.setPixel(20, 21, qRgba(255, 255, 255, 255));
    spot.setPixel(21, 21, qRgba(255, 255, 255, 255));

    const QImage blurred = blurredImage(spot, 6);
    EXPECT_EQ(blurred.size(), spot.size());
    EXPECT_LT(qAlpha(blurred.pixel(20, 20)), 128);
    EXPECT_GT(qAlpha(blurred.pixel(20, 14)), 0); // spread a few pixels
    EXPECT_EQ(qAlpha(blurred.pixel(20, 0)), 0);  // but not across the image
    EXPECT_EQ(blurred.pixel(17, 20), blurred.pixel(24, 20)); // evenly either side
    EXPECT_EQ(blurred.pixel(20, 17), blurred.pixel(20, 24));
    // The four opaque pixels hold 4 × 255 = 1020 alpha, so the blurred total must fall between 918
    // and 1122.
    EXPECT_NEAR(double(totalAlpha(blurred)), 4 * 255.0, 4 * 255.0 * 0.1);

    // A blur of 0 must give back the very same image.
    EXPECT_EQ(blurredImage(spot, 0), spot);
}

TEST(SoftBlur, AShadowTakesTheShapeInItsColourWithRoomForTheBlur)
{
    QPixmap square(20, 20);
    // At ratio 2 the 20-pixel pixmap is 10 × 10 in device-independent units, and the square covers
    // 2 to 8 of them.
    square.setDevicePixelRatio(2);
    square.fill(Qt::transparent);
    {
        QPainter painter(&square);
        painter.fillRect(QRectF(2, 2, 6, 6), Qt::green);
    }
    const int margin = softShadowMargin(3);
    const QPixmap shadow = softShadow(square, QColor(0, 0, 0, 128), 3);
    EXPECT_EQ(shadow.devicePixelRatio(), 2);
    EXPECT_EQ(shadow.deviceIndependentSize(), QSizeF(10 + 2 * margin, 10 + 2 * margin));
    const QImage image = shadow.toImage();
    // Point margin + 5 is the middle of the square inside the shadow; doubling gives its device
    // pixel.
    const QRgb middle = image.pixel((margin + 5) * 2, (margin + 5) * 2);
    EXPECT_EQ(qRed(middle), 0);
    EXPECT_EQ(qGreen(middle), 0);
    EXPECT_NEAR(qAlpha(middle), 128, 30);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

/*
 * Checks the pictures drawn for console launch names. Every listed launch must have a drawing of
 * its own, sized at the asked size times the pixel ratio and largely painted. Any other name,
 * including an empty one or a path, must fall back to a controller symbol in the asked colour.
 */
#include "model/console_launches.h"
#include "widgets/console_picture.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// How many pixels of the picture are not transparent.
int paintedPixels(const QPixmap& pixmap)
{
    // Converted to ARGB32 so that qAlpha reads a real alpha for every pixel, whatever format the
    // pixmap had.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    return painted;
}

} // namespace

TEST(ConsolePicture, EveryLaunchHasADrawingOfItsOwn)
{
    for (const ConsoleEvent& launch : consoleLaunches()) {
        SCOPED_TRACE(launch.imageName.toStdString());
        EXPECT_TRUE(hasConsolePicture(launch.imageName));
        const ConsolePicture picture = consolePicture(launch.imageName, 78, 2, Qt::white, 42);
        EXPECT_FALSE(picture.isFallback);
        // 78 at a pixel ratio of 2 gives 156 pixels a side.
        EXPECT_EQ(picture.pixmap.size(), QSize(156, 156));
        // More than a tenth of the 156 × 156 pixels, that is over 2433, must carry ink.
        EXPECT_GT(paintedPixels(picture.pixmap), 156 * 156 / 10);
    }
}

TEST(ConsolePicture, AnUnknownNameFallsBackToTheControllerSymbol)
{
    for (const QString& name : {QStringLiteral("Virtual Boy"), QString(), QStringLiteral("../icons/AppIcon")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(hasConsolePicture(name));
        const ConsolePicture picture = consolePicture(name, 78, 1, Qt::white, 42);
        EXPECT_TRUE(picture.isFallback);
        // At ratio 1 the fallback is 42 pixels a side, not the 78 asked for a drawing.
        EXPECT_EQ(picture.pixmap.size(), QSize(42, 42));
        const QImage image = picture.pixmap.toImage();
        EXPECT_EQ(image.pixelColor(21, 14), QColor(Qt::white)); // the controller's body, in the colour asked for
    }
}

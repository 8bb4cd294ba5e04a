/*
 * Paints a window with a solid background, calls mapWindowImageAtFirstExposure before showing it,
 * then checks that its backing store is an image of the window's size filled with that colour at
 * two corners and the centre.
 */
#include "support/hang_guard.h"
#include "widgets/window_image_pages.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

TEST(WindowImagePages, TheFirstFrameIsPaintedWholeIntoAnImageOfTheWindowsSize)
{
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(200, 30, 40));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(320, 200);
    // Creates the native window before the call and the first exposure.
    window.winId();
    mapWindowImageAtFirstExposure(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, HangGuardMs));
    window.repaint();

    QBackingStore* store = window.backingStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->size(), window.size());
    ASSERT_EQ(store->paintDevice()->devType(), QInternal::Image);
    const QImage& image = *static_cast<QImage*>(store->paintDevice());
    // The image is in device pixels, so at a ratio of 2 the corner (319, 199) is read at (638,
    // 398).
    const qreal ratio = image.devicePixelRatio();
    for (const QPoint corner : {QPoint(0, 0), QPoint(319, 199), QPoint(160, 100)})
        EXPECT_EQ(image.pixelColor(corner * ratio), QColor(200, 30, 40)) << corner.x() << "," << corner.y();
}

/*
 * Renders small antialiased drawings once into QPixmapCache under a key the caller chooses, and
 * uses them to paint rounded panels cheaply. drawRoundedPanel gets a disc of the clamped radius
 * through cachedDrawing and copies its four quarters into the corners. It then fills the strip
 * between the top corners, a full-width middle band and the strip between the bottom corners with
 * plain rectangles.
 */
#include "widgets/cached_drawing.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>

#include <algorithm>

QPixmap cachedDrawing(const QString& key, const QSizeF& size, qreal devicePixelRatio,
                      const std::function<void(QPainter&)>& paint)
{
    QPixmap drawing;
    // On a hit, paint is never called, so the key has to capture everything that changes the
    // drawing.
    if (QPixmapCache::find(key, &drawing))
        return drawing;
    // Sized in device pixels: 10×10 points at ratio 2 make a 20×20 image, marked with the ratio so
    // it draws back at 10×10 points.
    QImage image((size * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    painter.end();
    drawing = QPixmap::fromImage(image);
    QPixmapCache::insert(key, drawing);
    return drawing;
}

void drawRoundedPanel(QPainter& painter, const QRect& rect, int radius, const QColor& color)
{
    // The radius is capped at half the width and half the height: a 30×10 panel with radius 8 gets
    // radius 5. At 0 or below, the panel is a plain fill.
    radius = std::min({radius, rect.width() / 2, rect.height() / 2});
    if (radius <= 0) {
        painter.fillRect(rect, color);
        return;
    }
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QString key = QStringLiteral("rounded-panel:%1:%2:%3").arg(color.rgba(), 0, 16).arg(radius).arg(ratio);
    const QPixmap disc = cachedDrawing(key, QSizeF(2 * radius, 2 * radius), ratio, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(0, 0, 2 * radius, 2 * radius));
    });
    // Source rectangles are in the disc's pixels while targets are in points.
    const qreal corner = radius * ratio; // a quarter of the disc, in its pixels
    const int r = radius;
    painter.drawPixmap(QRectF(rect.left(), rect.top(), r, r), disc, QRectF(0, 0, corner, corner));
    painter.drawPixmap(QRectF(rect.right() + 1 - r, rect.top(), r, r), disc, QRectF(corner, 0, corner, corner));
    painter.drawPixmap(QRectF(rect.left(), rect.bottom() + 1 - r, r, r), disc, QRectF(0, corner, corner, corner));
    painter.drawPixmap(QRectF(rect.right() + 1 - r, rect.bottom() + 1 - r, r, r), disc,
                       QRectF(corner, corner, corner, corner));
    painter.fillRect(QRect(rect.left() + r, rect.top(), rect.width() - 2 * r, r), color);
    painter.fillRect(QRect(rect.left(), rect.top() + r, rect.width(), rect.height() - 2 * r), color);
    painter.fillRect(QRect(rect.left() + r, rect.bottom() + 1 - r, rect.width() - 2 * r, r), color);
}

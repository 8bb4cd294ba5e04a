/*
 * Makes centred, rounded-corner thumbnails of a picture and keeps them in QPixmapCache, raising
 * the cache limit to 64 MB when it is lower. The key is made of the URL, fit, frame, corner
 * radius, pixel ratio and tone. On a miss, the picture is scaled into a transparent canvas of the
 * frame's pixel size, optionally greyed, and clipped to a rounded rectangle.
 */
#include "widgets/cover_thumbnail.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <cmath>

namespace {

// Room for a few screens of cards and posters at a pixel ratio of 2.
constexpr int kPixmapCacheKilobytes = 64 * 1024;

// Grey by luminance, transparency kept.
QImage greyedImage(const QImage& image)
{
    QImage grey = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int level = qGray(line[x]); // premultiplied in, premultiplied out
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
        }
    }
    return grey;
}

} // namespace

QPixmap coverThumbnail(const QString& url, const QImage& image, const QSizeF& frame, qreal cornerRadius,
                       qreal devicePixelRatio, bool greyscale, Qt::AspectRatioMode fit)
{
    // This only ever raises the limit; a larger limit set elsewhere stays.
    if (QPixmapCache::cacheLimit() < kPixmapCacheKilobytes)
        QPixmapCache::setCacheLimit(kPixmapCacheKilobytes);
    // The image itself is not in the key: a later call with the same URL and settings returns the
    // kept pixmap whatever image it passes.
    const QString key = QStringLiteral("cover:%1:%2x%3:%4:%5:%6:%7")
                            .arg(QString::number(int(fit)), QString::number(frame.width()),
                                 QString::number(frame.height()), QString::number(cornerRadius),
                                 QString::number(devicePixelRatio),
                                 greyscale ? QStringLiteral("grey") : QStringLiteral("colour"))
                            .arg(url);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    // Rounded up: a 45×60 frame at ratio 1.5 gives 68×90 pixels.
    const QSize pixels(int(std::ceil(frame.width() * devicePixelRatio)),
                       int(std::ceil(frame.height() * devicePixelRatio)));
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    // A null image or empty frame leaves the canvas transparent, and that blank pixmap is still
    // cached under the key.
    if (!image.isNull() && !pixels.isEmpty()) {
        QImage fitted = image.scaled(pixels, fit, Qt::SmoothTransformation);
        if (greyscale)
            fitted = greyedImage(fitted);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        const qreal radius = cornerRadius * devicePixelRatio;
        clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(pixels)), radius, radius);
        painter.setClipPath(clip);
        // With KeepAspectRatioByExpanding the offset goes negative and the clip crops the
        // overflow: a 200×100 image covering 68×90 scales to 180×90 and starts at x = −56.
        painter.drawImage(QPointF((pixels.width() - fitted.width()) / 2.0, (pixels.height() - fitted.height()) / 2.0),
                          fitted);
    }
    // The ratio is set only after painting, so the drawing above works in device pixels.
    canvas.setDevicePixelRatio(devicePixelRatio);
    pixmap = QPixmap::fromImage(canvas);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

/*
 * Works out the pixel ratio a picture needs for a given painter, and builds glowing pictures. The
 * drawing is painted into a transparent image padded on every side, each glow is laid under
 * everything drawn so far, and an optional overlay goes on top.
 */
#include "gameshow/neon_picture.h"

#include "widgets/soft_shadow.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

qreal pixelsPerPoint(const QPainter& painter)
{
    const QTransform& world = painter.worldTransform();
    const qreal device = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    // The length of the world transform's x axis is its scale, even when rotated: a device ratio
    // of 2 on a stage scaled by 0.5 gives 1.
    return device * std::hypot(world.m11(), world.m12());
}

qreal pictureRatio(qreal pixelsPerPoint)
{
    return std::max(1.0, pixelsPerPoint);
}

QImage transparentPicture(const QSizeF& size, qreal devicePixelRatio)
{
    QImage image((size * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    return image;
}

void NeonPicture::draw(QPainter& painter, const QPointF& topLeft) const
{
    // The image includes the margin, so it is drawn that far up and to the left.
    painter.drawImage(topLeft - QPointF(margin, margin), image);
}

void NeonPicture::drawCentred(QPainter& painter, const QPointF& centre) const
{
    draw(painter, centre - QPointF(size.width() / 2, size.height() / 2));
}

NeonPicture neonPicture(const QSizeF& size, qreal devicePixelRatio, const std::function<void(QPainter&)>& paint,
                        std::initializer_list<NeonGlow> glows, const std::function<void(QPainter&)>& overlay)
{
    // Glows reach about twice their radius, and stack.
    qreal reach = 1;
    for (const NeonGlow& glow : glows)
        reach += blurSpread(glow.radius) + std::max(std::abs(glow.offset.x()), std::abs(glow.offset.y()));
    NeonPicture picture;
    picture.margin = std::ceil(reach);
    picture.size = size;
    const QSizeF full = size + QSizeF(2 * picture.margin, 2 * picture.margin);
    const auto drawInBox = [&](QImage& image, const std::function<void(QPainter&)>& draw) {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        // Shifted by the margin so the drawing's origin is the box's corner.
        painter.translate(picture.margin, picture.margin);
        draw(painter);
    };

    QImage image = transparentPicture(full, devicePixelRatio);
    drawInBox(image, paint);
    for (const NeonGlow& glow : glows) {
        QImage lit = transparentPicture(full, devicePixelRatio);
        QPainter painter(&lit);
        painter.drawImage(glow.offset, softShadow(image, glow.color, blurSpread(glow.radius) * devicePixelRatio));
        painter.drawImage(QPointF(0, 0), image);
        // Painting must end before the image is replaced.
        painter.end();
        image = std::move(lit);
    }
    if (overlay)
        drawInBox(image, overlay);
    picture.image = std::move(image);
    return picture;
}

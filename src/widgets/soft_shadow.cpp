#include "widgets/soft_shadow.h"

#include <QPainter>

#include <algorithm>

QImage softenedImage(const QImage& image, qreal blur)
{
    // Blurred cheaply by scaling down and back up.
    const qreal shrink = std::max<qreal>(1, blur / 2);
    QImage softened = image.scaled((QSizeF(image.size()) / shrink).toSize(), Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation)
                          .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    softened.setDevicePixelRatio(image.devicePixelRatio());
    return softened;
}

QImage softShadow(const QImage& image, const QColor& color, qreal blur)
{
    QImage shadow(image.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(image.devicePixelRatio());
    shadow.fill(Qt::transparent);
    QPainter painter(&shadow);
    painter.drawImage(0, 0, image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(shadow.rect(), color);
    painter.end();
    return softenedImage(shadow, blur);
}

#include "widgets/symbol_image.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

QPixmap symbolImage(const QString& name, const QColor& color, qreal size, qreal devicePixelRatio)
{
    QSvgRenderer renderer(QStringLiteral(":/icons/symbols/%1.svg").arg(name));
    if (!renderer.isValid())
        return {};
    const int pixels = int(std::ceil(size * devicePixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    // The drawings are black; keep their shape and take the colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(image);
}

QIcon symbolIcon(const QString& name, const QColor& color, qreal size)
{
    QIcon icon;
    for (const qreal dpr : {1.0, 2.0})
        icon.addPixmap(symbolImage(name, color, size, dpr));
    return icon;
}

#include "widgets/symbol_image.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <memory>

QPixmap symbolImage(const QString& name, const QColor& color, qreal size, qreal devicePixelRatio)
{
    // Drawn once per name, colour, size and ratio: the toolbar and the sidebar ask for the
    // same symbols each time they are rebuilt.
    const QString key = QStringLiteral("symbol:%1:%2:%3:%4")
                            .arg(name, QString::number(color.rgba(), 16), QString::number(size),
                                 QString::number(devicePixelRatio));
    QPixmap kept;
    if (QPixmapCache::find(key, &kept))
        return kept;
    const int pixels = int(std::ceil(size * devicePixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!paintSymbol(painter, name, QRectF(0, 0, pixels, pixels), color))
        return {};
    painter.end();
    image.setDevicePixelRatio(devicePixelRatio);
    kept = QPixmap::fromImage(image);
    QPixmapCache::insert(key, kept);
    return kept;
}

QIcon symbolIcon(const QString& name, const QColor& color, qreal size)
{
    QIcon icon;
    for (const qreal dpr : {1.0, 2.0})
        icon.addPixmap(symbolImage(name, color, size, dpr));
    return icon;
}

namespace {

std::unique_ptr<QSvgRenderer> symbolRenderer(const QString& name, const QColor& color)
{
    QFile file(QStringLiteral(":/icons/symbols/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // The drawings are black and use no other colour, so recolouring their text keeps
    // them vector shapes.
    QByteArray svg = file.readAll();
    svg.replace("#000", color.name(QColor::HexRgb).toLatin1());
    auto renderer = std::make_unique<QSvgRenderer>(svg);
    return renderer->isValid() ? std::move(renderer) : nullptr;
}

} // namespace

bool paintSymbol(QPainter& painter, const QString& name, const QRectF& frame, const QColor& color)
{
    const std::unique_ptr<QSvgRenderer> renderer = symbolRenderer(name, color);
    if (!renderer)
        return false;
    if (color.alpha() == 255) {
        renderer->render(&painter, frame);
        return true;
    }
    // A translucent symbol is drawn whole first and then faded, so where its strokes and
    // fills overlap they don't darken each other. Drawn sharper than the device needs,
    // so it stays crisp on a page whose units are points.
    const qreal scale = std::max(4.0, std::hypot(painter.deviceTransform().m11(), painter.deviceTransform().m12()));
    QImage layer(std::max(1, int(std::ceil(frame.width() * scale))), std::max(1, int(std::ceil(frame.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter layerPainter(&layer);
    layerPainter.setRenderHint(QPainter::Antialiasing);
    renderer->render(&layerPainter);
    layerPainter.end();
    painter.save();
    painter.setOpacity(painter.opacity() * color.alphaF());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(frame, layer);
    painter.restore();
    return true;
}

#include "widgets/cached_drawing.h"

#include "widgets/symbol_image.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>

QPixmap cachedDrawing(const QString& key, const QSizeF& size, qreal devicePixelRatio,
                      const std::function<void(QPainter&)>& paint)
{
    QPixmap drawing;
    if (QPixmapCache::find(key, &drawing))
        return drawing;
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

QPixmap cachedSymbol(const QString& name, const QColor& color, qreal size, qreal devicePixelRatio)
{
    const QString key = QStringLiteral("board-symbol:%1:%2:%3:%4")
                            .arg(name, QString::number(color.rgba(), 16), QString::number(size),
                                 QString::number(devicePixelRatio));
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = symbolImage(name, color, size, devicePixelRatio);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

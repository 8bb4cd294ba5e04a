/*
 * Finds console drawings among the SVG resources and renders them as cached square pixmaps.
 * consolePicture checks the name with hasConsolePicture and, when that fails, returns the
 * controller symbol flagged as a fallback. Otherwise it renders the SVG once per name, size and
 * pixel ratio through cachedDrawing.
 */
#include "widgets/console_picture.h"

#include "widgets/cached_drawing.h"
#include "widgets/symbol_image.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QString consolePicturePath(const QString& imageName)
{
    return QStringLiteral(":/images/consoles/%1.svg").arg(imageName);
}

} // namespace

bool hasConsolePicture(const QString& imageName)
{
    // A name that reaches outside the folder is no console's.
    return !imageName.isEmpty() && !imageName.contains(u'/') && QFile::exists(consolePicturePath(imageName));
}

ConsolePicture consolePicture(const QString& imageName, qreal size, qreal devicePixelRatio,
                              const QColor& fallbackColor, qreal fallbackSize)
{
    if (!hasConsolePicture(imageName))
        return {symbolImage(QStringLiteral("gamecontroller.fill"), fallbackColor, fallbackSize, devicePixelRatio), true};
    // Size and ratio are part of the key, so each combination is drawn and kept separately.
    const QString key = QStringLiteral("console-picture:%1:%2:%3")
                            .arg(imageName, QString::number(size), QString::number(devicePixelRatio));
    const QPixmap pixmap = cachedDrawing(key, QSizeF(size, size), devicePixelRatio, [&](QPainter& painter) {
        // The SVG renderer is only built on a cache miss, and it keeps the drawing's aspect inside
        // the square.
        QSvgRenderer renderer(consolePicturePath(imageName));
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&painter, QRectF(0, 0, size, size));
    });
    return {pixmap, false};
}

#pragma once

#include <QImage>
#include <QPixmap>
#include <QSizeF>
#include <QString>

// A picture fitted into a frame, or filling it (cropped) with `Qt::KeepAspectRatioByExpanding`,
// centred, its aspect kept, and clipped to the frame's rounded corners; made once per URL,
// frame size, pixel ratio, tone and fit and then kept, so painting never scales a picture.
QPixmap coverThumbnail(const QString& url, const QImage& image, const QSizeF& frame, qreal cornerRadius,
                       qreal devicePixelRatio, bool greyscale, Qt::AspectRatioMode fit = Qt::KeepAspectRatio);

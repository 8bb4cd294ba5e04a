#pragma once

#include <QColor>
#include <QPixmap>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

// A drawing `size` points large at the pixel ratio, made by `paint` on a transparent,
// antialiased canvas the first time `key` is asked for and kept in the pixmap cache.
QPixmap cachedDrawing(const QString& key, const QSizeF& size, qreal devicePixelRatio,
                      const std::function<void(QPainter&)>& paint);

// One of our symbols, drawn once per name, colour, size and pixel ratio.
QPixmap cachedSymbol(const QString& name, const QColor& color, qreal size, qreal devicePixelRatio);

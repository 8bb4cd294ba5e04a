#pragma once

#include <QColor>
#include <QPixmap>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;
class QRect;

// A drawing `size` points large at the pixel ratio, made by `paint` on a transparent,
// antialiased canvas the first time `key` is asked for and kept in the pixmap cache.
QPixmap cachedDrawing(const QString& key, const QSizeF& size, qreal devicePixelRatio,
                      const std::function<void(QPainter&)>& paint);

// A rounded panel filled with `color`: its corners come from a small picture drawn once per
// colour, radius and pixel ratio, the rest is plain fills, so a panel of any size (a
// column whose height follows the window) costs no antialiased shape per paint.
void drawRoundedPanel(QPainter& painter, const QRect& rect, int radius, const QColor& color);

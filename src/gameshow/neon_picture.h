#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <functional>
#include <initializer_list>

class QPainter;

// The device pixels a painter covers per point it draws: its device's pixel ratio times
// its own scale (below 1 on a stage drawn shrunk).
qreal pixelsPerPoint(const QPainter& painter);

// The pixel ratio to make pictures at that are drawn at `pixelsPerPoint`: as many pixels a
// point as they cover, but never fewer than one, as a painter draws into a picture no
// finer than that. Drawn smoothly, a picture of ratio 1 shrinks well.
qreal pictureRatio(qreal pixelsPerPoint);

// A transparent picture `size` points large at `devicePixelRatio`.
QImage transparentPicture(const QSizeF& size, qreal devicePixelRatio);

// A soft shadow under a drawing: a glow when its colour is bright and it lies straight
// under it.
struct NeonGlow
{
    QColor color;
    qreal radius;
    QPointF offset{};
};

// A drawing with its glows, made once and drawn as one picture: the picture leaves room
// around the drawing for the glows to fade out.
struct NeonPicture
{
    QImage image;
    qreal margin = 0; // the room on each side, in points
    QSizeF size;      // the drawing's own size, in points

    // Draws it with the drawing's top left corner at `topLeft`.
    void draw(QPainter& painter, const QPointF& topLeft) const;
    // Draws it centred on `centre`.
    void drawCentred(QPainter& painter, const QPointF& centre) const;
};

// `paint` draws into a `size` points large box at `devicePixelRatio`, antialiased; then
// each glow in turn goes under all that is drawn so far (so a later glow also shines
// around an earlier one); then `overlay`, when given, is drawn on top without a glow.
NeonPicture neonPicture(const QSizeF& size, qreal devicePixelRatio, const std::function<void(QPainter&)>& paint,
                        std::initializer_list<NeonGlow> glows,
                        const std::function<void(QPainter&)>& overlay = {});

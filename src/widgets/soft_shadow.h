#pragma once

#include <QColor>
#include <QImage>

// How far the blur of a shadow or softened drawing with that radius reaches: about twice
// as far. Give softened() and softShadow() this, in pixels, and leave that much room
// around the shape.
inline qreal blurSpread(qreal radius)
{
    return 2 * radius;
}

// The picture softened over about `blur` pixels (a Gaussian blur reaching that far), as
// large as it was and with its pixel ratio; what lies beyond its edges counts as
// transparent, so leave room around what is to be softened.
QImage softened(const QImage& image, qreal blur);

// The shadow of a picture: its shape in `color` (its alpha times the colour's), softened
// over about `blur` pixels. As large as the picture, with the picture's pixel ratio.
QImage softShadow(const QImage& image, const QColor& color, qreal blur);

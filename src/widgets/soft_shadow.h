#pragma once

#include <QColor>
#include <QImage>

// The shadow of a picture: its shape in `color` (its alpha times the colour's), softened
// over about `blur` pixels. As large as the picture, with the picture's pixel ratio.
QImage softShadow(const QImage& image, const QColor& color, qreal blur);

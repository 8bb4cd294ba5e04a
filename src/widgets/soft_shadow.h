#pragma once

#include <QColor>
#include <QImage>

// The picture softened over about `blur` pixels: its colours and its edges run into each
// other. As large as the picture, with the picture's pixel ratio.
QImage softenedImage(const QImage& image, qreal blur);

// The shadow of a picture: its shape in `color` (its alpha times the colour's), softened
// over about `blur` pixels. As large as the picture, with the picture's pixel ratio.
QImage softShadow(const QImage& image, const QColor& color, qreal blur);

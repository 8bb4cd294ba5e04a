#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>

// Blurs and soft shadows for drawings that are made once and kept. A radius reads as a
// Gaussian of standard deviation radius / 2, in logical pixels.

// `image` blurred, its size kept; what lies beyond its edges counts as transparent.
// Three box passes each way stand in for the Gaussian.
QImage blurredImage(const QImage& image, qreal radius);

// How far a soft shadow of that radius reaches past its shape.
int softShadowMargin(qreal radius);

// The shadow of a drawing: its shape filled with `color` and blurred, on a canvas larger
// by softShadowMargin(radius) on every side, at the drawing's pixel ratio.
QPixmap softShadow(const QPixmap& shape, const QColor& color, qreal radius);

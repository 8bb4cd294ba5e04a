#include "gameshow/stage_fit.h"

#include <algorithm>
#include <cmath>

StageFit::StageFit(const QSizeF& window, const QSizeF& needed)
{
    // An empty window shows nothing, whatever its scale; keep the stage's points finite.
    if (window.width() > 0 && window.height() > 0 && needed.width() > 0 && needed.height() > 0)
        scale = std::min({1.0, window.width() / needed.width(), window.height() / needed.height()});
    stage = window / scale;
}

QSizeF StageFit::pixelCover(qreal devicePixelRatio) const
{
    if (devicePixelRatio <= 0)
        return stage;
    // Whole pixels a rounding error past a whole number are whole still.
    const QSizeF pixels = stage * scale * devicePixelRatio - QSizeF(1e-6, 1e-6);
    return QSizeF(std::ceil(pixels.width()), std::ceil(pixels.height())) / devicePixelRatio / scale;
}

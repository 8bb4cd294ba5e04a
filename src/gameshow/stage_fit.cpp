#include "gameshow/stage_fit.h"

#include <algorithm>

StageFit::StageFit(const QSizeF& window, const QSizeF& needed)
{
    // An empty window shows nothing, whatever its scale; keep the stage's points finite.
    if (window.width() > 0 && window.height() > 0 && needed.width() > 0 && needed.height() > 0)
        scale = std::min({1.0, window.width() / needed.width(), window.height() / needed.height()});
    stage = window / scale;
}

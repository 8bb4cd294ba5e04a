#include "board/poster_grid.h"

#include <algorithm>

PosterGridLayout posterGridLayout(int width)
{
    using L = PosterGridLayout;
    const int available = width - 2 * L::Inset;
    PosterGridLayout layout;
    layout.columns = std::max(1, (available + L::Gap) / (L::MinimumWidth + L::Gap));
    // A view narrower than one poster still shows one, as wide as there is room for.
    layout.posterWidth =
        std::clamp((available - L::Gap * (layout.columns - 1)) / layout.columns, 1, int(L::MaximumWidth));
    const int used = layout.columns * layout.posterWidth + (layout.columns - 1) * L::Gap;
    layout.leftInset = std::max(0, (width - used) / 2);
    return layout;
}

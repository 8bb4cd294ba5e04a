#pragma once

// How the poster grid lays its posters out. What a poster shows is posterCoverURL
// (model/game.h).

// The grid's columns across a width: as many as fit at 150 pixels with 32 between them
// and 32 of inset on each side, widened equally up to 220 each, the whole centred.
struct PosterGridLayout
{
    static constexpr int MinimumWidth = 150;
    static constexpr int MaximumWidth = 220;
    static constexpr int Gap = 32;
    static constexpr int Inset = 32;

    int columns = 1;
    int posterWidth = MinimumWidth;
    // From the left edge to the first poster.
    int leftInset = Inset;

    // Posters are 2 wide to 3 high.
    int posterHeight() const { return (posterWidth * 3 + 1) / 2; }

    friend bool operator==(const PosterGridLayout&, const PosterGridLayout&) = default;
};
PosterGridLayout posterGridLayout(int width);

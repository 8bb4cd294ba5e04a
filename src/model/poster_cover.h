#pragma once

#include <QString>

class Game;

// The address of the picture that stands for a game on a poster or a card: the vertical
// cover when it is set and not empty, else the main cover (which may be empty: no cover),
// with every "#custom" marker removed. A vertical cover that fails to load does not fall
// back to the main one.
QString posterCoverURL(const Game& game);

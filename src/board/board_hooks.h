#pragma once

#include <QImage>
#include <QString>

#include <functional>

class Game;

// What the board asks of other parts of the window. An unset hook is left out: no goose
// pops in, "Refresh Metadata" is not offered, no goose picture is drawn.
struct BoardHooks
{
    // The goose pop-in, after a game moved into a finished column.
    std::function<void()> triggerGoose;
    // Starts the metadata refresh of one game and returns at once.
    std::function<void(Game*)> refreshSingleGame;
    // The goose picture of the given name (the window's `currentGooseImage`).
    std::function<QImage(const QString& name)> gooseImage;
};

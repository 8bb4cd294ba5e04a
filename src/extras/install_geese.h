#pragma once

#include <QImage>
#include <QString>

#include <functional>

class ContentView;

// What the board, the grid and the toolbar take from the geese.
struct GeeseHooks
{
    // The goose pop-in, for a game that arrives in a finished column.
    std::function<void()> showToastyGoose;
    // The pop-in's goose picture of a name, large enough for the columns to fit it.
    std::function<QImage(const QString& name)> gooseImage;
};

// Puts the geese into the window: the views of the marching geese, the key monitor that
// starts their march, and the pop-in.
GeeseHooks installGeese(ContentView& content);

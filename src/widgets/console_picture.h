#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// Our drawings of the consoles of the launch table, one per image name
// (":/images/consoles/<image name>.svg"), shared by every view that shows a launch.

// Whether the resources hold a drawing of that name.
bool hasConsolePicture(const QString& imageName);

// A console's drawing fitted into a square `size` points wide, sharp at the pixel ratio
// and kept once drawn. When the resources hold no drawing of that name it is the
// "gamecontroller.fill" symbol instead, `fallbackSize` points wide in `fallbackColor`,
// and `isFallback` says so.
struct ConsolePicture
{
    QPixmap pixmap;
    bool isFallback = false;
};
ConsolePicture consolePicture(const QString& imageName, qreal size, qreal devicePixelRatio,
                              const QColor& fallbackColor, qreal fallbackSize);

#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// One of our monochrome symbols (":/icons/symbols/<name>.svg") in a colour, `size`
// logical pixels square, sharp at the given device pixel ratio. Empty for an unknown name.
QPixmap symbolImage(const QString& name, const QColor& color, qreal size, qreal devicePixelRatio);

// The symbol as an icon, sharp on ordinary and on double-density screens.
QIcon symbolIcon(const QString& name, const QColor& color, qreal size);

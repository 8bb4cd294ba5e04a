#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// One of our monochrome symbols (":/icons/symbols/<name>.svg") in a colour, `size`
// logical pixels square, sharp at the given device pixel ratio. Empty for an unknown name.
QPixmap symbolImage(const QString& name, const QColor& color, qreal size, qreal devicePixelRatio);

#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPalette>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// One of our monochrome symbols (":/icons/symbols/<name>.svg") in a colour, `size`
// logical pixels square, sharp at the given device pixel ratio, drawn once and kept in
// the pixmap cache. Empty for an unknown name. Main thread only.
QPixmap symbolImage(const QString& name, const QColor& color, qreal size, qreal devicePixelRatio);

// The symbol as an icon, sharp on ordinary and on double-density screens.
QIcon symbolIcon(const QString& name, const QColor& color, qreal size);

// One colour of a symbol icon and the icon mode it is shown in.
struct SymbolLayer
{
    QIcon::Mode mode;
    QColor color;
};

// The symbol as an icon with a colour per mode (e.g. another colour when selected).
QIcon symbolIcon(const QString& name, const QList<SymbolLayer>& layers, qreal size);

// The symbol as an icon in the palette's colour for `role`, and in its disabled colour
// for that role when its button is disabled, so it greys as the button's text does (the
// grey Qt makes of a one-colour icon stays near its colour).
QIcon symbolIcon(const QString& name, const QPalette& palette, QPalette::ColorRole role, qreal size);

// Paints the symbol into `frame` as vector shapes in a colour, so it stays sharp on any
// device (an image at any ratio, a PDF page); safe on any thread. Returns false, painting
// nothing, for an unknown name.
bool paintSymbol(QPainter& painter, const QString& name, const QRectF& frame, const QColor& color);

#pragma once

#include <QColor>
#include <QString>

// A colour from hexadecimal text of three, six or eight digits (eight carry alpha
// first); any other length gives opaque black. Never fails.
QColor colorFromHex(const QString& text);

// "#RRGGBB" in upper case, opacity not written; "#000000" for a colour with no sRGB form.
QString hexFromColor(const QColor& color);

// The value of one hexadecimal digit (either case), or -1 for any other character.
int hexDigitValue(QChar c);

#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QPaintDevice;

// The text broken into lines of `width` pixels, at word boundaries where it can be and
// anywhere in a word too long for a line. At most `maxLines`: the last one allowed takes
// the rest of the text, cut short with an ellipsis. Measured for `device` when one is
// given (a picture, a PDF page), else for the screen.
QStringList wrappedLines(const QString& text, const QFont& font, qreal width, int maxLines,
                         const QPaintDevice* device = nullptr);

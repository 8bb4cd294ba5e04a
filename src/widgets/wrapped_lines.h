#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QPaintDevice;

// The text broken into lines of `width` pixels: between words (at the places Unicode
// allows a line break: after a space or a hyphen, between ideographs), and inside a word
// only when that word alone is wider than a line, where it is cut between characters.
// At most `maxLines`: the last one allowed takes the rest of the text, cut short with an
// ellipsis when it does not fit. Lines come without their surrounding spaces; no text,
// or no width, gives no line. Measured for `device` when one is given (a picture, a PDF
// page), else for the screen.
QStringList wrappedLines(const QString& text, const QFont& font, qreal width, int maxLines,
                         const QPaintDevice* device = nullptr);

#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QPaintDevice;

// The text broken into lines of `width` pixels: between words (at the places Unicode
// allows a line break: after a space or a hyphen, between ideographs), and inside a word
// only when that word alone is wider than a line, where it is cut between characters.
// A new line starts after every line feed (or other line break character), so no line
// holds one; a blank line between two of them is an empty line.
// At most `maxLines`: when more text follows, the last one allowed takes the text up to
// its next line feed, cut short with an ellipsis. Lines come without their surrounding
// spaces, and the text without the blank lines around it; no text, or no width, gives
// no line. Measured for `device` when one is given (a picture, a PDF page), else for the
// screen. The cost follows the lines made, not the length of the text.
QStringList wrappedLines(const QString& text, const QFont& font, qreal width, int maxLines,
                         const QPaintDevice* device = nullptr);

// The text on one line of `width`: the first line of wrappedLines, cut short with an
// ellipsis when more of the text follows. Names typed by the user (a column's, perhaps a
// million characters long) are shown by it at the cost of what shows.
QString elidedLine(const QString& text, const QFont& font, qreal width, const QPaintDevice* device = nullptr);

// The text as it is when it has at most `most` code units; else its first `most` (one
// fewer where that would split a surrogate pair) and an ellipsis.
QString cutToLength(const QString& text, qsizetype most);

// The text's advance on one line when it is at most `limit`; otherwise some advance past
// `limit`, found by measuring no more than about twice what `limit` holds.
qreal advanceUpTo(const QString& text, const QFont& font, qreal limit, const QPaintDevice* device = nullptr);

// How many characters this thread has measured to break lines: the work done, which
// grows with the lines made, never with the text left over.
qint64 measuredCharacters();

#pragma once

#include <QString>
#include <QStringView>

class QTextBlock;
class QTextCursor;
class QTextDocument;

// A paragraph of a plain-text document held as pieces: a block of its own every few
// thousand characters, each piece after the first marked as continuing the block before
// it. Qt lays out and shapes a changed block whole, so a key typed into a paragraph of a
// million characters would lay out all of it (most of a second); held in pieces, a key
// lays out one piece. A piece ends a line early where it ends, between words where it can.
//
// What breaks a line, as QTextCursor::insertText reads it: a line feed, a carriage return
// (with the line feed after it, one break), the paragraph separator U+2029, and the
// characters Qt marks frames with. Every other character (a line separator U+2028, a
// no-break space) stays in its line.
namespace LongParagraphs {

// The most characters a piece holds as inserted; typing may make it longer.
inline constexpr qsizetype PieceLength = 8000;

// Inserts `text` at the cursor as plain text: its line breaks start new paragraphs, with
// the format of the cursor's block, and a long paragraph goes in as pieces.
void insert(QTextCursor& cursor, QStringView text);

// Whether `block` continues the block before it in one paragraph.
bool continuesParagraph(const QTextBlock& block);

// The document's text from `from` to `to` (positions), with a line feed for each line
// break and nothing between the pieces of a paragraph.
QString text(const QTextDocument& document, int from, int to);
QString text(const QTextDocument& document);

// Moves a cursor that stands where two pieces meet past that meeting in `forward`'s
// direction, so that deleting a character there deletes one on the far side instead of
// the meeting, which is no character of the text.
void stepPastPieceEnds(QTextCursor& cursor, bool forward);

} // namespace LongParagraphs

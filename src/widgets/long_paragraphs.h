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
// lays out one piece. A piece ends a line early where it ends, between words where it can,
// and always where a character ends, as a reader sees characters (see CharacterEnds) and as
// Qt shapes them, so that each piece's text reads its characters as the whole paragraph's
// does. Each piece reads in its paragraph's direction.
//
// What breaks a line, as QTextCursor::insertText reads it: a line feed, a carriage return
// (with the line feed after it, one break), the paragraph separator U+2029, and the
// characters Qt marks frames with. Every other character (a line separator U+2028, a
// no-break space) stays in its line.
namespace LongParagraphs {

// The most characters a piece holds as inserted; typing may make it longer.
inline constexpr qsizetype PieceLength = 8000;

// Inserts `text` at the cursor as plain text: its line breaks start new paragraphs, with
// the format of the cursor's block, and a paragraph longer than `pieceLength` goes in as
// pieces. They meet where a character ends as the text near each meeting reads;
// keepCharactersWhole reads each meeting within its whole paragraph.
void insert(QTextCursor& cursor, QStringView text, qsizetype pieceLength = PieceLength);

// Ends a piece at the cursor: what follows goes on in a block of its own, in the same
// paragraph.
void insertPieceEnd(QTextCursor& cursor);

// Moves the meetings of pieces that lie inside a character, as an edit or an insert may
// leave them (a mark typed after a piece's end, a letter taken away from between a space
// and the mark after it, a regional letter that pairs the rest of its run of flags
// otherwise), on to where a piece may start, or joins the pieces where none may within the
// piece after: the meetings from the first at the place of the text where position `from`
// stands to the start of the block after the one that holds `to`, and on while they lie
// inside characters. Each meeting is read from the start of the piece before, where a
// character ends, at the cost of the pieces around it. Then sets the pieces of the
// paragraphs from `from` to there in their paragraph's direction, which the change may
// have turned.
void keepCharactersWhole(QTextCursor& cursor, int from, int to);

// Whether `block` continues the block before it in one paragraph.
bool continuesParagraph(const QTextBlock& block);

// The document's text from `from` to `to` (positions), with a line feed for each line
// break and nothing between the pieces of a paragraph.
QString text(const QTextDocument& document, int from, int to);
QString text(const QTextDocument& document);

// `text` as the document's text reads once `text` is inserted: each line break a line
// feed.
QString readBack(const QString& text);

// The document position of the place `at` of the document's text; where pieces meet
// there, the end of the piece before. Past the text's end, the document's end.
int documentPosition(const QTextDocument& document, qsizetype at);

// The place in the document's text of a document position.
qsizetype textPosition(const QTextDocument& document, int position);

// The same from a position of the document rather than its start, in either direction:
// the characters of the text from position `from` to position `to`, negative where `to`
// lies before `from`; and the position of the place `count` characters of the text after
// `position`, or before it where `count` is negative, the end of the piece before where
// pieces meet there, -1 where the text ends first.
int characters(const QTextDocument& document, int from, int to);
int positionAfter(const QTextDocument& document, int position, qint64 count);

// Replaces the places `from` to `to` of the document's text by `text`, inserted as insert
// does, in one change of the document: the rest of it, its pieces and their layout, stay
// as they are. The cursor ends after the text.
void replace(QTextCursor& cursor, qsizetype from, qsizetype to, QStringView text);

// The position past the places where pieces meet at `position`, in `forward`'s
// direction: the same place in the text, where a delete takes the character beyond
// rather than a meeting of pieces, which is no character of the text.
int pastPieceEnds(const QTextDocument& document, int position, bool forward);

// Whether two positions are the same place in the text: nothing but meetings of pieces
// lies between them.
bool isSamePlace(const QTextDocument& document, int position, int other);

// Where the paragraph that holds `position` starts and ends: the start of its first piece
// and the end of its last.
int paragraphStart(const QTextDocument& document, int position);
int paragraphEnd(const QTextDocument& document, int position);

// The direction the paragraph that holds `position` reads in, as Qt settles a block's: a
// direction set on the document, else its first letter of a script written one way or the
// other, else left to right.
Qt::LayoutDirection textDirection(const QTextDocument& document, int position);

// Where the character that `position` stands in starts, or ends where `forward`, as a
// reader sees characters (see CharacterEnds): `position` itself where it stands between
// two, else the edge of the character whose halves, or whose letter and marks, it would
// part.
int characterEdge(const QTextDocument& document, int position, bool forward);

// Where a move by a word from `position` lands, forward or back, as in a document that
// holds each paragraph in one block: a paragraph's words and spaces run on across its
// pieces, and at a paragraph's edge the move crosses its line break.
int wordMove(const QTextDocument& document, int position, bool forward);

} // namespace LongParagraphs

#include "widgets/long_paragraphs.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace LongParagraphs {

namespace {

// The object type of the character that ends a piece. A block's mark sits on the character
// that ends the block before it, not in its own block format: an edit that joins blocks
// keeps the character before the first of them, whichever block format Qt keeps for the
// joined block. An object type, not a property of our own: Qt leaves it out of the format
// of text typed after such a character, so no typed text carries the mark.
constexpr int PieceEnd = QTextFormat::UserObject + 1;
// How far back from the most a piece holds a space is looked for, to end it there.
constexpr qsizetype WordSearch = 1000;
// Room either side of a piece's end to find the characters around it.
constexpr qsizetype CharacterWindow = 64;

bool breaksLine(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == u'\uFDD0' || c == u'\uFDD1';
}

// Where a piece that starts at `from` and could run to `end` ends: after the last space
// near `end`, else at the last boundary between characters as a reader sees them (never
// between a letter and its accent, nor inside an emoji).
qsizetype pieceEnd(QStringView text, qsizetype from, qsizetype end)
{
    for (qsizetype i = end; i > std::max(from + 1, end - WordSearch); --i) {
        if (text[i - 1].isSpace())
            return i;
    }
    const qsizetype windowStart = std::max(from, end - CharacterWindow);
    const QStringView window = text.sliced(windowStart, std::min(text.size(), end + CharacterWindow) - windowStart);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, window);
    characters.setPosition(end - windowStart);
    if (characters.isAtBoundary())
        return end;
    const qsizetype previous = characters.toPreviousBoundary();
    // One character longer than the window: cut inside it rather than make no piece.
    return previous > 0 ? windowStart + previous : end;
}

// The cursor's character format, marked as ending a piece or not.
QTextCharFormat markedFormat(const QTextCursor& cursor, bool endsPiece)
{
    QTextCharFormat format = cursor.charFormat();
    if (endsPiece)
        format.setObjectType(PieceEnd);
    else
        format.clearProperty(QTextFormat::ObjectType);
    return format;
}

// A block and the place in the document's text where it starts (before the text's start
// for a block read from inside).
struct BlockPlace
{
    QTextBlock block;
    qsizetype at;
};

// From `place` on, the first block for which `holds(place, next block)` is true, or the
// last one. The text has a line break between paragraphs and nothing between the pieces
// of one.
template<class Holds>
BlockPlace walkTo(BlockPlace place, Holds holds)
{
    while (true) {
        const QTextBlock next = place.block.next();
        if (!next.isValid() || holds(place, next))
            return place;
        place = {next, place.at + place.block.length() - 1 + (continuesParagraph(next) ? 0 : 1)};
    }
}

// The block, from `from` on, that holds the place `at` of the text; where pieces meet
// there, the piece before, or with `later` the piece after.
BlockPlace blockHolding(BlockPlace from, qsizetype at, bool later)
{
    return walkTo(from, [at, later](const BlockPlace& place, const QTextBlock& next) {
        const qsizetype end = place.at + place.block.length() - 1;
        return at < end || (at == end && !(later && continuesParagraph(next)));
    });
}

// The document position of the place `at` of the text in the block that holds it.
int positionIn(const BlockPlace& place, qsizetype at)
{
    return place.block.position() + int(std::clamp<qsizetype>(at - place.at, 0, place.block.length() - 1));
}

// Up to about `reach` characters of a paragraph, from a position to one of its ends, read
// across its pieces.
struct ParagraphStretch
{
    QString text;
    // The first block read from, and where it starts in the text.
    BlockPlace first;
    // The text runs to the paragraph's end in its direction.
    bool reachesEdge = true;

    // The document position of a place in the text; where two pieces meet, the later one's.
    int documentPosition(qsizetype at) const { return positionIn(blockHolding(first, at, true), at); }
};

ParagraphStretch paragraphStretch(const QTextDocument& document, int position, bool forward, qsizetype reach)
{
    const QTextBlock start = document.findBlock(position);
    const int offset = position - start.position();
    // Gathered from the position outwards, then put in text order.
    QStringList parts{forward ? start.text().mid(offset) : start.text().left(offset)};
    qsizetype length = parts.back().size();
    QTextBlock block = start;
    bool reachesEdge = true;
    while (true) {
        const QTextBlock next = forward ? block.next() : block.previous();
        if (!continuesParagraph(forward ? next : block))
            break;
        if (length >= reach) {
            reachesEdge = false;
            break;
        }
        block = next;
        parts.append(block.text());
        length += parts.back().size();
    }
    if (!forward)
        std::reverse(parts.begin(), parts.end());
    ParagraphStretch stretch;
    stretch.reachesEdge = reachesEdge;
    stretch.first = forward ? BlockPlace{start, -offset} : BlockPlace{block, 0};
    stretch.text = parts.join(QString());
    return stretch;
}

} // namespace

void insert(QTextCursor& cursor, QStringView text, qsizetype pieceLength)
{
    const QTextBlockFormat line = cursor.blockFormat();
    // The text itself carries no mark, though the cursor may stand where one is.
    const QTextCharFormat plain = markedFormat(cursor, false);
    // One change for the document's layout and its listeners, not one a piece.
    cursor.beginEditBlock();
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (breaksLine(text[i])) {
            cursor.insertText(text.sliced(start, i - start).toString(), plain);
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            cursor.insertBlock(line, plain);
            start = i + 1;
        } else if (i + 1 - start >= pieceLength) {
            const qsizetype end = pieceEnd(text, start, i + 1);
            cursor.insertText(text.sliced(start, end - start).toString(), plain);
            insertPieceEnd(cursor);
            start = end;
        }
    }
    cursor.insertText(text.sliced(start).toString(), plain);
    cursor.endEditBlock();
}

void insertPieceEnd(QTextCursor& cursor)
{
    cursor.insertBlock(cursor.blockFormat(), markedFormat(cursor, true));
}

bool continuesParagraph(const QTextBlock& block)
{
    return block.position() > 0 && block.charFormat().objectType() == PieceEnd;
}

QString text(const QTextDocument& document, int from, int to)
{
    QString text;
    text.reserve(to - from);
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        const int start = block.position();
        if (start > from && !continuesParagraph(block))
            text += u'\n';
        const int end = std::min(to, start + block.length() - 1);
        text += QStringView(block.text()).sliced(std::max(from, start) - start, std::max(0, end - std::max(from, start)));
    }
    return text;
}

QString text(const QTextDocument& document)
{
    return text(document, 0, document.characterCount() - 1);
}

QString readBack(const QString& text)
{
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c != u'\n' && breaksLine(c); }))
        return text;
    QString read;
    read.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!breaksLine(text[i])) {
            read += text[i];
            continue;
        }
        // As insert reads it: a carriage return with the line feed after it is one break.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        read += u'\n';
    }
    return read;
}

int documentPosition(const QTextDocument& document, qsizetype at)
{
    return positionIn(blockHolding({document.begin(), 0}, at, false), at);
}

qsizetype textPosition(const QTextDocument& document, int position)
{
    const BlockPlace place = walkTo({document.begin(), 0}, [position](const BlockPlace&, const QTextBlock& next) {
        return position < next.position();
    });
    return place.at + std::clamp(position - place.block.position(), 0, place.block.length() - 1);
}

void replace(QTextCursor& cursor, qsizetype from, qsizetype to, QStringView text)
{
    // Both ends at the end of a piece where pieces meet: a removal that starts there joins
    // the pieces, one that ends there leaves them.
    const BlockPlace start = blockHolding({cursor.document()->begin(), 0}, from, false);
    const BlockPlace end = blockHolding(start, to, false);
    cursor.beginEditBlock();
    cursor.setPosition(positionIn(start, from));
    cursor.setPosition(positionIn(end, to), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    insert(cursor, text);
    cursor.endEditBlock();
}

int pastPieceEnds(const QTextDocument& document, int position, bool forward)
{
    QTextBlock block = document.findBlock(position);
    if (forward) {
        while (position == block.position() + block.length() - 1 && continuesParagraph(block.next())) {
            block = block.next();
            position = block.position();
        }
    } else {
        while (position == block.position() && continuesParagraph(block)) {
            block = block.previous();
            position = block.position() + block.length() - 1;
        }
    }
    return position;
}

bool isSamePlace(const QTextDocument& document, int position, int other)
{
    return pastPieceEnds(document, std::min(position, other), true) >= std::max(position, other);
}

int wordMove(const QTextDocument& document, int position, bool forward)
{
    // Qt finds words by the characters alone (spaces and word separators), so a stretch of
    // the paragraph around the position finds them as the whole paragraph would; only a
    // move that runs to the stretch's end needs a longer one.
    for (qsizetype reach = 256;; reach *= 4) {
        const ParagraphStretch stretch = paragraphStretch(document, position, forward, reach);
        const QTextLayout layout(stretch.text);
        const qsizetype end = forward ? stretch.text.size() : 0;
        const qsizetype from = stretch.text.size() - end;
        const qsizetype to = forward ? layout.nextCursorPosition(int(from), QTextLayout::SkipWords)
                                     : layout.previousCursorPosition(int(from), QTextLayout::SkipWords);
        if (to == end && !stretch.reachesEdge)
            continue;
        if (to != from)
            return stretch.documentPosition(to);
        // At the paragraph's edge: across its line break, if there is one.
        const int edge = forward ? stretch.documentPosition(from) : stretch.first.block.position();
        return std::clamp(forward ? edge + 1 : edge - 1, 0, document.characterCount() - 1);
    }
}

} // namespace LongParagraphs

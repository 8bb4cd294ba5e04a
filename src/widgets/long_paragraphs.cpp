#include "widgets/long_paragraphs.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>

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

// Up to about `reach` characters of a paragraph, from a position to one of its ends, read
// across its pieces.
struct ParagraphStretch
{
    const QTextDocument* document;
    QString text;
    // The document position where the text starts.
    int start;
    // The text runs to the paragraph's end in its direction.
    bool reachesEdge = true;

    // The document position of a place in the text; where two pieces meet, the later one's.
    int documentPosition(qsizetype at) const
    {
        return pastPieceEnds(*document, positionAfter(*document, start, at), true);
    }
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
    return {&document, parts.join(QString()), forward ? position : block.position(), reachesEdge};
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
    const int position = positionAfter(document, 0, std::max<qsizetype>(at, 0));
    return position < 0 ? document.characterCount() - 1 : position;
}

qsizetype textPosition(const QTextDocument& document, int position)
{
    return characters(document, 0, position);
}

void replace(QTextCursor& cursor, qsizetype from, qsizetype to, QStringView text)
{
    // Both ends at the end of a piece where pieces meet: a removal that starts there joins
    // the pieces, one that ends there leaves them.
    const QTextDocument& document = *cursor.document();
    cursor.beginEditBlock();
    cursor.setPosition(documentPosition(document, from));
    cursor.setPosition(documentPosition(document, to), QTextCursor::KeepAnchor);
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

int characters(const QTextDocument& document, int from, int to)
{
    if (to < from)
        return -characters(document, to, from);
    int count = to - from;
    for (QTextBlock block = document.findBlock(from).next(); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (continuesParagraph(block))
            --count;
    }
    return count;
}

int positionAfter(const QTextDocument& document, int position, qint64 count)
{
    if (std::abs(count) >= document.characterCount())
        return -1;
    // Block by block to the one that holds the place: past a block's end, a line break is
    // a character and a meeting of pieces none.
    QTextBlock block = document.findBlock(position);
    while (count > 0 && position + count > block.position() + block.length() - 1) {
        count -= block.position() + block.length() - 1 - position;
        block = block.next();
        if (!block.isValid())
            return -1;
        count -= continuesParagraph(block) ? 0 : 1;
        position = block.position();
    }
    while (count < 0 && position + count < block.position()) {
        count += position - block.position() + (continuesParagraph(block) ? 0 : 1);
        block = block.previous();
        if (!block.isValid())
            return -1;
        position = block.position() + block.length() - 1;
    }
    return pastPieceEnds(document, position + int(count), false);
}

int paragraphStart(const QTextDocument& document, int position)
{
    QTextBlock block = document.findBlock(position);
    while (continuesParagraph(block))
        block = block.previous();
    return block.position();
}

int paragraphEnd(const QTextDocument& document, int position)
{
    QTextBlock block = document.findBlock(position);
    while (continuesParagraph(block.next()))
        block = block.next();
    return block.position() + block.length() - 1;
}

Qt::LayoutDirection textDirection(const QTextDocument& document, int position)
{
    const QTextBlock first = document.findBlock(paragraphStart(document, position));
    if (first.blockFormat().layoutDirection() != Qt::LayoutDirectionAuto
        || document.defaultTextOption().textDirection() != Qt::LayoutDirectionAuto)
        return first.textDirection();
    for (QTextBlock block = first; block == first || continuesParagraph(block); block = block.next()) {
        const QString text = block.text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            switch (QChar::direction(c)) {
            case QChar::DirL:
                return Qt::LeftToRight;
            case QChar::DirR:
            case QChar::DirAL:
                return Qt::RightToLeft;
            default:
                break;
            }
        }
    }
    return Qt::LeftToRight;
}

int characterStart(const QTextDocument& document, int position)
{
    // The block's own layout knows its characters: it reads a piece of a long paragraph,
    // not the whole of it.
    const QTextBlock block = document.findBlock(position);
    const QTextLayout* layout = block.layout();
    const int offset = position - block.position();
    return layout->isValidCursorPosition(offset) ? position : block.position() + layout->previousCursorPosition(offset);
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
        const int edge = forward ? stretch.documentPosition(from) : stretch.start;
        return std::clamp(forward ? edge + 1 : edge - 1, 0, document.characterCount() - 1);
    }
}

} // namespace LongParagraphs

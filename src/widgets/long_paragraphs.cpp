#include "widgets/long_paragraphs.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace LongParagraphs {

namespace {

// The object type of the character that ends a piece. A block's mark sits on the character
// that ends the block before it, not in its own block format: an edit that joins blocks
// keeps the character before the first of them, whichever block format Qt keeps for the
// joined block, and undo and redo give the character back with its format. An object
// type, not a property of our own: Qt leaves it out of the format of text typed after
// such a character, so no typed text carries the mark, and typing after a meeting of
// pieces is one undo step with the typing before, as in a plain editor.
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
    QString text;
    // Where each block's part starts in the text, and that place's document position.
    std::vector<std::pair<qsizetype, int>> parts;
    // The text runs to the paragraph's end in its direction.
    bool reachesEdge = true;

    // The document position of a place in the text; where two parts meet, the later one's.
    int documentPosition(qsizetype at) const
    {
        auto part = std::upper_bound(parts.begin(), parts.end(), at,
                                     [](qsizetype place, const auto& p) { return place < p.first; });
        --part;
        return part->second + int(at - part->first);
    }
};

ParagraphStretch paragraphStretch(const QTextDocument& document, int position, bool forward, qsizetype reach)
{
    QTextBlock block = document.findBlock(position);
    const int offset = position - block.position();
    // Gathered from the position outwards, then put in text order.
    std::vector<std::pair<QString, int>> parts;
    parts.emplace_back(forward ? block.text().mid(offset) : block.text().left(offset),
                       forward ? position : block.position());
    qsizetype length = parts.back().first.size();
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
        parts.emplace_back(block.text(), block.position());
        length += parts.back().first.size();
    }
    if (!forward)
        std::reverse(parts.begin(), parts.end());
    ParagraphStretch stretch;
    stretch.reachesEdge = reachesEdge;
    stretch.text.reserve(length);
    for (const auto& [text, start] : parts) {
        stretch.parts.emplace_back(stretch.text.size(), start);
        stretch.text += text;
    }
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
        const int edge = forward ? stretch.documentPosition(from) : stretch.parts.front().second;
        return std::clamp(forward ? edge + 1 : edge - 1, 0, document.characterCount() - 1);
    }
}

} // namespace LongParagraphs

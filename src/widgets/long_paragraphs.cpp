#include "widgets/long_paragraphs.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace LongParagraphs {

namespace {

constexpr int ContinuesProperty = QTextFormat::UserProperty + 1;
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

} // namespace

void insert(QTextCursor& cursor, QStringView text)
{
    QTextBlockFormat line = cursor.blockFormat();
    line.clearProperty(ContinuesProperty);
    QTextBlockFormat piece = line;
    piece.setProperty(ContinuesProperty, true);
    // One change for the document's layout and its listeners, not one a piece.
    cursor.beginEditBlock();
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (breaksLine(text[i])) {
            cursor.insertText(text.sliced(start, i - start).toString());
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            cursor.insertBlock(line);
            start = i + 1;
        } else if (i + 1 - start >= PieceLength) {
            const qsizetype end = pieceEnd(text, start, i + 1);
            cursor.insertText(text.sliced(start, end - start).toString());
            cursor.insertBlock(piece);
            start = end;
        }
    }
    cursor.insertText(text.sliced(start).toString());
    cursor.endEditBlock();
}

bool continuesParagraph(const QTextBlock& block)
{
    return block.blockFormat().boolProperty(ContinuesProperty);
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

void stepPastPieceEnds(QTextCursor& cursor, bool forward)
{
    if (forward) {
        while (cursor.atBlockEnd() && continuesParagraph(cursor.block().next()))
            cursor.setPosition(cursor.position() + 1);
    } else {
        while (cursor.atBlockStart() && continuesParagraph(cursor.block()) && cursor.position() > 0)
            cursor.setPosition(cursor.position() - 1);
    }
}

} // namespace LongParagraphs

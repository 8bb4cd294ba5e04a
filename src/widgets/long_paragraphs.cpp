#include "widgets/long_paragraphs.h"

#include "model/character_ends.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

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
// Room around a place to read the characters it lies among: Qt's reading of a script's
// syllables, and the characters after a piece's end that may belong to its last one.
constexpr qsizetype CharacterWindow = 64;

bool breaksLine(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == u'\uFDD0' || c == u'\uFDD1';
}

// Whether a piece may start at `at` of `text`, whose `ends` (read from its start, where a
// character ends) say a character ends there: Qt's layout of the text around it, read from
// a character's end a little before, ends one there too. Unicode ends some characters of
// Khmer, Myanmar and the Indic scripts inside what Qt shapes as one syllable, which a
// piece's end would cut in two. Decided within the characters around `at`, however long
// the run of characters it lies in.
bool mayStartAt(QStringView text, const CharacterEnds& ends, qsizetype at)
{
    if (!ends.isEnd(at))
        return false;
    // Where the text starts or ends, nothing is read otherwise.
    if (at == 0 || at == text.size())
        return true;
    const qsizetype from = at <= CharacterWindow ? 0 : ends.nearest(at - CharacterWindow, false);
    const QStringView around = text.sliced(from, std::min(text.size(), at + CharacterWindow) - from);
    QTextBoundaryFinder qt(QTextBoundaryFinder::Grapheme, around.data(), around.size());
    qt.setPosition(at - from);
    return qt.isAtBoundary();
}

// Where a piece that starts at `from` (where a character ends) and could run to `end` ends:
// after the last space near `end` where a piece may start (not one that an accent, a skin
// tone, a joiner or a vowel sign after it belongs to), else at the last place before `end`
// where one may start (never between a letter and its accent, nor inside an emoji or a
// flag).
qsizetype pieceEnd(QStringView text, qsizetype from, qsizetype end)
{
    // On past `end`, whose next characters may belong to the last one.
    const QStringView window = text.sliced(from, std::min(text.size(), end + CharacterWindow) - from);
    const CharacterEnds ends(window);
    const qsizetype last = ends.nearest(end - from, false);
    const qsizetype nearest = std::max<qsizetype>(1, end - WordSearch - from);
    for (qsizetype at = last; at > nearest; at = ends.before(at)) {
        if (window[at - 1].isSpace() && mayStartAt(window, ends, at))
            return from + at;
    }
    for (qsizetype at = last; at > 0; at = ends.before(at)) {
        if (mayStartAt(window, ends, at))
            return from + at;
    }
    // One character longer than the piece: cut inside it rather than make no piece, though
    // never between the halves of a character written as two.
    return codePointStart(text, end);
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

// The characters of a paragraph, read one at a time from a position to one of its ends
// across its pieces.
class ParagraphReader
{
public:
    ParagraphReader(const QTextDocument& document, int position, bool forward)
        : m_forward(forward), m_block(document.findBlock(position)), m_text(m_block.text()),
          m_offset(position - m_block.position())
    {
    }

    // Whether a character lies ahead before the paragraph's end; reading on into the next
    // piece where this one ends.
    bool hasCharacter()
    {
        while (m_forward ? m_offset == m_text.size() : m_offset == 0) {
            const QTextBlock beyond = m_forward ? m_block.next() : m_block.previous();
            if (!continuesParagraph(m_forward ? beyond : m_block))
                return false;
            m_block = beyond;
            m_text = m_block.text();
            m_offset = m_forward ? 0 : m_text.size();
        }
        return true;
    }
    // The character ahead; only where there is one.
    QChar character() const { return m_text[m_forward ? m_offset : m_offset - 1]; }
    // Past the characters ahead that `test` holds for; whether it passed any.
    template <class Test>
    bool skip(Test test)
    {
        bool passed = false;
        while (hasCharacter() && test(character())) {
            m_offset += m_forward ? 1 : -1;
            passed = true;
        }
        return passed;
    }
    int position() const { return m_block.position() + int(m_offset); }

private:
    bool m_forward;
    QTextBlock m_block;
    QString m_text;
    qsizetype m_offset;
};

// Whether `block` is a piece of nothing after another: where it starts and where it ends,
// the pieces around meet at one place of the text.
bool isEmptyPiece(const QTextBlock& block)
{
    return block.length() == 1 && continuesParagraph(block);
}

// Whether the piece that starts at `meeting` may start there (see mayStartAt). Read from
// the start of the piece before, where a character ends (see keepCharactersWhole), and so
// at the cost of a piece at most, however far the paragraph reaches back.
bool startsAlike(const QTextDocument& document, int meeting)
{
    const int start = document.findBlock(meeting - 1).position();
    const int beyond = positionAfter(document, meeting, CharacterWindow);
    const QString around = text(document, start, beyond < 0 ? document.characterCount() - 1 : beyond);
    return mayStartAt(around, CharacterEnds(around), characters(document, start, meeting));
}

// Moves the meeting of pieces at `meeting`, where the piece after may not start (see
// startsAlike), on to the first place within the piece after where one may: the pieces
// keep their lengths, and a run of flags its pieces. Where there is none, the two pieces
// become one. The piece after the one that now follows the meeting, whose meeting is the
// next to read: the moved one is read already.
QTextBlock moveMeeting(QTextCursor& cursor, int meeting)
{
    const QTextDocument& document = *cursor.document();
    const int start = document.findBlock(meeting - 1).position();
    const QTextBlock after = document.findBlock(meeting);
    const int end = after.position() + after.length() - 1;
    // Read from the start of the piece before, and on past the piece after, whose next
    // characters may belong to its last one.
    const int beyond = positionAfter(document, end, CharacterWindow);
    const QString around = text(document, start, beyond < 0 ? document.characterCount() - 1 : beyond);
    const int pieceAfterEnd = characters(document, start, end);
    const CharacterEnds ends(around);
    qsizetype place = -1;
    for (qsizetype at = ends.after(characters(document, start, meeting)); at < pieceAfterEnd; at = ends.after(at)) {
        if (mayStartAt(around, ends, at)) {
            place = at;
            break;
        }
    }
    // The character that ends the piece before, which marks the piece after.
    cursor.setPosition(meeting - 1);
    cursor.setPosition(meeting, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (place < 0)
        return document.findBlock(start).next();
    // One piece from `start` on now: each place of its text is a position.
    cursor.setPosition(start + int(place));
    insertPieceEnd(cursor);
    return document.findBlock(start + int(place) + 1).next();
}

// The direction a block's own text reads in, as Qt settles a block's where nothing sets it:
// by its first letter of a script written one way or the other. Kept in the block's user
// state once read, until its text changes (see keepDirections).
enum Reading { Unread = -1, Neither = 0, LeftToRight = 1, RightToLeft = 2 };

int ownReading(QTextBlock block)
{
    if (block.userState() != Unread)
        return block.userState();
    const QString text = block.text();
    int reading = Neither;
    for (qsizetype i = 0; i < text.size() && reading == Neither; ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirL:
            reading = LeftToRight;
            break;
        case QChar::DirR:
        case QChar::DirAL:
            reading = RightToLeft;
            break;
        default:
            break;
        }
    }
    block.setUserState(reading);
    return reading;
}

// The direction the paragraph that starts with `first` reads in: that of its first piece
// that reads in one, as Qt reads a paragraph held in one block.
Qt::LayoutDirection paragraphReading(const QTextBlock& first)
{
    for (QTextBlock block = first; block == first || continuesParagraph(block); block = block.next()) {
        if (const int reading = ownReading(block); reading != Neither)
            return reading == RightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    }
    return Qt::LeftToRight;
}

// Each piece reads in its paragraph's direction, where Qt would read it in its own text's:
// the pieces of `word word … עברית` after the first would read right to left, and Left and
// Right would go the other way there. The paragraphs from the one that holds position `from`
// to the one that holds `to`, whose pieces' texts may have changed; a paragraph of one
// piece reads in its own, as Qt has it. Nothing where the document sets a direction for
// every paragraph.
void keepDirections(QTextCursor& cursor, int from, int to)
{
    const QTextDocument& document = *cursor.document();
    const QTextBlock end = document.findBlock(to).next();
    for (QTextBlock block = document.findBlock(from); block.isValid() && block != end; block = block.next())
        block.setUserState(Unread);
    if (document.defaultTextOption().textDirection() != Qt::LayoutDirectionAuto)
        return;
    for (QTextBlock first = document.findBlock(paragraphStart(document, from)); first.isValid() && first != end;) {
        const bool pieces = continuesParagraph(first.next());
        const Qt::LayoutDirection direction = pieces ? paragraphReading(first) : Qt::LayoutDirectionAuto;
        QTextBlock block = first;
        do {
            if (block.blockFormat().layoutDirection() != direction) {
                QTextBlockFormat format;
                format.setLayoutDirection(direction);
                cursor.setPosition(block.position());
                cursor.mergeBlockFormat(format);
            }
            block = block.next();
        } while (continuesParagraph(block));
        first = block;
    }
}

// Besides spaces, the characters that end a word for Qt's moves by a word (QTextLayout's
// SkipWords).
bool isWordSeparator(QChar c)
{
    return c.unicode() < 0x80 && QStringView(u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\").contains(c);
}

bool isInWord(QChar c)
{
    return !c.isSpace() && !isWordSeparator(c);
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
        } else if (i + 1 - start >= pieceLength && i + 1 < text.size() && !breaksLine(text[i + 1])) {
            // Only where the paragraph goes on: a piece ended where it ends would leave one
            // of nothing after it, a line of its own.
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

void keepCharactersWhole(QTextCursor& cursor, int from, int to)
{
    const QTextDocument& document = *cursor.document();
    // From the first meeting at the place of the text where the change starts: pieces of
    // nothing may put several there, before the block it starts in. In order: each is read
    // from the start of the piece before it, where the paragraph starts or a meeting where
    // reading starts afresh lies: one at an earlier place than the change, whose text is as
    // it was, or one read already.
    QTextBlock piece = document.findBlock(from);
    while (continuesParagraph(piece) && isEmptyPiece(piece.previous()))
        piece = piece.previous();
    const QTextBlock after = document.findBlock(to).next();
    int last = after.isValid() ? after.position() : document.characterCount();
    // Past the change too, while the meetings lie inside characters: a regional letter put
    // in or taken away pairs every letter after it in its run of flags otherwise. Once one
    // reads alike, the text after it reads as it did. All in one change of the document,
    // which the editor hears of once.
    cursor.beginEditBlock();
    while (piece.isValid()) {
        const int meeting = piece.position();
        if (!continuesParagraph(piece) || startsAlike(document, meeting)) {
            if (meeting >= last)
                break;
            piece = piece.next();
            continue;
        }
        const int length = document.characterCount();
        piece = moveMeeting(cursor, meeting);
        last += document.characterCount() - length;
    }
    keepDirections(cursor, from, std::min(last, document.characterCount() - 1));
    cursor.endEditBlock();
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
    if (document.defaultTextOption().textDirection() != Qt::LayoutDirectionAuto)
        return first.textDirection();
    return paragraphReading(first);
}

int characterEdge(const QTextDocument& document, int position, bool forward)
{
    // A block starts where a character ends, also a piece of a long paragraph: its own
    // text tells where its characters end.
    const QTextBlock block = document.findBlock(position);
    const QString text = block.text();
    return block.position() + int(CharacterEnds(text).nearest(position - block.position(), forward));
}

int wordMove(const QTextDocument& document, int position, bool forward)
{
    // As Qt's layout moves by a word through a paragraph held in one block, from the
    // characters alone: forward past a word or a run of separators, then past the spaces
    // after it; back past the spaces, then past a word or a run of separators. Not by a
    // layout of the text passed, which first works out its scripts and every kind of
    // break, some 400 ms through a word of a million characters: read character by
    // character, a move costs only the characters it passes.
    ParagraphReader reader(document, position, forward);
    const auto pastWordOrSeparators = [&reader] {
        return reader.hasCharacter() && isWordSeparator(reader.character()) ? reader.skip(isWordSeparator)
                                                                            : reader.skip(isInWord);
    };
    const auto pastSpaces = [&reader] { return reader.skip([](QChar c) { return c.isSpace(); }); };
    const bool passedFirst = forward ? pastWordOrSeparators() : pastSpaces();
    const bool passedSecond = forward ? pastSpaces() : pastWordOrSeparators();
    // Where pieces meet, the later one's start.
    if (passedFirst || passedSecond)
        return pastPieceEnds(document, reader.position(), true);
    // At the paragraph's edge: across its line break, if there is one.
    return std::clamp(forward ? reader.position() + 1 : reader.position() - 1, 0, document.characterCount() - 1);
}

} // namespace LongParagraphs

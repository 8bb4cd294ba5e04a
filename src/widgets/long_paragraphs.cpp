#include "widgets/long_paragraphs.h"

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
// Room past a place to read the characters that those before it run on into: past a
// piece's end, past a meeting of pieces, past a piece's first letter of a script of its own.
constexpr qsizetype CharacterWindow = 64;

bool breaksLine(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == u'\uFDD0' || c == u'\uFDD1';
}

// The character that ends at `at` of `text`, or starts there: one written as two halves
// whole. `at` moves past it.
char32_t characterBefore(QStringView text, qsizetype& at)
{
    const QChar last = text[--at];
    if (last.isLowSurrogate() && at > 0 && text[at - 1].isHighSurrogate())
        return QChar::surrogateToUcs4(text[--at], last);
    return last.unicode();
}

char32_t characterAfter(QStringView text, qsizetype& at)
{
    const QChar first = text[at++];
    if (first.isHighSurrogate() && at < text.size() && text[at].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text[at++]);
    return first.unicode();
}

// Whether Qt reads `c` by a script of its own. A character of none (an emoji, a regional
// letter, a digit, a space, most punctuation, a mark that goes with any letter) Qt reads
// with the script of the last character before it in its paragraph that has one, and at
// the paragraph's start with that of the first after it; a mark of a script goes with its
// letter's script. Some scripts read by rules of their own (Thai, Khmer, Myanmar): they
// step through an emoji by halves, and through a flag by its letters.
bool hasOwnScript(char32_t c)
{
    return QChar::script(c) > QChar::Script_Common;
}

// The last letter of a script of its own that is no mark before `at` in `text`, 0 where
// none stands there; `mark` becomes the first character of a script of its own before
// `at`, which gives its script to the characters of none after it where no letter stands
// before it.
char32_t letterBefore(QStringView text, qsizetype at, char32_t& mark)
{
    while (at > 0) {
        const char32_t c = characterBefore(text, at);
        if (!hasOwnScript(c))
            continue;
        if (!QChar::isMark(c))
            return c;
        mark = c;
    }
    return 0;
}

// Where the first letter of a script of its own that is no mark stands in `piece`, -1
// where it holds none; and its first character of a script of its own, whose script it
// reads the characters of none before it with, in `first`.
qsizetype firstLetter(QStringView piece, char32_t& first)
{
    first = 0;
    for (qsizetype i = 0; i < piece.size();) {
        const qsizetype at = i;
        const char32_t c = characterAfter(piece, i);
        if (!hasOwnScript(c))
            continue;
        if (first == 0)
            first = c;
        if (!QChar::isMark(c))
            return at;
    }
    return -1;
}

// Whether the characters of `text` from `at` on, read from there as the layout of a piece
// that starts there reads them, are the characters that reading `text` from its start
// finds there, as Qt reads a paragraph: `text` starts where its reading starts afresh (see
// startsAlikeAt), so that a flag's two regional letters pair from the start of their run.
// They are where a character ends at `at`, but for a regional letter right after an emoji:
// Qt reads it as a character of its own, and read from the letter, pairs it with the next.
// As far as the next few characters: further on, a piece may read them otherwise only by
// their script (see lastReadOtherwiseByScript).
bool readsAlikeFrom(QStringView text, qsizetype at)
{
    const QStringView rest = text.sliced(at, std::min(text.size() - at, CharacterWindow));
    // Nothing to read differently (where the finder sees no boundary either).
    if (rest.isEmpty())
        return true;
    QTextBoundaryFinder whole(QTextBoundaryFinder::Grapheme, text.first(at + rest.size()));
    QTextBoundaryFinder alone(QTextBoundaryFinder::Grapheme, rest);
    for (qsizetype i = 0; i <= rest.size(); ++i) {
        whole.setPosition(at + i);
        alone.setPosition(i);
        if (whole.isAtBoundary() != alone.isAtBoundary())
            return false;
    }
    return true;
}

// Whether a piece may start at `at` of `text`, which starts where reading starts afresh
// after `source` (see scriptSource; 0 where unknown), and run to `end`: a character ends
// there, never between the halves of one written as two, and the characters after read
// alike in the piece (see readsAlikeFrom). They are read from the start of the run of
// characters of no script of their own that `at` lies in, after the letter whose script
// the paragraph reads the run with. A piece that holds no letter of a script of its own
// reads the run by the characters' own rules (see lastReadOtherwiseByScript), as after a
// Latin letter.
bool startsAlikeAt(QStringView text, qsizetype at, qsizetype end, char32_t source)
{
    if (at > 0 && at < text.size() && text[at - 1].isHighSurrogate() && text[at].isLowSurrogate())
        return false;
    qsizetype run = at;
    for (qsizetype i = at; i > 0 && !hasOwnScript(characterBefore(text, i));)
        run = i;
    char32_t letter = U'a';
    char32_t first = 0;
    if (firstLetter(text.sliced(at, end - at), first) >= 0) {
        char32_t mark = 0;
        letter = letterBefore(text, at, mark);
        // Else the script before `text`, a mark's, or at the paragraph's start, the script
        // of the piece's first character that has one.
        if (letter == 0)
            letter = source != 0 ? source : mark != 0 ? mark : first;
    }
    const QString lead = QString::fromUcs4(&letter, 1);
    return readsAlikeFrom(lead + text.sliced(run).toString(), lead.size() + at - run);
}

// Where a piece that starts at `from` and could run to `end` ends: after the last space
// near `end` that ends a character as a reader sees it (not one that an accent, a skin
// tone, a joiner or a vowel sign after it belongs to), else at the last end of a
// character (never between a letter and its accent, nor inside an emoji or a flag) after
// which the characters read alike in the piece that starts there.
qsizetype pieceEnd(QStringView text, qsizetype from, qsizetype end)
{
    // Read from the piece's start, where reading starts afresh (see readsAlikeFrom), and on
    // past `end`, whose next characters may belong to the last one.
    const QStringView window = text.sliced(from, std::min(text.size(), end + CharacterWindow) - from);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, window);
    characters.setPosition(end - from);
    const qsizetype last = characters.isAtBoundary() ? characters.position() : characters.toPreviousBoundary();
    const qsizetype nearest = std::max<qsizetype>(1, end - WordSearch - from);
    // After a space, the next characters read alike; by their script, keepCharactersWhole
    // reads them in the whole paragraph.
    for (qsizetype at = last; at > nearest; at = characters.toPreviousBoundary()) {
        if (window[at - 1].isSpace())
            return from + at;
    }
    characters.setPosition(last);
    for (qsizetype at = last; at > 0; at = characters.toPreviousBoundary()) {
        if (startsAlikeAt(window, at, window.size(), 0))
            return from + at;
    }
    // One character longer than the piece: cut inside it rather than make no piece.
    return end;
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

// The character whose script the paragraph reads the characters of no script of their own
// at `position` with, by what stands before them (see letterBefore); 0 where no character
// of a script of its own stands before them in their paragraph.
char32_t scriptSource(const QTextDocument& document, int position)
{
    char32_t mark = 0;
    for (QTextBlock block = document.findBlock(position);; block = block.previous()) {
        const QString text = block.text();
        const qsizetype end = std::min<qsizetype>(position - block.position(), text.size());
        if (const char32_t letter = letterBefore(text, end, mark))
            return letter;
        if (!continuesParagraph(block))
            return mark;
    }
}

// Where the piece that starts at `meeting` reads its first characters otherwise than the
// paragraph does by their script: a layout of the piece alone reads a run of characters of
// no script of their own that the piece starts with by the script of its first character
// that has one, where the paragraph reads them by that of one before them (see
// scriptSource). How many characters past the meeting the last place lies that is a
// character's end in one reading and not in the other; 0 where they read alike. Also 0
// where the piece holds no letter of a script of its own: no place in it would read them
// as the paragraph does, and a run longer than a piece would have to be laid out whole,
// at every key.
qsizetype lastReadOtherwiseByScript(const QTextDocument& document, int meeting)
{
    const QString piece = document.findBlock(meeting).text();
    char32_t first = 0;
    const qsizetype letter = firstLetter(piece, first);
    if (letter < 0)
        return 0;
    const char32_t source = scriptSource(document, meeting);
    if (source == 0 || QChar::script(first) == QChar::script(source))
        return 0;
    // Past the letter, both read the characters with its script.
    const QStringView run = QStringView(piece).first(std::min(piece.size(), letter + CharacterWindow));
    const QString sourced = QString::fromUcs4(&source, 1);
    const QString inParagraph = sourced + run.toString();
    QTextBoundaryFinder paragraph(QTextBoundaryFinder::Grapheme, inParagraph);
    QTextBoundaryFinder alone(QTextBoundaryFinder::Grapheme, run);
    // Not at the meeting itself, a character's end in the paragraph (see startsAlikeAt).
    for (qsizetype i = run.size(); i > 0; --i) {
        paragraph.setPosition(sourced.size() + i);
        alone.setPosition(i);
        if (paragraph.isAtBoundary() != alone.isAtBoundary())
            return i;
    }
    return 0;
}

// Whether the piece that starts at `meeting` may start there (see startsAlikeAt), also by
// the script it reads its first characters with (see lastReadOtherwiseByScript). Read
// from the start of the piece before, where reading starts afresh (see
// keepCharactersWhole).
bool startsAlike(const QTextDocument& document, int meeting)
{
    const int start = document.findBlock(meeting - 1).position();
    const QTextBlock after = document.findBlock(meeting);
    const int beyond = positionAfter(document, meeting, CharacterWindow);
    const QString around = text(document, start, beyond < 0 ? document.characterCount() - 1 : beyond);
    const qsizetype at = characters(document, start, meeting);
    return startsAlikeAt(around, at, std::min<qsizetype>(around.size(), at + after.length() - 1),
                         scriptSource(document, start))
           && lastReadOtherwiseByScript(document, meeting) == 0;
}

// Moves the meeting of pieces at `meeting`, where the piece after may not start (see
// startsAlike), on to the first place within the piece after where one may: the pieces
// keep their lengths, and a run of flags its pieces. Past what the piece after would read
// otherwise by its script, which a piece that starts within it would read so too. Where
// there is none, the two pieces become one. The piece after the meeting's new place, to
// be read again, or the piece after the one piece.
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
    const char32_t source = scriptSource(document, start);
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, around);
    // The first place that may be the new one is past the meeting, and at or past the last
    // place read otherwise by the script.
    boundaries.setPosition(characters(document, start, meeting)
                           + std::max<qsizetype>(0, lastReadOtherwiseByScript(document, meeting) - 1));
    qsizetype place = -1;
    for (qsizetype at = boundaries.toNextBoundary(); at > 0 && at < pieceAfterEnd; at = boundaries.toNextBoundary()) {
        if (startsAlikeAt(around, at, pieceAfterEnd, source)) {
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
    return document.findBlock(start + int(place) + 1);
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

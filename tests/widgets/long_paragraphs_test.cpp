#include "model/character_ends.h"
#include "widgets/long_paragraphs.h"

#include <QAbstractTextDocumentLayout>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// A document of pieces as `pieces` describes it: its text, with '|' where a piece ends
// inside a paragraph.
void hold(QTextDocument& document, const QString& pieces)
{
    QTextCursor cursor(&document);
    const QStringList parts = pieces.split(u'|');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            LongParagraphs::insertPieceEnd(cursor);
        LongParagraphs::insert(cursor, parts[i]);
    }
}

} // namespace

// A text goes in with its line breaks as Qt reads them and its long paragraphs in
// pieces, and reads back whole: each piece within the length, ended between words where
// the paragraph has words, and never inside a character as a reader sees it (a letter
// and its accent, an emoji and its skin tone, a space and the mark after it); a stretch
// read across pieces has no break.
TEST(LongParagraphs, ATextReadsBackWholeFromItsPieces)
{
    const QString words = QStringLiteral("wanderers of brindlemoor ").repeated(1'000);
    // A space, or a no-break space, with a mark that belongs to it, where the most a
    // piece holds ends 20 characters later, no other space before it within reach.
    const auto markedSpace = [](const QString& space) {
        return QString(7'990, u'a') + space + QString(20, u'b') + QStringLiteral(" w").repeated(2'500);
    };
    const struct
    {
        const char* name;
        QString text;
        QString read;
        int pieces; // the least
        bool inWords = false;
    } cases[] = {
        {"empty", QString(), QString(), 1},
        {"line breaks",
         QStringLiteral("one\r\ntwo\rthree\u2029four\n\rfive\u2028six\u00a0seven"),
         QStringLiteral("one\ntwo\nthree\nfour\n\nfive\u2028six\u00a0seven"), 6},
        {"words", words + QStringLiteral("\nand after"), words + QStringLiteral("\nand after"), 5, true},
        // Pieces that fill up just where the paragraph ends leave none of nothing after.
        {"words that fill their pieces", QStringLiteral("word ").repeated(3'200),
         QStringLiteral("word ").repeated(3'200), 2, true},
        {"words that fill a piece before a line break", QStringLiteral("word ").repeated(1'600) + QStringLiteral("\nafter"),
         QStringLiteral("word ").repeated(1'600) + QStringLiteral("\nafter"), 2, true},
        {"one run", QString(20'000, u'W'), QString(20'000, u'W'), 3},
        {"accents", QStringLiteral("e\u0301").repeated(10'000), QStringLiteral("e\u0301").repeated(10'000), 3},
        {"emoji", QStringLiteral("\U0001F44D\U0001F3FD").repeated(5'000),
         QStringLiteral("\U0001F44D\U0001F3FD").repeated(5'000), 3},
        {"a space and an accent", markedSpace(QStringLiteral(" \u0301")), markedSpace(QStringLiteral(" \u0301")), 2},
        {"a no-break space and an accent", markedSpace(QStringLiteral("\u00a0\u0301")),
         markedSpace(QStringLiteral("\u00a0\u0301")), 2},
        {"a space and a skin tone", markedSpace(QStringLiteral(" \U0001F3FD")),
         markedSpace(QStringLiteral(" \U0001F3FD")), 2},
        {"a space and a joiner", markedSpace(QStringLiteral(" \u200D")), markedSpace(QStringLiteral(" \u200D")), 2},
        {"a space and a Thai vowel sign", markedSpace(QStringLiteral(" \u0E31")), markedSpace(QStringLiteral(" \u0E31")),
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        QTextCursor cursor(&document);
        LongParagraphs::insert(cursor, c.text);
        EXPECT_EQ(LongParagraphs::text(document), c.read);
        EXPECT_EQ(LongParagraphs::readBack(c.text), c.read);
        EXPECT_GE(document.blockCount(), c.pieces);
        int at = 0; // where the block starts in the text read
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            EXPECT_LE(block.length() - 1, LongParagraphs::PieceLength);
            EXPECT_FALSE(LongParagraphs::continuesParagraph(block) && block.length() == 1) << "a piece of nothing";
            if (block.previous().isValid())
                at += LongParagraphs::continuesParagraph(block) ? 0 : 1;
            if (LongParagraphs::continuesParagraph(block)) {
                EXPECT_TRUE(CharacterEnds(c.read).isEnd(at)) << "a piece starting at " << at;
                if (c.inWords) {
                    EXPECT_EQ(c.read[at - 1], u' ') << "a piece starting at " << at;
                }
            }
            at += block.length() - 1;
        }
        const qsizetype from = c.read.size() / 3;
        const qsizetype to = c.read.size() * 2 / 3;
        EXPECT_EQ(LongParagraphs::text(document, LongParagraphs::documentPosition(document, from),
                                       LongParagraphs::documentPosition(document, to)),
                  c.read.mid(from, to - from))
            << "a stretch read across pieces";
    }
}

// A place of the text and its document position map to each other, a meeting of pieces
// to the end of the piece before it; and a replacement of places of the text changes the
// text as a string replacement would, the document only where it lies, pieces before
// and after it kept, on documents of lines and pieces, empty and not.
TEST(LongParagraphs, AReplacementChangesTheDocumentOnlyWhereItLies)
{
    QRandomGenerator random(20261221);
    const QString characters = QStringLiteral("ab  .\n|||");
    const QString inserted = QStringLiteral("xy\nz");
    for (int round = 0; round < 2000; ++round) {
        QString pieces;
        for (int i = random.bounded(0, 30); i > 0; --i)
            pieces += characters[random.bounded(int(characters.size()))];
        QTextDocument document;
        document.documentLayout(); // which the document tells of its changes
        hold(document, pieces);
        QString text = QString(pieces).remove(u'|');
        ASSERT_EQ(LongParagraphs::text(document), text);
        for (qsizetype at = 0; at <= text.size(); ++at) {
            const int position = LongParagraphs::documentPosition(document, at);
            ASSERT_EQ(LongParagraphs::textPosition(document, position), at) << pieces.toStdString();
            ASSERT_EQ(LongParagraphs::text(document, 0, position).size(), at) << pieces.toStdString();
            // The end of the piece before: nothing but the text's own characters before it.
            if (position > 0) {
                ASSERT_LT(LongParagraphs::textPosition(document, position - 1), at) << pieces.toStdString();
            }
        }

        const qsizetype from = random.bounded(int(text.size()) + 1);
        const qsizetype to = from + random.bounded(int(text.size() - from) + 1);
        const QString in = inserted.left(random.bounded(int(inserted.size()) + 1));
        const int start = LongParagraphs::documentPosition(document, from);
        const int end = LongParagraphs::documentPosition(document, to);
        QSignalSpy changes(&document, &QTextDocument::contentsChange);
        QTextCursor cursor(&document);
        LongParagraphs::replace(cursor, from, to, in);
        text.replace(from, to - from, in);
        const auto trace = [&] {
            return QStringLiteral("\"%1\" from %2 to %3 by \"%4\"").arg(pieces).arg(from).arg(to).arg(in).replace(u'\n', u'/').toStdString();
        };
        ASSERT_EQ(LongParagraphs::text(document), text) << trace();
        EXPECT_EQ(LongParagraphs::textPosition(document, cursor.position()), from + in.size()) << trace();
        if (start == end && in.isEmpty())
            continue;
        ASSERT_EQ(changes.size(), 1) << trace();
        EXPECT_EQ(changes[0][0].toInt(), start) << trace();
        EXPECT_EQ(changes[0][1].toInt(), end - start) << trace();
    }
}

// A few characters replaced in the middle of a long paragraph are a change of the
// document of a few characters: the pieces stay as they were.
TEST(LongParagraphs, AReplacementInALongParagraphKeepsItsPieces)
{
    const QString text = QStringLiteral("wanderers of brindlemoor ").repeated(8'000);
    QTextDocument document;
    document.documentLayout();
    QTextCursor cursor(&document);
    LongParagraphs::insert(cursor, text);
    const int blocks = document.blockCount();
    ASSERT_GT(blocks, 20);
    QSignalSpy changes(&document, &QTextDocument::contentsChange);
    const qsizetype middle = text.size() / 2;
    LongParagraphs::replace(cursor, middle, middle + 3, u"QX");
    EXPECT_EQ(LongParagraphs::text(document), QString(text).replace(middle, 3, QStringLiteral("QX")));
    EXPECT_EQ(document.blockCount(), blocks);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][1].toInt(), 3);
    EXPECT_EQ(changes[0][2].toInt(), 2);
}

// A move by a word stands in for Qt's (QTextLayout's SkipWords): from every place of
// random paragraphs of many pieces, empty ones among them, each move lands where Qt's
// lands in the paragraph held whole. The characters are Qt's word separators, spaces of
// every kind a paragraph holds, and letters, digits, an underscore, a letter and its
// accent, an emoji and a letter written right to left.
TEST(LongParagraphs, AMoveByAWordLandsAsQtsDoesInTheParagraphHeldWhole)
{
    QStringList characters = {QStringLiteral("a"),      QStringLiteral("Z"),      QStringLiteral("7"),
                              QStringLiteral("_"),      QStringLiteral("e\u0301"), QStringLiteral("\U0001F600"),
                              QStringLiteral("\u05d0"), QStringLiteral(" "),      QStringLiteral(" "),
                              QStringLiteral("\t"),     QStringLiteral("\u00a0"), QStringLiteral("\u2028"),
                              QStringLiteral("\u3000"), QStringLiteral("\u0085")};
    for (const QChar separator : QStringLiteral(".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\"))
        characters << separator;
    QRandomGenerator random(20261222);
    for (int round = 0; round < 500; ++round) {
        QTextDocument document;
        QTextCursor cursor(&document);
        QString paragraph;
        for (int i = random.bounded(0, 24); i > 0; --i) {
            while (random.bounded(3) == 0)
                LongParagraphs::insertPieceEnd(cursor);
            const QString& next = characters[random.bounded(int(characters.size()))];
            LongParagraphs::insert(cursor, next);
            paragraph += next;
        }
        ASSERT_EQ(LongParagraphs::text(document), paragraph);
        const QTextLayout whole(paragraph);
        for (int at = 0; at <= paragraph.size(); ++at) {
            const int position = LongParagraphs::documentPosition(document, at);
            for (const bool forward : {true, false}) {
                const int landed = int(
                    LongParagraphs::textPosition(document, LongParagraphs::wordMove(document, position, forward)));
                EXPECT_EQ(landed, forward ? whole.nextCursorPosition(at, QTextLayout::SkipWords)
                                          : whole.previousCursorPosition(at, QTextLayout::SkipWords))
                    << QString(paragraph).replace(u'\u2028', u'/').toStdString() << (forward ? " forward" : " back")
                    << " from " << at << " in " << document.blockCount() << " pieces";
            }
        }
    }
}

// After a Thai word, Qt reads a run of emoji, flags or skin tones in the paragraph by Thai's
// rules, which step through each by halves, or by its letters. A run longer than many
// pieces keeps its pieces, each ending where a character ends, where joining them would
// lay the whole run out at every key.
TEST(LongParagraphs, ARunLongerThanAPieceAfterAThaiWordKeepsItsPieces)
{
    for (const QString& character : {QStringLiteral("\U0001F600"), QStringLiteral("\U0001F1EB\U0001F1F7"),
                                     QStringLiteral("\U0001F44D\U0001F3FD")}) {
        const QString run = character.repeated(100'000 / character.size());
        const QString text = QStringLiteral("\u0E20\u0E32\u0E29\u0E32 ") + run + QStringLiteral(" a");
        QTextDocument document;
        QTextCursor cursor(&document);
        LongParagraphs::insert(cursor, text);
        LongParagraphs::keepCharactersWhole(cursor, 0, document.characterCount() - 1);
        ASSERT_EQ(LongParagraphs::text(document), text);
        EXPECT_GE(document.blockCount(), 100'000 / LongParagraphs::PieceLength);
        const CharacterEnds ends(text);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            EXPECT_LE(block.length(), 2 * LongParagraphs::PieceLength);
            const int at = block.position() - block.blockNumber();
            EXPECT_TRUE(ends.isEnd(at)) << "a piece starting at " << at;
        }
    }
}

namespace {

// The places of `document`'s text where a piece starts inside a character: where Unicode
// ends none (see CharacterEnds), or Qt's layout, reading the text whole, ends no syllable.
QList<qsizetype> piecesStartingInsideACharacter(const QTextDocument& document)
{
    const QString text = LongParagraphs::text(document);
    const CharacterEnds ends(text);
    QTextBoundaryFinder qt(QTextBoundaryFinder::Grapheme, text);
    QList<qsizetype> inside;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!LongParagraphs::continuesParagraph(block))
            continue;
        const qsizetype at = LongParagraphs::textPosition(document, block.position());
        qt.setPosition(at);
        if (!ends.isEnd(at) || !qt.isAtBoundary())
            inside << at;
    }
    return inside;
}

} // namespace

// Unicode ends a character inside some syllables that Qt's layout shapes as one: a Khmer
// consonant, its coeng and the consonant it stacks; a Myanmar stack; a Tamil conjunct; a
// Sinhala letter joined to a ra. A piece that started there would draw both halves broken.
// A paragraph of such syllables, wherever the most a piece holds ends inside one, meets its
// pieces only where Qt's layout of the whole paragraph ends a syllable too; and so it does
// once a letter and the sign that joins it to the letter after (a character of its own to
// Unicode) are typed at the end of a piece, where the piece after then starts inside the
// syllable they make.
TEST(LongParagraphs, PiecesMeetOnlyWhereQtsLayoutEndsASyllableToo)
{
    const struct
    {
        const char* name;
        QString syllable;
        QString joining;
    } scripts[] = {
        {"Khmer", QStringLiteral("\u1780\u17D2\u1798"), QStringLiteral("\u1780\u17D2")},
        {"Myanmar", QStringLiteral("\u1000\u1039\u1000"), QStringLiteral("\u1000\u1039")},
        {"Tamil", QStringLiteral("\u0B95\u0BCD\u0BB7"), QStringLiteral("\u0B95\u0BCD")},
        {"Sinhala", QStringLiteral("\u0DC1\u0DCA\u200D\u0DBB\u0DD3"), QStringLiteral("\u0DC1\u0DCA\u200D")},
    };
    for (const auto& script : scripts) {
        for (qsizetype shift = 0; shift < script.syllable.size(); ++shift) {
            SCOPED_TRACE(testing::Message() << script.name << " after " << shift << " letters");
            QString text = QString(shift, u'a')
                           + script.syllable.repeated(LongParagraphs::PieceLength * 3 / 2 / script.syllable.size());
            QTextDocument document;
            QTextCursor cursor(&document);
            LongParagraphs::insert(cursor, text);
            ASSERT_EQ(LongParagraphs::text(document), text);
            ASSERT_GT(document.blockCount(), 1) << "held in pieces";
            EXPECT_EQ(piecesStartingInsideACharacter(document), QList<qsizetype>());

            const int meeting = document.begin().next().position();
            text.insert(LongParagraphs::textPosition(document, meeting), script.joining);
            cursor.setPosition(meeting - 1);
            cursor.insertText(script.joining);
            LongParagraphs::keepCharactersWhole(cursor, meeting - 1, cursor.position());
            ASSERT_EQ(LongParagraphs::text(document), text);
            EXPECT_EQ(piecesStartingInsideACharacter(document), QList<qsizetype>())
                << "once the letter and its sign are typed";
        }
    }
}

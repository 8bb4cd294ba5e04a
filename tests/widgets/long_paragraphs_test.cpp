#include "widgets/long_paragraphs.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The document's position of the character at `index` of the text read from it.
int positionOf(const QTextDocument& document, qsizetype index)
{
    qsizetype at = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.previous().isValid() && !LongParagraphs::continuesParagraph(block))
            ++at; // the line break
        if (index <= at + block.length() - 1)
            return block.position() + int(std::max<qsizetype>(0, index - at));
        at += block.length() - 1;
    }
    return document.characterCount() - 1;
}

} // namespace

// A text goes in with its line breaks as Qt reads them and its long paragraphs in
// pieces, and reads back whole: each piece within the length, ended between words where
// the paragraph has words, and never inside a character as a reader sees it (a letter
// and its accent, an emoji and its skin tone); a stretch read across pieces has no break.
TEST(LongParagraphs, ATextReadsBackWholeFromItsPieces)
{
    const QString words = QStringLiteral("wanderers of brindlemoor ").repeated(1'000);
    const struct
    {
        const char* name;
        QString text;
        QString read;
        int pieces; // the least
    } cases[] = {
        {"empty", QString(), QString(), 1},
        {"line breaks",
         QStringLiteral("one\r\ntwo\rthree\u2029four\n\rfive\u2028six\u00a0seven"),
         QStringLiteral("one\ntwo\nthree\nfour\n\nfive\u2028six\u00a0seven"), 6},
        {"words", words + QStringLiteral("\nand after"), words + QStringLiteral("\nand after"), 5},
        {"one run", QString(20'000, u'W'), QString(20'000, u'W'), 3},
        {"accents", QStringLiteral("e\u0301").repeated(10'000), QStringLiteral("e\u0301").repeated(10'000), 3},
        {"emoji", QStringLiteral("\U0001F44D\U0001F3FD").repeated(5'000),
         QStringLiteral("\U0001F44D\U0001F3FD").repeated(5'000), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        QTextCursor cursor(&document);
        LongParagraphs::insert(cursor, c.text);
        EXPECT_EQ(LongParagraphs::text(document), c.read);
        EXPECT_GE(document.blockCount(), c.pieces);
        int at = 0; // where the block starts in the text read
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            EXPECT_LE(block.length() - 1, LongParagraphs::PieceLength);
            if (block.previous().isValid())
                at += LongParagraphs::continuesParagraph(block) ? 0 : 1;
            if (LongParagraphs::continuesParagraph(block)) {
                QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, c.read);
                characters.setPosition(at);
                EXPECT_TRUE(characters.isAtBoundary()) << "a piece starting at " << at;
                if (c.read.contains(u' ')) {
                    EXPECT_EQ(c.read[at - 1], u' ') << "a piece starting at " << at;
                }
            }
            at += block.length() - 1;
        }
        const qsizetype from = c.read.size() / 3;
        const qsizetype to = c.read.size() * 2 / 3;
        EXPECT_EQ(LongParagraphs::text(document, positionOf(document, from), positionOf(document, to)),
                  c.read.mid(from, to - from))
            << "a stretch read across pieces";
    }
}

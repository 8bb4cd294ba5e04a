#include "sheets/text_editor_sheet.h"
#include "model/character_ends.h"
#include "support/hang_guard.h"
#include "support/test_clock.h"
#include "widgets/bound_text_editor.h"
#include "widgets/long_paragraphs.h"
#include "widgets/wrapped_lines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPointer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

// A sheet over a text the test keeps, recording every write.
class TextEditorSheetTest : public ::testing::Test
{
protected:
    void open(const QString& initial, const QString& title = QStringLiteral("About Tunic"))
    {
        text = initial;
        sheet = makeTextEditorSheet(
            title, [this] { return text; },
            [this](const QString& value) {
                text = value;
                ++writes;
            },
            clock, nullptr);
        sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet, HangGuardMs));
        sheet->activateWindow();
        sheet->editor()->setFocus();
    }
    ~TextEditorSheetTest() override { delete sheet; }

    // The typing's pauses are timed on a clock of the test's, which never runs out.
    TestClock clock;
    QString text;
    int writes = 0;
    QPointer<TextEditorSheet> sheet;
};

} // namespace

// The count follows every key at once, and so does a text of ordinary length (a longer
// one is taken as the typing pauses, and at the latest as the sheet closes).
TEST_F(TextEditorSheetTest, TheCountFollowsEveryKeyAndTheTextTakesItAsTheSheetCloses)
{
    open(QString());
    EXPECT_EQ(sheet->size(), QSize(620, 480));
    EXPECT_EQ(sheet->characterCountText(), QStringLiteral("0 characters"));

    QTest::keyClick(sheet->editor(), Qt::Key_H);
    EXPECT_EQ(sheet->characterCountText(), QStringLiteral("1 characters"));
    QTest::keyClick(sheet->editor(), Qt::Key_Return);
    QTest::keyClick(sheet->editor(), Qt::Key_I);
    EXPECT_EQ(sheet->editor()->text(), QStringLiteral("h\ni")) << "Return breaks the line";
    EXPECT_EQ(sheet->characterCountText(), QStringLiteral("3 characters"));
    QTest::keyClick(sheet->editor(), Qt::Key_Backspace);
    EXPECT_EQ(sheet->characterCountText(), QStringLiteral("2 characters"));

    // Ctrl+Return is "Done": the sheet closes and the text stays as typed.
    QTest::keyClick(sheet->editor(), Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet, HangGuardMs);
    EXPECT_EQ(text, QStringLiteral("h\n"));
    EXPECT_EQ(writes, 4);
}

TEST_F(TextEditorSheetTest, AnUneditedTextIsNeverWrittenAndAnEditKeepsSpecialSpaces)
{
    const QString original = QStringLiteral("one\r\ntwo\u00A0three\u2028four\rfive");
    open(original);
    EXPECT_EQ(sheet->characterCountText(), QStringLiteral("23 characters"));
    sheet->findChild<QAbstractButton*>()->click(); // "Done"
    QTRY_VERIFY_WITH_TIMEOUT(!sheet, HangGuardMs);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(text, original);

    open(original);
    QTextCursor end = sheet->editor()->textCursor();
    end.movePosition(QTextCursor::End);
    sheet->editor()->setTextCursor(end);
    QTest::keyClicks(sheet->editor(), QStringLiteral("!"));
    sheet->findChild<QAbstractButton*>()->click();
    EXPECT_EQ(text, QStringLiteral("one\ntwo\u00A0three\u2028four\nfive!"));
}

TEST_F(TextEditorSheetTest, ShowsItsTitleAsGivenAndFollowsChangesMadeElsewhere)
{
    open(QStringLiteral("old"), QStringLiteral("About <b>&amp;</b>"));
    EXPECT_EQ(sheet->title(), QStringLiteral("About <b>&amp;</b>"));
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("About <b>&amp;</b>"));

    text = QStringLiteral("filled in by a refresh");
    sheet->reload();
    EXPECT_EQ(sheet->editor()->text(), text);
    EXPECT_EQ(sheet->characterCountText(), QStringLiteral("22 characters"));
    EXPECT_EQ(writes, 0);
}

// A title of a million characters is measured only as far as the sheet and its title
// bar show it.
TEST_F(TextEditorSheetTest, AMillionCharacterTitleCostsWhatShows)
{
    const qint64 before = measuredCharacters();
    open(QString(), QStringLiteral("About ") + QString(1'000'000, u'W'));
    sheet->grab();
    EXPECT_LT(measuredCharacters() - before, 50'000);
    EXPECT_TRUE(sheet->windowTitle().startsWith(QLatin1String("About WWW")));
    EXPECT_LT(sheet->windowTitle().size(), 10'000);
    EXPECT_EQ(sheet->title().size(), 1'000'006);
}

namespace {

// Text that joins or parts characters across its edges: words, a letter with its accent,
// an accent alone, a flag and a lone regional letter, an emoji with a skin tone, Thai and
// Hindi clusters.
const QString kSnippets[] = {
    QStringLiteral("word "),
    QStringLiteral("e\u0301"),
    QStringLiteral("\u0301"),
    QStringLiteral("\U0001F1EB\U0001F1F7"),
    QStringLiteral("\U0001F1EB"),
    QStringLiteral("\U0001F44D\U0001F3FD"),
    QStringLiteral("\u0E01\u0E48"),
    QStringLiteral("\u0915\u094D\u0937\u093F"),
    QStringLiteral(" "),
};
// Each kind of line break, a carriage return and a line feed as one among them.
const QString kLineBreaks[] = {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n"),
                               QStringLiteral("\u2029")};
// What a key may type: a letter, an accent, a regional letter, a skin tone, a Thai tone mark.
const QString kTyped[] = {QStringLiteral("x"), QStringLiteral("\u0301"), QStringLiteral("\U0001F1EB"),
                          QStringLiteral("\U0001F1F7"), QStringLiteral("\U0001F3FD"), QStringLiteral("\u0E48"),
                          QStringLiteral(" ")};

template<class Item, std::size_t Size>
const Item& anyOf(QRandomGenerator& random, const Item (&items)[Size])
{
    return items[random.bounded(int(Size))];
}

// At least `units` UTF-16 units of snippets, one line.
QString snippets(QRandomGenerator& random, qsizetype units)
{
    QString text;
    while (text.size() < units)
        text += anyOf(random, kSnippets);
    return text;
}

// A key that types `text`, a character written as two among them.
void type(QWidget* editor, const QString& typed)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
    QCoreApplication::sendEvent(editor, &key);
}

// A document position of `editor` where a code point starts: half the time near where a
// block starts, which may be where the pieces of a long paragraph meet.
int anyPlace(QRandomGenerator& random, const BoundTextEditor& editor)
{
    const QTextDocument& document = *editor.document();
    int position = random.bounded(document.characterCount());
    if (random.bounded(2) == 0) {
        const int blockStart = document.findBlockByNumber(random.bounded(document.blockCount())).position();
        position = std::clamp(blockStart + random.bounded(-4, 5), 0, document.characterCount() - 1);
    }
    const qsizetype at = LongParagraphs::textPosition(document, position);
    return LongParagraphs::documentPosition(document, codePointStart(editor.text(), at));
}

} // namespace

// Walks of random edits over long paragraphs, held in pieces, and a run of flags that
// crosses where they meet: after each step the count is that of Unicode's characters of the
// whole text, also where a step joins characters across its edges or across a meeting of
// pieces. The window's Undo and Redo, and changes made elsewhere, come as they come from
// the inspector: the text is changed and the sheet shown it again.
TEST_F(TextEditorSheetTest, TheCountIsUnicodesCharactersOfTheWholeTextAfterEveryEdit)
{
    // Drawn in the font alone: the colour font lays out each emoji and flag as a picture,
    // which would make the walks slow, and the count is the same.
    const QFont font = QApplication::font();
    const auto restoreFont = qScopeGuard([&] { QApplication::setFont(font); });
    QFont alone = font;
    alone.setStyleStrategy(QFont::NoFontMerging);
    QApplication::setFont(alone);
    for (const quint32 seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        QRandomGenerator random(seed);
        // A run of flags where the first paragraph's first pieces meet, with no space near.
        open(QStringLiteral("word ").repeated(1'380) + QStringLiteral("\U0001F1EB\U0001F1F7").repeated(400)
             + snippets(random, 4'000) + QStringLiteral("\r\n") + snippets(random, 9'000)
             + QStringLiteral("\rshort line\n\u2028 after a line separator"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet, HangGuardMs));
        BoundTextEditor* editor = sheet->editor();
        const QTextBlock firstPiece = editor->document()->firstBlock();
        ASSERT_TRUE(LongParagraphs::continuesParagraph(firstPiece.next())
                    && firstPiece.text().endsWith(QStringLiteral("\U0001F1F7")));
        // The history of the text, a step a burst of typing, as the library keeps it.
        QStringList history{text};
        qsizetype shown = 0;
        QObject::connect(editor, &BoundTextEditor::typingEnded, sheet, [&] {
            if (text == history[shown])
                return;
            history.resize(++shown);
            history << text;
        });
        // As the window's Undo and Redo: the typing committed first, a step of its own.
        const auto showStep = [&](int by) {
            editor->commitTyping();
            if (shown + by < 0 || shown + by >= history.size())
                return;
            shown += by;
            text = history[shown];
            sheet->reload();
        };
        const auto select = [&](int anchor, int position) {
            QTextCursor cursor(editor->document());
            cursor.setPosition(anchor);
            cursor.setPosition(position, QTextCursor::KeepAnchor);
            editor->setTextCursor(cursor);
        };
        const auto placeCaret = [&] {
            const int at = anyPlace(random, *editor);
            select(at, at);
        };
        // Each with how often it comes: the text cut, shown whole again, costs most.
        const struct
        {
            const char* name;
            int often;
            std::function<void()> apply;
        } steps[] = {
            {"a key typed", 4, [&] {
                 placeCaret();
                 type(editor, anyOf(random, kTyped));
             }},
            {"a key typed where the last went", 4, [&] { type(editor, anyOf(random, kTyped)); }},
            {"Backspace", 2, [&] {
                 placeCaret();
                 QTest::keyClick(editor, Qt::Key_Backspace);
             }},
            {"Delete", 2, [&] {
                 placeCaret();
                 QTest::keyClick(editor, Qt::Key_Delete);
             }},
            {"Return", 1, [&] { QTest::keyClick(editor, Qt::Key_Return); }},
            {"a selection typed over", 2, [&] {
                 const int at = anyPlace(random, *editor);
                 const int end = std::min(at + random.bounded(1, 40), editor->document()->characterCount() - 1);
                 select(at, LongParagraphs::characterEdge(*editor->document(), end, true));
                 type(editor, anyOf(random, kTyped));
             }},
            {"a paste, short or longer than a piece, with line breaks", 2, [&] {
                 QString pasted = snippets(random, random.bounded(2) == 0 ? 9'000 : random.bounded(1, 30));
                 pasted.insert(codePointStart(pasted, random.bounded(int(pasted.size()))), anyOf(random, kLineBreaks));
                 pasted += anyOf(random, kLineBreaks);
                 QApplication::clipboard()->setText(pasted);
                 placeCaret();
                 editor->paste();
             }},
            {"Undo", 2, [&] { showStep(-1); }},
            {"Redo", 1, [&] { showStep(1); }},
            {"a change made elsewhere", 1, [&] {
                 const qsizetype at = codePointStart(text, random.bounded(int(text.size())));
                 text.insert(at, random.bounded(2) == 0 ? anyOf(random, kLineBreaks) : anyOf(random, kSnippets));
                 sheet->reload();
             }},
            {"a change made elsewhere while the editor shows the text cut", 1, [&] {
                 sheet->findChild<QAbstractButton*>()->setFocus();
                 EXPECT_TRUE(editor->isCut());
                 const qsizetype at = codePointStart(text, random.bounded(int(text.size())));
                 text.remove(at, codePointEnd(text, at + 1) - at);
                 sheet->reload();
                 EXPECT_EQ(sheet->characterCountText(),
                           QStringLiteral("%1 characters").arg(graphemeClusterCount(text)));
                 editor->setFocus();
             }},
        };
        const int all = std::accumulate(std::begin(steps), std::end(steps), 0,
                                        [](int sum, const auto& step) { return sum + step.often; });
        for (int i = 0; i < 120; ++i) {
            const auto* step = std::begin(steps);
            for (int pick = random.bounded(all); pick >= step->often; ++step)
                pick -= step->often;
            SCOPED_TRACE(QStringLiteral("step %1: %2").arg(i).arg(QLatin1String(step->name)).toStdString());
            step->apply();
            ASSERT_EQ(sheet->characterCountText(),
                      QStringLiteral("%1 characters").arg(graphemeClusterCount(editor->editedText())));
        }
        // Deleted while a change made elsewhere waits for the typing to end: the editor shows
        // it as the sheet hides, and the count that the sheet no longer shows stays quiet.
        type(editor, QStringLiteral("x"));
        text.prepend(u'y');
        sheet->reload();
        delete sheet;
    }
}

#include "marks_rise.h"
#include "support/hang_guard.h"
#include "support/test_clock.h"
#include "support/window_keys.h"
#include "widgets/bound_text_editor.h"
#include "widgets/history_keys.h"
#include "widgets/long_paragraphs.h"
#include "widgets/pending_edit.h"
#include "widgets/wrapped_lines.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An editor alone in a window, bound to a text the test keeps, and focused; its typing
// pauses on the test's clock.
struct EditorWindow
{
    explicit EditorWindow(qreal lineSpacing)
    {
        auto* editor = new BoundTextEditor(
            [this] { return text; },
            [this](const QString& value) {
                text = value;
                ++writes;
            },
            nullptr, 0, clock);
        QObject::connect(editor, &BoundTextEditor::typingEnded, [this] { ++ends; });
        editor->setLineSpacing(lineSpacing);
        frame = std::make_unique<BoundTextEditorFrame>(editor, 6, [](const QPalette& p) { return p.color(QPalette::Base); });
        frame->resize(300, 200);
        frame->show();
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get(), HangGuardMs));
        editor->setFocus();
    }

    // The typing rests long enough for the text to be written.
    void pause() { clock.advance(BoundTextEditor::TypingPauseSeconds); }

    TestClock clock;
    QString text;
    int writes = 0;
    int ends = 0;
    std::unique_ptr<BoundTextEditorFrame> frame;
};

// Shows `editor` in an active window above another field, which takes the focus; that
// field, or null when the window never became active.
QLineEdit* showWithTheFocusElsewhere(QWidget& window, BoundTextEditor* editor)
{
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(editor);
    layout->addWidget(other);
    window.resize(300, 400);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, HangGuardMs))
        return nullptr;
    other->setFocus();
    return other;
}

} // namespace

// Return breaks the line on a blank line too, where the text's own line format would
// have made it only reset that format; typed fast or with the loop turning in between,
// with or without extra line spacing, and every line keeps that spacing.
TEST(BoundTextEditor, ReturnBreaksTheLineOnABlankLineAsAnywhere)
{
    const QString cases[] = {
        QStringLiteral("AAA\n\nBBB"),
        QStringLiteral("\nA"),
        QStringLiteral("\n\n\n"),
        QStringLiteral("A\n\n\nB \n"),
    };
    for (const qreal spacing : {0.0, 4.0}) {
        for (const bool slow : {false, true}) {
            for (const QString& keys : cases) {
                EditorWindow window(spacing);
                typeIntoWindow(window.frame->windowHandle(), keys, slow ? [] { QCoreApplication::processEvents(); }
                                                                        : std::function<void()>());
                window.pause();
                EXPECT_EQ(window.text, keys) << "spacing " << spacing << (slow ? ", slow" : ", fast");
                for (QTextBlock line = window.frame->editor()->document()->begin(); line.isValid(); line = line.next())
                    EXPECT_EQ(line.blockFormat().lineHeight(), spacing);
            }
        }
    }
}

// Shift+Return breaks the line as Return does: a line feed, not the line separator
// (U+2028) that most programs reading the text would not take for a break.
TEST(BoundTextEditor, ShiftReturnBreaksTheLineWithALineFeed)
{
    EditorWindow window(0);
    BoundTextEditor* editor = window.frame->editor();
    QTest::keyClicks(editor, QStringLiteral("one"));
    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor, QStringLiteral("two"));
    QTest::keyClick(editor, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
    QTest::keyClicks(editor, QStringLiteral("three"));
    window.pause();
    EXPECT_EQ(window.text, QStringLiteral("one\ntwo\nthree"));
}

// With a limit of lines, an editor without focus shows no more of a long text than its
// first lines, the last cut short, and measures no more than they hold; it takes no edit
// then. The whole text comes in with the focus, an edit writes all of it, and the cut
// comes back once the focus has gone. A text within the limit shows whole all along.
TEST(BoundTextEditor, ShowsOnlyItsFirstLinesUntilFocused)
{
    constexpr int Limit = 3;
    QString bound = QString(QStringLiteral("wander ")).repeated(6'000) + QStringLiteral("end");
    const qint64 measuredBefore = measuredCharacters();
    QWidget window;
    auto* editor = new BoundTextEditor([&] { return bound; }, [&](const QString& value) { bound = value; }, &window,
                                       Limit);
    QLineEdit* other = showWithTheFocusElsewhere(window, editor);
    ASSERT_TRUE(other);

    EXPECT_TRUE(editor->isCut());
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_EQ(editor->document()->blockCount(), Limit);
    EXPECT_TRUE(editor->text().endsWith(u'\u2026'));
    EXPECT_LT(editor->text().size(), 500);
    EXPECT_LT(measuredCharacters() - measuredBefore, 20'000) << "measured only as far as it shows";
    QTest::keyClicks(editor, QStringLiteral("x"));
    EXPECT_TRUE(bound.endsWith(QLatin1String("end"))) << "no edit while cut";

    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_TRUE(editor->hasFocus());
    EXPECT_FALSE(editor->isCut());
    EXPECT_EQ(editor->text().size(), bound.size());
    QTextCursor end = editor->textCursor();
    end.movePosition(QTextCursor::End);
    editor->setTextCursor(end);
    QTest::keyClicks(editor, QStringLiteral("!"));
    other->setFocus();
    EXPECT_TRUE(bound.startsWith(QLatin1String("wander wander ")));
    EXPECT_TRUE(bound.endsWith(QLatin1String("end!"))) << "written as the editor is left";
    EXPECT_TRUE(editor->isCut());
    EXPECT_EQ(editor->document()->blockCount(), Limit);

    bound = QStringLiteral("short\nand sweet");
    editor->reload();
    EXPECT_FALSE(editor->isCut());
    EXPECT_FALSE(editor->isReadOnly());
    EXPECT_EQ(editor->text(), bound);
    // The caret left at the end moved with the text, to its end.
    QTest::keyClicks(editor, QStringLiteral("A"));
    editor->commitPendingEdit();
    EXPECT_EQ(bound, QStringLiteral("short\nand sweetA"));
}

// Words wrap at their boundaries; a run longer than any word, shown or typed, wraps
// anywhere, which costs its length to lay out where a search for a boundary along it
// costs its square.
TEST(BoundTextEditor, ARunLongerThanAnyWordWrapsAnywhere)
{
    EditorWindow window(0);
    auto* editor = window.frame->findChild<BoundTextEditor*>();
    const auto firstLine = [editor] {
        const QTextBlock block = editor->document()->firstBlock();
        const QTextLine line = block.layout()->lineAt(0);
        return block.text().mid(line.textStart(), line.textLength());
    };
    window.text = QStringLiteral("wanderers of brindlemoor ").repeated(20);
    editor->reload();
    EXPECT_EQ(editor->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_TRUE(firstLine().endsWith(u' ')) << firstLine().toStdString();

    window.text = QString(50'000, u'W');
    editor->reload();
    EXPECT_EQ(editor->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_GT(editor->document()->firstBlock().layout()->lineCount(), 100);

    // A long link in the notes still wraps at the words around it.
    window.text = QStringLiteral("see https://example.org/") + QString(3'960, u'x') + QStringLiteral(" for more");
    editor->reload();
    EXPECT_EQ(editor->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextCursor inLink = editor->textCursor();
    inLink.setPosition(int(window.text.indexOf(u' ', 4)));
    editor->setTextCursor(inLink);
    QTest::keyClicks(editor, QString(30, u'x'));
    window.pause();
    EXPECT_EQ(editor->wordWrapMode(), QTextOption::WrapAnywhere) << "typed longer than any link";
}

// With no padding above its first line, as the inspector's title has, the marks above
// capitals still show whole, as far above the plain capitals as with room to spare; at
// the screen's pixel ratio (the tests run again on a screen of ratio 2). The placeholder
// of an empty text stands exactly where the text goes.
TEST(BoundTextEditor, ShowsTheMarksAboveCapitalsWholeWithoutPadding)
{
    const QString text = QStringLiteral("OŌÉŌ ÉÉ");
    for (const int pixels : {10, 12, 15}) {
        for (const QFont::Weight weight : {QFont::Normal, QFont::Bold}) {
            QFont font = QApplication::font();
            font.setPixelSize(pixels);
            font.setWeight(weight);
            QString bound = text;
            BoundTextEditor editor([&] { return bound; }, [](const QString&) {});
            editor.setFont(font);
            editor.setPadding(0);
            editor.setPlaceholder(text);
            editor.setFrameShape(QFrame::NoFrame);
            QPalette palette;
            palette.setColor(QPalette::Base, Qt::white);
            palette.setColor(QPalette::Text, Qt::black);
            palette.setColor(QPalette::PlaceholderText, Qt::black);
            editor.setPalette(palette);
            editor.resize(240, 80);
            const QImage typed = editor.grab().toImage();
            const int expected = MarksRise::unclipped(text, font, editor.devicePixelRatioF());
            ASSERT_GE(expected, 2);
            EXPECT_EQ(MarksRise::rise(typed, text, font), expected)
                << pixels << " px, weight " << weight << ", ratio " << editor.devicePixelRatioF();

            bound.clear();
            editor.reload();
            EXPECT_EQ(editor.grab().toImage(), typed) << "the placeholder, " << pixels << " px, weight " << weight;
        }
    }
}

// A text of ordinary length is written at every key, so that what shows it elsewhere
// follows the typing; a longer one once the typing pauses, one write a burst and none
// for an edit taken back. Either way the burst's end is told once, when the typing
// pauses, the editor is left or hidden, or the pending edits are committed.
TEST(BoundTextEditor, WritesShortTextsAtEveryKeyAndLongOnesOnceTheTypingPauses)
{
    const QString longText(BoundTextEditor::LongestTextWrittenEachKey, u'w');
    for (const QString& start : {QString(), longText}) {
        SCOPED_TRACE(start.size());
        const bool eachKey = start.isEmpty();
        EditorWindow window(0);
        BoundTextEditor* editor = window.frame->editor();
        window.text = start;
        editor->reload();
        editor->moveCursor(QTextCursor::End);
        for (const QChar key : QStringLiteral("Tunic")) {
            QTest::keyClicks(editor, QString(key));
            EXPECT_EQ(window.text == editor->text(), eachKey);
            window.clock.advance(BoundTextEditor::TypingPauseSeconds * 0.9);
        }
        EXPECT_EQ(window.writes, eachKey ? 5 : 0);
        EXPECT_EQ(window.ends, 0);
        EXPECT_EQ(editor->editedText(), start + QStringLiteral("Tunic"));
        window.pause();
        EXPECT_EQ(window.text, start + QStringLiteral("Tunic"));
        EXPECT_EQ(window.writes, eachKey ? 5 : 1);
        EXPECT_EQ(window.ends, 1);

        QTest::keyClicks(editor, QStringLiteral("?"));
        QTest::keyClick(editor, Qt::Key_Backspace);
        window.pause();
        EXPECT_EQ(window.writes, eachKey ? 7 : 1) << "nothing for a key taken back";
        EXPECT_EQ(window.ends, 2);
    }
    const std::pair<const char*, std::function<void(EditorWindow&)>> leaves[] = {
        {"the focus goes", [](EditorWindow& window) { window.frame->editor()->clearFocus(); }},
        {"the window hides", [](EditorWindow& window) { window.frame->hide(); }},
        {"the pending edits are committed", [](EditorWindow& window) { commitPendingEdits(*window.frame); }},
    };
    for (const auto& [name, leave] : leaves) {
        EditorWindow window(0);
        window.text = longText;
        window.frame->editor()->reload();
        QTest::keyClicks(window.frame->editor(), QStringLiteral("fox"));
        leave(window);
        EXPECT_EQ(window.text, longText + QStringLiteral("fox")) << name;
        EXPECT_EQ(window.ends, 1) << name;
        window.pause();
        EXPECT_EQ(window.writes, 1) << name;
        EXPECT_EQ(window.ends, 1) << name;
    }
}

// A change made elsewhere while typing waits to be written: the typing is written over
// it once the burst ends, unless the typing was taken back by then, when the change
// shows and the next keys go on from it.
TEST(BoundTextEditor, AChangeElsewhereDuringTypingShowsUnlessTheTypingIsWrittenOverIt)
{
    const QString longText(BoundTextEditor::LongestTextWrittenEachKey, u'w');
    EditorWindow window(0);
    BoundTextEditor* editor = window.frame->editor();
    window.text = longText;
    editor->reload();

    QTest::keyClicks(editor, QStringLiteral("!"));
    window.text = QStringLiteral("Refreshed");
    editor->reload();
    EXPECT_EQ(editor->text(), longText + QStringLiteral("!"));
    window.pause();
    EXPECT_EQ(window.text, longText + QStringLiteral("!"));

    editor->moveCursor(QTextCursor::Start);
    QTest::keyClicks(editor, QStringLiteral("?"));
    window.text = QStringLiteral("Refreshed");
    editor->reload();
    QTest::keyClick(editor, Qt::Key_Backspace);
    window.pause();
    EXPECT_EQ(editor->text(), QStringLiteral("Refreshed"));
    EXPECT_EQ(window.text, QStringLiteral("Refreshed"));
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, QStringLiteral("!"));
    EXPECT_EQ(window.text, QStringLiteral("Refreshed!"));
}

// A line above a pasted log of one paragraph far longer than a piece keeps its line
// break in what is written, whatever is selected from the log's start: to the end and a
// key typed, or 10,000 characters in and deleted.
TEST(BoundTextEditor, ALineAboveALongParagraphKeepsItsBreakWhenTheParagraphIsReplaced)
{
    const QString log = QStringLiteral("12:00:01 request served in 3 ms; ").repeated(600);
    EditorWindow window(0);
    BoundTextEditor* editor = window.frame->editor();
    window.text = QStringLiteral("Day 1\n") + log;
    editor->reload();
    ASSERT_GT(editor->document()->blockCount(), 3);

    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_X);
    commitPendingEdits(*window.frame);
    EXPECT_EQ(window.text, QStringLiteral("Day 1\nx"));

    window.text = QStringLiteral("Day 1\n") + log;
    editor->reload();
    QTextCursor selection(editor->document()->findBlockByNumber(1));
    selection.setPosition(selection.position() + 10'000, QTextCursor::KeepAnchor);
    ASSERT_GT(selection.blockNumber(), 1) << "across a meeting of pieces";
    editor->setTextCursor(selection);
    const qsizetype selected =
        LongParagraphs::text(*editor->document(), selection.selectionStart(), selection.selectionEnd()).size();
    QTest::keyClick(editor, Qt::Key_Delete);
    commitPendingEdits(*window.frame);
    EXPECT_EQ(window.text, QStringLiteral("Day 1\n") + log.mid(selected));
}

// Without the focus an editor shows no more than the start of a long text, in words or
// in one run, cut short, and takes no edit; the whole text comes in with the focus and
// goes again with it.
TEST(BoundTextEditor, ShowsOnlyTheStartOfALongTextUntilFocused)
{
    for (const QString& text :
         {QString(QStringLiteral("wanderers of brindlemoor ")).repeated(12'000), QString(300'000, u'W')}) {
        QString bound = text;
        QWidget window;
        auto* editor = new BoundTextEditor([&] { return bound; }, [&](const QString& value) { bound = value; }, &window);
        QLineEdit* other = showWithTheFocusElsewhere(window, editor);
        ASSERT_TRUE(other);

        EXPECT_TRUE(editor->isCut());
        EXPECT_TRUE(editor->isReadOnly());
        EXPECT_EQ(editor->text().size(), BoundTextEditor::UnfocusedCharacters + 1);
        EXPECT_TRUE(editor->text().endsWith(u'\u2026'));
        EXPECT_TRUE(bound.startsWith(editor->text().chopped(1)));

        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        ASSERT_TRUE(editor->hasFocus());
        EXPECT_FALSE(editor->isCut());
        EXPECT_EQ(editor->text(), bound);
        other->setFocus();
        EXPECT_TRUE(editor->isCut());
        EXPECT_EQ(bound, text) << "nothing written";
    }
}

// A long paragraph is held in pieces, so a key lays out one of them, and it reads,
// copies and edits as one paragraph: Backspace and Delete where two pieces meet delete
// the character beyond, Return breaks the line there, a copy across them has no break,
// and a long paragraph pasted goes in as pieces too, every line keeping its spacing.
TEST(BoundTextEditor, ALongParagraphEditsAsOne)
{
    EditorWindow window(4);
    BoundTextEditor* editor = window.frame->editor();
    QString expected = QString(QStringLiteral("wanderers of brindlemoor ")).repeated(2'000) + QStringLiteral("\nend");
    window.text = expected;
    editor->reload();
    ASSERT_GT(editor->document()->blockCount(), 6);
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next())
        EXPECT_LE(block.length() - 1, LongParagraphs::PieceLength) << "a key lays out a piece";
    EXPECT_EQ(editor->text(), expected);
    const auto check = [&](const char* step) {
        EXPECT_EQ(editor->text(), expected) << step;
        for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next())
            EXPECT_EQ(block.blockFormat().lineHeight(), 4) << step;
    };
    // Where the first two pieces meet, in the editor and in the text.
    const auto meeting = [editor] { return editor->document()->firstBlock().next().position(); };
    const auto atMeeting = [&](bool endOfFirst) {
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(endOfFirst ? meeting() - 1 : meeting());
        editor->setTextCursor(cursor);
        return meeting() - 1;
    };

    qsizetype at = atMeeting(false);
    QTest::keyClick(editor, Qt::Key_Backspace);
    expected.remove(at - 1, 1);
    check("Backspace");
    at = atMeeting(true);
    QTest::keyClick(editor, Qt::Key_Delete);
    expected.remove(at, 1);
    check("Delete");
    at = atMeeting(false);
    QTest::keyClick(editor, Qt::Key_Return);
    expected.insert(at, u'\n');
    check("Return");
    at = atMeeting(false);
    QTest::keyClick(editor, Qt::Key_X);
    expected.insert(at, u'x');
    check("a key");

    QTextCursor across = editor->textCursor();
    across.setPosition(meeting() - 10);
    across.setPosition(meeting() + 10, QTextCursor::KeepAnchor);
    editor->setTextCursor(across);
    editor->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), expected.mid(meeting() - 10, 19));

    const QString pasted = QString(30'000, u'W');
    QApplication::clipboard()->setText(pasted);
    editor->moveCursor(QTextCursor::End);
    const int blocks = editor->document()->blockCount();
    editor->paste();
    expected += pasted;
    check("paste");
    EXPECT_GE(editor->document()->blockCount(), blocks + 3);
    window.pause();
    EXPECT_EQ(window.text, expected);
}

namespace {

// The caret's place in the editor's text.
qsizetype caretPlace(const BoundTextEditor& editor)
{
    return LongParagraphs::textPosition(*editor.document(), editor.textCursor().position());
}

} // namespace

// A change made elsewhere (an undo, a redo) changes the shown document only where the
// text changed, and the caret of the focused editor stands at the change's end: in a
// short text, in lines, in a paragraph long enough to be held in pieces, across a
// character written as two, and in a text whose line breaks the editor reads otherwise.
TEST(BoundTextEditor, AChangeElsewhereShowsWhereTheTextChangedWithTheCaretAtItsEnd)
{
    const QString log = QStringLiteral("12:00:01 request served in 3 ms; ").repeated(1'000);
    const struct
    {
        const char* name;
        QString before;
        QString after;
        qsizetype caret;
    } cases[] = {
        {"typing taken back", QStringLiteral("Hollow Knightqq"), QStringLiteral("Hollow Knight"), 13},
        {"typing given back", QStringLiteral("Hollow Knight"), QStringLiteral("Hollow Knightqq"), 15},
        {"a line taken out", QStringLiteral("one\ntwo\nthree"), QStringLiteral("one\nthree"), 5}, // "wo\nt" out
        {"inside a long paragraph", QStringLiteral("Day 1\n") + log,
         QStringLiteral("Day 1\n") + log.left(20'000) + QStringLiteral("QX") + log.mid(20'000), 20'008},
        {"a long paragraph's middle taken out", QStringLiteral("Day 1\n") + log,
         QStringLiteral("Day 1\n") + log.left(9'000) + log.mid(25'000), 9'006},
        {"a character written as two", QStringLiteral("x\U0001F600y"), QStringLiteral("x\U0001F603y"), 3},
        {"carriage returns", QStringLiteral("a\r\nb\rc"), QStringLiteral("a\r\nb\rcd"), 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow window(0);
        BoundTextEditor* editor = window.frame->editor();
        window.text = c.before;
        editor->reload();
        const int blocks = editor->document()->blockCount();
        QSignalSpy changes(editor->document(), &QTextDocument::contentsChange);
        window.text = c.after;
        editor->reload();
        EXPECT_EQ(editor->text(), LongParagraphs::readBack(c.after));
        EXPECT_EQ(caretPlace(*editor), c.caret);
        ASSERT_EQ(changes.size(), 1);
        EXPECT_LT(changes[0][1].toInt() + changes[0][2].toInt(), 20'000) << "no more of the document than changed";
        if (c.after.size() > c.before.size()) {
            EXPECT_GE(editor->document()->blockCount(), blocks);
        }
        EXPECT_EQ(window.writes, 0);
    }
}

// The editor keeps no history: the undo and redo keys go to the window's own commands,
// once what was typed is written as a burst of its own, so that a window whose Undo had
// nothing to take back before the typing takes the typing back. Without such commands the
// keys change nothing, and the context menu offers no Undo or Redo of the editor's.
TEST(BoundTextEditor, UndoAndRedoKeysGoToTheWindowOnceTheTypingIsWritten)
{
    EditorWindow window(0);
    BoundTextEditor* editor = window.frame->editor();
    EXPECT_FALSE(editor->document()->isUndoRedoEnabled());
    window.text = QString(BoundTextEditor::LongestTextWrittenEachKey, u'w');
    editor->reload();
    QTest::keyClicks(editor, QStringLiteral("ab"));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(editor->text().endsWith(QLatin1String("ab"))) << "nothing undone by the editor";

    int undos = 0;
    int redos = 0;
    QAction undo;
    undo.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo.setEnabled(false); // nothing to take back yet
    QObject::connect(&undo, &QAction::triggered, [&] { ++undos; });
    QAction redo;
    redo.setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    QObject::connect(&redo, &QAction::triggered, [&] { ++redos; });
    window.frame->addActions({&undo, &redo});
    QObject::connect(editor, &BoundTextEditor::typingEnded, [&] { undo.setEnabled(true); });

    QTest::keyClicks(editor, QStringLiteral("fox"));
    const int writes = window.writes;
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.writes, writes + 1) << "the typing written first";
    EXPECT_TRUE(window.text.endsWith(QLatin1String("abfox")));
    EXPECT_EQ(undos, 1);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(redos, 2);
    EXPECT_EQ(window.writes, writes + 1);

    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(4, 4), editor->viewport()->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(editor->viewport(), &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QStringList names;
    for (const QAction* action : menu->actions())
        names << action->objectName();
    EXPECT_TRUE(names.contains(QStringLiteral("edit-paste"))) << names.join(u' ').toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("edit-undo")) || names.contains(QStringLiteral("edit-redo")));
    menu->close();
}

// While a burst of typing goes on, it is the latest act: the undo key commits it and goes
// to the window's Undo only where the burst changed the text, a step to take back, and the
// redo keys go nowhere, the typing left as it is. Text typed and deleted again is no step:
// the undo key leaves the window's history alone. Short texts, written at every key, and
// long ones, written once the typing pauses, alike.
TEST(BoundTextEditor, HistoryKeysDuringTypingGoToTheWindowOnlyForAStep)
{
    for (const qsizetype length : {qsizetype(5), BoundTextEditor::LongestTextWrittenEachKey}) {
        SCOPED_TRACE(length);
        EditorWindow window(0);
        BoundTextEditor* editor = window.frame->editor();
        window.text = QString(length, u'w');
        editor->reload();
        int undos = 0;
        int redos = 0;
        QAction undo;
        undo.setShortcuts(undoKeys());
        QObject::connect(&undo, &QAction::triggered, [&] { ++undos; });
        QAction redo;
        redo.setShortcuts(redoKeys());
        QObject::connect(&redo, &QAction::triggered, [&] { ++redos; });
        window.frame->addActions({&undo, &redo});
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);

        QTest::keyClicks(editor, QStringLiteral("ab"));
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Backspace);
        ASSERT_TRUE(editor->holdsTyping());
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(undos, 0);
        EXPECT_FALSE(editor->holdsTyping());
        EXPECT_EQ(window.text, QString(length, u'w'));
        EXPECT_EQ(editor->text(), window.text);

        QTest::keyClicks(editor, QStringLiteral("fox"));
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(redos, 0);
        EXPECT_TRUE(editor->holdsTyping()) << "the typing goes on";
        EXPECT_EQ(editor->text(), QString(length, u'w') + QStringLiteral("fox"));
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(undos, 1);
        EXPECT_EQ(window.text, QString(length, u'w') + QStringLiteral("fox")) << "written first";

        // Once the typing is committed, the keys are the window's.
        QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(redos, 1);
    }
}

// Left with the focus, a long text shows cut; coming back by the keyboard the caret goes
// back where it was, also after a change made meanwhile (no further than the text's end),
// and by a click where clicked.
TEST(BoundTextEditor, ComingBackByTheKeyboardPutsTheCaretWhereItWas)
{
    QString bound = QStringLiteral("wanderers of brindlemoor ").repeated(500);
    QWidget window;
    // An owner that has the editor show its text again once written, as a game's does.
    BoundTextEditor* editor = nullptr;
    editor = new BoundTextEditor([&] { return bound; },
                                 [&](const QString& value) {
                                     bound = value;
                                     editor->reload();
                                 },
                                 &window);
    QLineEdit* other = showWithTheFocusElsewhere(window, editor);
    ASSERT_TRUE(other);
    ASSERT_TRUE(editor->isCut());

    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_FALSE(editor->isCut());
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClicks(editor, QStringLiteral("QX"));
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::ActiveWindowFocusReason}) {
        other->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(editor->isCut());
        editor->setFocus(reason);
        EXPECT_FALSE(editor->isCut());
        EXPECT_EQ(caretPlace(*editor), 102) << reason;
    }
    EXPECT_EQ(bound.mid(100, 2), QStringLiteral("QX"));

    other->setFocus(Qt::TabFocusReason);
    bound.append(QStringLiteral(" The end."));
    editor->reload();
    editor->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(caretPlace(*editor), 102);

    other->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_LT(caretPlace(*editor), 2) << "where clicked";

    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    other->setFocus(Qt::TabFocusReason);
    bound = QStringLiteral("Day 1");
    editor->reload();
    editor->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(caretPlace(*editor), 5) << "at the end of a shorter text";
}

// Qt's own move by a word stops between a space and the accent after it, where a word
// starts for it: the move goes on to where that character starts, before the space. Left
// with the focus, a long text shows cut, and coming back by the keyboard puts the caret
// back where the move left it.
TEST(BoundTextEditor, ComingBackPutsTheCaretWhereAMoveByAWordLeftIt)
{
    const QString text = QStringLiteral("ab \u0301cd ") + QStringLiteral("w ").repeated(6'000);
    QString bound = text;
    QWidget window;
    auto* editor = new BoundTextEditor([&] { return bound; }, [&](const QString& value) { bound = value; }, &window);
    QLineEdit* other = showWithTheFocusElsewhere(window, editor);
    ASSERT_TRUE(other);
    for (const Qt::FocusReason back : {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::ActiveWindowFocusReason}) {
        editor->setFocus(Qt::MouseFocusReason);
        QTextCursor caret(editor->document());
        caret.setPosition(4);
        editor->setTextCursor(caret);
        QTest::keyClick(editor, Qt::Key_Left, Qt::ControlModifier);
        ASSERT_EQ(caretPlace(*editor), 2);
        other->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(editor->isCut());
        editor->setFocus(back);
        EXPECT_EQ(caretPlace(*editor), 2) << back;
    }
}

// Left with the focus, a long text shows cut and keeps its caret for coming back by the
// keyboard. A change made meanwhile moves the caret as a plain editor's moves (before the
// change it stays, from its start to its end it goes to the end of what came in, past it
// by the change), and coming back puts a caret so moved between two whole characters, so
// that the key typed there splits none, also where the text shown whole has a meeting of
// pieces. A caret that no change moved, the change being after it, comes back where it
// stood, also where a caret placed there stood between a space and its accent.
// Another text starts at its start. By Tab, by Backtab and by the window's activation
// alike.
TEST(BoundTextEditor, TheCaretKeptForATextShownCutMovesWithAChangeAndNeverSplitsACharacter)
{
    const QString words = QStringLiteral("alpha beta gamma delta ").repeated(530);
    const QString emoji = QStringLiteral("\U0001F600");
    const QString accent = QStringLiteral("\u0301");
    const QString man = QStringLiteral("\U0001F468");
    const QString restOfFamily = QStringLiteral("\u200D\U0001F469\u200D\U0001F467");
    const QString skinTone = QStringLiteral("\U0001F3FD");
    const QString joiner = QStringLiteral("\u200D");
    const QString thaiVowel = QStringLiteral("\u0E31");
    // A paragraph whose first piece ends after the space at 7,990, where a letter may stand
    // between the space and `mark`, which belongs to the space without the letter.
    const auto marked = [](QChar space, const QString& mark, bool letterBetween) {
        return QString(7'990, u'a') + space + (letterBetween ? QStringLiteral("Q") : QString()) + mark
               + QString(20, u'b') + QStringLiteral(" w").repeated(2'500);
    };
    // A space and its accent, with the caret between the two, at 3.
    const QString spaceAndAccent = QStringLiteral("ab \u0301cd ") + QStringLiteral("w ").repeated(6'000);
    enum Change { SameText, AnotherText };
    const struct
    {
        const char* name;
        QString before;
        qsizetype caret;
        Change change;
        QString after;
        qsizetype expected;
    } cases[] = {
        {"emoji put before the caret", words, 3, SameText, emoji + emoji + words, 7},
        {"an emoji put at the caret", words, 3, SameText, words.left(3) + emoji + words.mid(3), 5},
        {"an emoji put after the caret", words, 3, SameText, words.left(4) + emoji + words.mid(4), 3},
        {"an emoji taken out before the caret", emoji + words, 5, SameText, words, 3},
        {"the text around the caret replaced", words, 5, SameText, words.left(2) + emoji + words.mid(8), 4},
        {"an emoji put before the caret in a later piece", words, 9'000, SameText,
         words.left(8'990) + emoji + words.mid(8'990), 9'002},
        {"an accent put on the letter before the caret", words, 5, SameText, words.left(5) + accent + words.mid(5), 6},
        {"an accent put on the letter after the caret", words, 4, SameText, words.left(5) + accent + words.mid(5), 4},
        {"a letter taken out between another and its accent", words.left(9'000) + u'X' + accent + words.mid(9'000),
         9'000, SameText, words.left(9'000) + accent + words.mid(9'000), 8'999},
        {"a family put before the caret", words, 3, SameText, man + restOfFamily + words, 11},
        {"a family put at the caret", words, 3, SameText, words.left(3) + man + restOfFamily + words.mid(3), 11},
        {"a family made whole around the caret", man + u' ' + restOfFamily + words, 2, SameText,
         man + restOfFamily + words, 0},
        {"a change that shows the text whole", words, 3, SameText, emoji + emoji + words.right(100), 4},
        {"a text shown whole grown long before the caret", words.right(100), 3, SameText, emoji + emoji + words,
         words.size() - 100 + 7},
        {"a skin tone left after a space where two pieces met", marked(u' ', skinTone, true), 7'991, SameText,
         marked(u' ', skinTone, false), 7'990},
        {"an accent left after a space where two pieces met", marked(u' ', accent, true), 7'991, SameText,
         marked(u' ', accent, false), 7'990},
        {"an accent left after a no-break space where two pieces met", marked(u'\u00a0', accent, true), 7'991,
         SameText, marked(u'\u00a0', accent, false), 7'990},
        {"a joiner left after a space where two pieces met", marked(u' ', joiner, true), 7'991, SameText,
         marked(u' ', joiner, false), 7'990},
        {"a Thai vowel sign left after a space where two pieces met", marked(u' ', thaiVowel, true), 7'991, SameText,
         marked(u' ', thaiVowel, false), 7'990},
        {"a change after a caret inside a character", spaceAndAccent, 3, SameText,
         spaceAndAccent + QStringLiteral("tail"), 3},
        {"a change before a caret inside a character", spaceAndAccent, 3, SameText,
         QStringLiteral("QQ") + spaceAndAccent, 4},
        {"a change at a caret inside a character", spaceAndAccent, 3, SameText,
         spaceAndAccent.left(3) + u'Q' + spaceAndAccent.mid(3), 3},
        {"a change around a caret inside a character", spaceAndAccent, 3, SameText,
         QStringLiteral("aZ") + spaceAndAccent.mid(5), 2},
        {"another text", words, 3, AnotherText, emoji.repeated(6'400), 0},
        {"another text shown whole", words, 3, AnotherText, emoji + emoji, 0},
        {"another text the same as the last", words, 3, AnotherText, words, 0},
        {"another text the same as the last, shown whole", words.left(100), 3, AnotherText, words.left(100), 0},
    };
    QString bound;
    QWidget window;
    auto* editor = new BoundTextEditor([&] { return bound; }, [&](const QString& value) { bound = value; }, &window);
    QLineEdit* other = showWithTheFocusElsewhere(window, editor);
    ASSERT_TRUE(other);
    for (const auto& c : cases) {
        for (const Qt::FocusReason back : {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::ActiveWindowFocusReason}) {
            SCOPED_TRACE(testing::Message() << c.name << ", back by " << back);
            bound = c.before;
            editor->showAnotherText();
            editor->setFocus(Qt::MouseFocusReason);
            QTextCursor cursor(editor->document());
            cursor.setPosition(LongParagraphs::documentPosition(*editor->document(), c.caret));
            editor->setTextCursor(cursor);
            other->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(editor->isCut(), c.before.size() > BoundTextEditor::UnfocusedCharacters);

            bound = c.after;
            if (c.change == SameText)
                editor->reload();
            else
                editor->showAnotherText();
            editor->setFocus(back);
            EXPECT_EQ(caretPlace(*editor), c.expected);
            QTest::keyClick(editor, Qt::Key_X);
            editor->commitPendingEdit();
            EXPECT_EQ(bound, c.after.left(c.expected) + u'x' + c.after.mid(c.expected));
        }
    }
}

namespace {

// Where each line of each block of `document` starts in its block and how many characters
// it holds, as laid out now.
QList<QList<std::pair<int, int>>> laidOutLines(const QTextDocument& document)
{
    QList<QList<std::pair<int, int>>> blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QList<std::pair<int, int>>& lines = blocks.emplace_back();
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            lines.emplace_back(block.layout()->lineAt(i).textStart(), block.layout()->lineAt(i).textLength());
    }
    return blocks;
}

} // namespace

// A key that an input method lets through while it composes ends the composition, and
// goes as it would with nothing composed: the text, the caret, every line laid out and
// the picture are those the same keys leave with no composition, from the first key on,
// and the text and the caret those a plain editor given the same events holds, its input
// method ending the composition as it lets each key through. Offscreen the input method's
// commit leaves the composed text in place, as an input method whose commit sends nothing
// does, and the editor takes it away itself: also one left in another paragraph, where the
// input method's own selection took the caret while it composed, and one in a paragraph
// held in pieces, whose lines, ended where pieces end, a plain editor does not share.
TEST(BoundTextEditor, AKeyThatEndsACompositionGoesAsWithNothingComposed)
{
    const QString lines = QStringLiteral("hello world\nsecond line here");
    const QString log = QStringLiteral("Day 1\n") + QStringLiteral("12:00:01 request served in 3 ms; ").repeated(400);
    const QString composed = QStringLiteral("\u00e9\u00e9\u00e9");
    const struct
    {
        const char* name;
        QString text;
        qsizetype composedAt;
        // Where the input method's selection takes the caret once it composes, if elsewhere.
        qsizetype caretAfter;
        std::vector<QKeyCombination> keys;
        // Whether a plain editor lays the text out in the same lines.
        bool linesAlike = true;
    } cases[] = {
        {"Right, Down and a letter", lines, 5, -1, {Qt::Key_Right, Qt::Key_Down, Qt::Key_X}},
        {"Up from the last line, End and a letter", lines, 20, -1, {Qt::Key_Up, Qt::Key_End, Qt::Key_X}},
        {"Shift+Down and a letter", lines, 5, -1, {Qt::SHIFT | Qt::Key_Down, Qt::Key_X}},
        {"a composition left in another paragraph", lines, 5, 20, {Qt::Key_Up, Qt::Key_X}},
        {"a paragraph held in pieces", log, 8'100, -1, {Qt::Key_Up, Qt::Key_Up, Qt::Key_X}, false},
    };
    struct Outcome
    {
        QString text;
        qsizetype caret = 0;
        QList<QList<std::pair<int, int>>> linesAfterTheFirstKey;
        QList<QList<std::pair<int, int>>> lines;
        QImage picture;
    };
    // The input method's events, as a plain editor reads them: with `composing`, a
    // composition at the caret; then, as it goes on, a selection of nothing at `caretAfter`,
    // from the start of the caret's paragraph.
    const auto compose = [&composed](QTextEdit& editor, bool composing, qsizetype paragraphStart, qsizetype caretAfter) {
        const QString shown = composing ? composed : QString();
        if (composing) {
            QInputMethodEvent composition(shown, {});
            QCoreApplication::sendEvent(&editor, &composition);
        }
        if (caretAfter < 0)
            return;
        QInputMethodEvent selection(shown, {{QInputMethodEvent::Selection, int(caretAfter - paragraphStart), 0}});
        QCoreApplication::sendEvent(&editor, &selection);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype paragraphStart = c.text.lastIndexOf(u'\n', c.composedAt - 1) + 1;
        const auto typed = [&](bool composing) {
            EditorWindow window(0);
            BoundTextEditor* editor = window.frame->editor();
            window.text = c.text;
            editor->reload();
            QTextCursor caret(editor->document());
            caret.setPosition(LongParagraphs::documentPosition(*editor->document(), c.composedAt));
            editor->setTextCursor(caret);
            compose(*editor, composing, paragraphStart, c.caretAfter);
            Outcome outcome;
            for (const QKeyCombination key : c.keys) {
                QTest::keyClick(editor, key.key(), key.keyboardModifiers());
                if (outcome.linesAfterTheFirstKey.isEmpty())
                    outcome.linesAfterTheFirstKey = laidOutLines(*editor->document());
            }
            outcome.text = editor->text();
            outcome.caret = caretPlace(*editor);
            outcome.lines = laidOutLines(*editor->document());
            outcome.picture = editor->grab().toImage();
            return outcome;
        };
        const Outcome withComposition = typed(true);
        const Outcome plain = typed(false);
        EXPECT_EQ(withComposition.text.toStdString(), plain.text.toStdString());
        EXPECT_EQ(withComposition.caret, plain.caret);
        EXPECT_EQ(withComposition.linesAfterTheFirstKey, plain.linesAfterTheFirstKey);
        EXPECT_EQ(withComposition.lines, plain.lines);
        EXPECT_TRUE(withComposition.picture == plain.picture);
        if (!c.linesAlike)
            continue;
        QTextEdit plainEditor;
        plainEditor.setPlainText(c.text);
        plainEditor.resize(300, 200);
        plainEditor.show();
        QTextCursor caret(plainEditor.document());
        caret.setPosition(int(c.composedAt));
        plainEditor.setTextCursor(caret);
        compose(plainEditor, true, paragraphStart, c.caretAfter);
        for (const QKeyCombination key : c.keys) {
            QInputMethodEvent end;
            QCoreApplication::sendEvent(&plainEditor, &end);
            QTest::keyClick(&plainEditor, key.key(), key.keyboardModifiers());
        }
        EXPECT_EQ(withComposition.text.toStdString(), plainEditor.toPlainText().toStdString()) << "in a plain editor";
        EXPECT_EQ(withComposition.caret, plainEditor.textCursor().position()) << "in a plain editor";
    }
}

#include "marks_rise.h"
#include "support/hang_guard.h"
#include "support/window_keys.h"
#include "widgets/bound_text_editor.h"
#include "widgets/wrapped_lines.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextBlock>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An editor alone in a window, bound to a text the test keeps, and focused.
struct EditorWindow
{
    explicit EditorWindow(qreal lineSpacing)
    {
        auto* editor = new BoundTextEditor([this] { return text; }, [this](const QString& value) { text = value; });
        editor->setLineSpacing(lineSpacing);
        frame = std::make_unique<BoundTextEditorFrame>(editor, 6, [](const QPalette& p) { return p.color(QPalette::Base); });
        frame->resize(300, 200);
        frame->show();
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get(), HangGuardMs));
        editor->setFocus();
    }

    QString text;
    std::unique_ptr<BoundTextEditorFrame> frame;
};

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
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(editor);
    layout->addWidget(other);
    window.resize(300, 400);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, HangGuardMs));
    other->setFocus();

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
    EXPECT_TRUE(bound.startsWith(QLatin1String("wander wander ")));
    EXPECT_TRUE(bound.endsWith(QLatin1String("end!")));

    other->setFocus();
    EXPECT_TRUE(editor->isCut());
    EXPECT_EQ(editor->document()->blockCount(), Limit);

    bound = QStringLiteral("short\nand sweet");
    editor->reload();
    EXPECT_FALSE(editor->isCut());
    EXPECT_FALSE(editor->isReadOnly());
    EXPECT_EQ(editor->text(), bound);
    QTest::keyClicks(editor, QStringLiteral("A"));
    EXPECT_EQ(bound, QStringLiteral("Ashort\nand sweet"));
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

#include "marks_rise.h"
#include "support/window_keys.h"
#include "widgets/bound_text_editor.h"

#include <QApplication>
#include <QTextBlock>
#include <QTest>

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
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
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

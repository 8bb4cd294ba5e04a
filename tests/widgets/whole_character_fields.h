#pragma once

#include "support/hang_guard.h"
#include "support/test_clock.h"
#include "widgets/bound_text_editor.h"
#include "widgets/library_line_edit.h"
#include "widgets/long_paragraphs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <functional>

// The fields that keep their characters whole, as the application's are, and a plain
// QLineEdit beside them that is not.

// A field as the test drives it: its text, and its caret put at a place of the text as a
// click puts it.
struct GuardedField
{
    const char* name;
    QWidget* widget;
    std::function<void(const QString&)> show;
    std::function<QString()> text;
    std::function<void(qsizetype)> placeCaret;
};

// A one-line field and an editor of many lines, side by side, each guarded as the
// application's fields are, and a plain QLineEdit beside them that is not.
struct GuardedFields
{
    GuardedFields()
    {
        line = new LibraryLineEdit([](const QString&) { return false; }, [](const QString&) { return std::nullopt; },
                                   &window);
        editor = new BoundTextEditor([this] { return bound; }, [this](const QString& text) { bound = text; }, &window,
                                     0, clock);
        plain = new QLineEdit(&window);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(line);
        layout->addWidget(editor);
        layout->addWidget(plain);
        window.resize(900, 200);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, HangGuardMs));
    }

    GuardedField lineField()
    {
        return {"one-line field", line, [this](const QString& text) { line->setText(text); },
                [this] { return line->text(); }, [this](qsizetype at) { line->setCursorPosition(int(at)); }};
    }

    GuardedField editorField()
    {
        return {"editor", editor,
                [this](const QString& text) {
                    editor->setFocus();
                    bound = text;
                    editor->showAnotherText();
                },
                [this] {
                    editor->commitPendingEdit();
                    return bound;
                },
                [this](qsizetype at) {
                    QTextCursor caret(editor->document());
                    caret.setPosition(LongParagraphs::documentPosition(*editor->document(), at));
                    editor->setTextCursor(caret);
                }};
    }

    GuardedField plainField()
    {
        return {"plain field", plain, [this](const QString& text) { plain->setText(text); },
                [this] { return plain->text(); }, [this](qsizetype at) { plain->setCursorPosition(int(at)); }};
    }

    TestClock clock;
    QString bound;
    QWidget window;
    LibraryLineEdit* line;
    BoundTextEditor* editor;
    QLineEdit* plain;
};


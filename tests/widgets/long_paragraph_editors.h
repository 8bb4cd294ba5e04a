#pragma once

#include "model/character_ends.h"
#include "support/hang_guard.h"
#include "support/test_clock.h"
#include "widgets/bound_text_editor.h"
#include "widgets/long_paragraphs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// The editor that holds a long paragraph in pieces beside a plain QTextEdit holding the same
// text, the edits both are given, and the documents they are given them on.

// The drop of a drag that moves text inside an editor, as Qt's text control does it: the
// selection is removed and the dragged text inserted where it is let go, one change. What
// shows composed stays, as where a drag from elsewhere is let go: the press that starts a
// drag inside the editor is not given, as where it lands on the selection depends on how
// each editor lays its lines out.
template<class Editor>
struct Droppable : Editor
{
    using Editor::Editor;

    void moveSelectionTo(QTextCursor insertion)
    {
        // A drag starts only from a selection of some text.
        const QTextCursor selection = this->textCursor();
        if (LongParagraphs::isSamePlace(*this->document(), selection.anchor(), selection.position()))
            return;
        std::unique_ptr<QMimeData> dragged(this->createMimeDataFromSelection());
        insertion.beginEditBlock();
        QTextCursor moved = selection;
        moved.removeSelectedText();
        this->setTextCursor(insertion);
        this->insertFromMimeData(dragged.get());
        insertion.endEditBlock();
    }
};

using PiecedEditor = Droppable<BoundTextEditor>;
using PlainEditor = Droppable<QTextEdit>;

// A document described as its text, with '|' where a piece ends inside a paragraph.
struct Described
{
    QString pieces;

    QString text() const { return QString(pieces).remove(u'|'); }
};

inline void PrintTo(const Described& document, std::ostream* out)
{
    *out << '"' << QString(document.pieces).replace(u'\n', u'/').toStdString() << '"';
}

// Ends what an input method composes in the plain editor as an input method ends it when it
// lets a key through: an event that composes and commits nothing, before the key, which
// Qt's text control reads in the caret's block. The offscreen platform has no input
// method: the plain editor is given the end here; the editor that holds pieces ends what
// it shows composed itself, as it does with a real input method.
inline void endComposition(QTextEdit& plain)
{
    QInputMethodEvent end;
    QCoreApplication::sendEvent(&plain, &end);
}

// Whether any block of `editor` shows what an input method composes.
inline bool showsComposed(const QTextEdit& editor)
{
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        if (!block.layout()->preeditAreaText().isEmpty())
            return true;
    }
    return false;
}

// Empty where `text` is valid UTF-16: no half of a character written as two stands alone;
// else where one does.
inline std::string invalidUtf16(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return "a lone half of a character at " + std::to_string(i);
    }
    return {};
}

// Empty where `editor`'s text is valid UTF-16 and its caret and anchor stand between whole
// code points; else how not, on one line.
inline std::string partedCodePoint(const QTextEdit& editor)
{
    const QTextDocument& document = *editor.document();
    const QString text = LongParagraphs::text(document);
    if (std::string invalid = invalidUtf16(text); !invalid.empty())
        return invalid;
    for (const int position : {editor.textCursor().anchor(), editor.textCursor().position()}) {
        const qsizetype at = LongParagraphs::textPosition(document, position);
        if (codePointStart(text, at) != at)
            return "a caret or anchor between the halves of a character at " + std::to_string(at);
    }
    return {};
}

// Whether Qt's layout of each of `plain`'s paragraphs stops only where Unicode ends a
// character (see CharacterEnds), as in most text (and in a syllable that it shapes as one,
// it stops more seldom). Qt reads a regional letter right after an emoji as a character of
// its own, and pairs the letters after it one off, and stops between a Myanmar letter and
// its sign: a plain editor that holds such text moves and deletes inside characters, where
// the editor that holds pieces keeps them whole, and is no reference for it there.
inline bool readsAsUnicode(const QTextEdit& plain)
{
    for (QTextBlock block = plain.document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const CharacterEnds ends(text);
        for (qsizetype at = 0; at <= text.size(); ++at) {
            if (block.layout()->isValidCursorPosition(int(at)) && !ends.isEnd(at))
                return false;
        }
    }
    return true;
}

// A click at the place `at` of `editor`'s text, as a user clicks where it shows: with Shift,
// it selects from the anchor to there. Where pieces meet, at the end of the piece before.
// A click ends what shows composed first, unless it lands in it, and the text after it
// then moves where the offscreen input method commits nothing: the user clicks once more
// where the place shows now.
inline void click(QTextEdit& editor, qsizetype at, Qt::KeyboardModifiers modifiers = {})
{
    for (int clicks = showsComposed(editor) ? 2 : 1; clicks > 0; --clicks) {
        QTextCursor place(editor.document());
        place.setPosition(LongParagraphs::documentPosition(*editor.document(), at));
        // Scrolled to where it shows first.
        if (const QRect shown = editor.cursorRect(place); !editor.viewport()->rect().contains(shown.center())) {
            QScrollBar& scroll = *editor.verticalScrollBar();
            scroll.setValue(scroll.value() + shown.center().y() - editor.viewport()->height() / 2);
        }
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, modifiers, editor.cursorRect(place).center());
    }
}

// A key pressed in `editor`; in the plain editor once the composition has ended, which
// the editor that holds pieces must end itself.
inline void press(QTextEdit& editor, int key, Qt::KeyboardModifiers modifiers = {})
{
    if (!qobject_cast<BoundTextEditor*>(&editor))
        endComposition(editor);
    QTest::keyClick(&editor, Qt::Key(key), modifiers);
}

// Both editors side by side in one window, the pieced one focused. The window keeps the
// history of the pieced editor's text as the model context keeps a field's: a step a burst
// of typing, from the text before it to the text after, and none for a burst that ends
// where it began. Its Ctrl+Z and Ctrl+Shift+Z take a step back and do it again, and the
// editor shows the text they leave.
struct Editors
{
    Editors()
    {
        pieced = new PiecedEditor([this] { return bound; }, [this](const QString& text) { bound = text; }, &window,
                                  0, clock);
        QObject::connect(pieced, &BoundTextEditor::typingEnded, [this] {
            if (bound == history[historyAt])
                return;
            history.resize(historyAt + 1);
            history << bound;
            ++historyAt;
        });
        auto* undo = new QAction(&window);
        undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        QObject::connect(undo, &QAction::triggered, [this] { showStep(historyAt - 1); });
        auto* redo = new QAction(&window);
        redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
        QObject::connect(redo, &QAction::triggered, [this] { showStep(historyAt + 1); });
        window.addActions({undo, redo});
        plain = new PlainEditor(&window);
        plain->setAcceptRichText(false);
        // Clicked as the pieced editor is, it leaves it the focus and its typing.
        plain->setFocusPolicy(Qt::NoFocus);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(pieced);
        layout->addWidget(plain);
        window.resize(700, 300);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, HangGuardMs));
        pieced->setFocus();
    }

    // Both hold `document` afresh, and the history starts from it.
    void hold(const Described& document)
    {
        // A key that edits nothing ends what was composed in the last document.
        press(*pieced, Qt::Key_Escape);
        press(*plain, Qt::Key_Escape);
        described = document;
        QTextDocument* pieces = pieced->document();
        QTextCursor cursor(pieces);
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        qsizetype start = 0;
        for (qsizetype i = 0; i <= document.pieces.size(); ++i) {
            if (i < document.pieces.size() && document.pieces[i] != u'|')
                continue;
            LongParagraphs::insert(cursor, QStringView(document.pieces).sliced(start, i - start));
            if (i < document.pieces.size())
                LongParagraphs::insertPieceEnd(cursor);
            start = i + 1;
        }
        plain->setPlainText(document.text());
        // The editor took that for typing: written now, it is the bound text.
        pieced->commitPendingEdit();
        history = {bound};
        historyAt = 0;
    }

    // The text of the history's step `step`, if there is one, bound and shown.
    void showStep(qsizetype step)
    {
        if (step < 0 || step >= history.size())
            return;
        historyAt = step;
        bound = history[step];
        pieced->reload();
    }

    // Selects from `anchor` to `position` of the pieced document, and the same in the text.
    void select(int anchor, int position)
    {
        QTextCursor cursor = pieced->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        pieced->setTextCursor(cursor);
        QTextCursor same = plain->textCursor();
        same.setPosition(inText(anchor));
        same.setPosition(inText(position), QTextCursor::KeepAnchor);
        plain->setTextCursor(same);
    }

    // The plain editor holds the pieced one's text, with its caret and anchor at the same
    // places, where it went otherwise: where Qt parts a character that the pieced editor
    // keeps whole, no user's editor goes.
    void follow()
    {
        const QString text = pieced->text();
        if (plain->toPlainText() != text)
            plain->setPlainText(text);
        QTextCursor same = plain->textCursor();
        same.setPosition(inText(pieced->textCursor().anchor()));
        same.setPosition(inText(pieced->textCursor().position()), QTextCursor::KeepAnchor);
        plain->setTextCursor(same);
    }

    // The place in the pieced editor's text of a position of its document.
    int inText(int position) const { return int(LongParagraphs::textPosition(*pieced->document(), position)); }

    // Empty when the pieced editor holds `expected`; else how not, on one line.
    std::string holds(const QString& expected) const
    {
        const QString mine = pieced->text();
        if (mine == expected)
            return {};
        return QStringLiteral("holds \"%1\" for \"%2\"").arg(mine, expected).replace(u'\n', u'/').toStdString();
    }

    // Empty when both hold the same text, and with `caretToo` the caret at the same place
    // in it; else how not, on one line.
    std::string difference(bool caretToo) const
    {
        if (std::string text = holds(plain->toPlainText()); !text.empty())
            return text;
        if (caretToo && inText(pieced->textCursor().position()) != plain->textCursor().position())
            return QStringLiteral("caret at %1 for %2").arg(inText(pieced->textCursor().position())).arg(plain->textCursor().position()).toStdString();
        return {};
    }

    // The typing's pauses are timed on a clock of the test's, which never runs out.
    TestClock clock;
    // Before the window, which writes what was typed into it as it closes.
    QString bound;
    // The bound text after each step of the history, from the first, and the step shown;
    // also before the window.
    QStringList history{QString()};
    qsizetype historyAt = 0;
    QWidget window;
    PiecedEditor* pieced;
    PlainEditor* plain;
    Described described;
};

// An edit made the same way on both editors.
struct Edit
{
    const char* name;
    std::function<void(QTextEdit&)> apply;
    // What the plain editor is given in its place, if not the same.
    std::function<void(QTextEdit&)> applyPlain = {};
    // Whether the edit, made on the plain editor as it stands, would part a character
    // written as two, where Qt parts it and the editor that holds pieces keeps it whole.
    std::function<bool(const QTextEdit& plain)> partsCodePoint = {};
    // Whether the edit is a key pressed: where it moves the caret and changes no text, and
    // Qt stops inside a character, the editor that holds pieces goes on to its edge.
    bool isKey = false;

    void operator()(Editors& editors) const
    {
        apply(*editors.pieced);
        (applyPlain ? applyPlain : apply)(*editors.plain);
    }
};

inline Edit key(const char* name, int key, Qt::KeyboardModifiers modifiers = {})
{
    return {.name = name,
            .apply = [key, modifiers](QTextEdit& editor) { press(editor, key, modifiers); },
            .isKey = true};
}

// A drag of the selection let go at the place `at` of the text, or where the character
// that `at` lies in starts: a pointer lets go between characters.
inline Edit drag(const char* name, qsizetype at)
{
    return {name, [at](QTextEdit& editor) {
                const QString text = LongParagraphs::text(*editor.document());
                const qsizetype between = CharacterEnds(text).nearest(std::min(at, text.size()), false);
                QTextCursor insertion(editor.document());
                insertion.setPosition(LongParagraphs::documentPosition(*editor.document(), between));
                if (auto* pieced = dynamic_cast<PiecedEditor*>(&editor))
                    pieced->moveSelectionTo(insertion);
                else
                    static_cast<PlainEditor&>(editor).moveSelectionTo(insertion);
            }};
}

inline const std::vector<Edit>& edits()
{
    static const std::vector<Edit> all = {
        key("Backspace", Qt::Key_Backspace),
        key("Delete", Qt::Key_Delete),
        key("Return", Qt::Key_Return),
        // Our Shift+Return breaks the line as Return does, where a plain editor puts a
        // line separator into the paragraph (an undo step of its own, not one with the
        // typing before).
        {"Shift+Return", key("", Qt::Key_Return, Qt::ShiftModifier).apply, key("", Qt::Key_Return).apply},
        key("a letter", Qt::Key_X),
        key("Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier),
        key("Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier),
        {"paste",
         [](QTextEdit& editor) {
             QApplication::clipboard()->setText(QStringLiteral("P\nQR"));
             press(editor, Qt::Key_V, Qt::ControlModifier);
         }},
        {"cut",
         [](QTextEdit& editor) {
             press(editor, Qt::Key_X, Qt::ControlModifier);
             // What was cut, put back at the start: a cut that took the wrong text
             // shows there.
             QTextCursor start(editor.document());
             editor.setTextCursor(start);
             press(editor, Qt::Key_V, Qt::ControlModifier);
         }},
        drag("a drag to the start", 0),
        drag("a drag to the third place", 3),
    };
    return all;
}

// Small documents of lines and pieces: pieces empty and not, at a paragraph's start, its
// end and inside it, and lines empty and not.
inline const Described SmallDocuments[] = {
    {QStringLiteral("ab\ncd|ef\ngh")},
    {QStringLiteral("ab|cd\nef|gh|ij")},
    {QStringLiteral("|ab\n|\ncd|")},
    {QStringLiteral("a||b\n\n|c")},
    {QStringLiteral("\n|\n|ab|\n")},
};

// A random document of `tokens`, by default words, spaces and stops in lines, some empty,
// with pieces ending anywhere in a paragraph, inside a word and one after another.
inline Described randomDocument(QRandomGenerator& random,
                                const QStringList& tokens = {QStringLiteral("a"), QStringLiteral("b"),
                                                             QStringLiteral("c"), QStringLiteral(" "),
                                                             QStringLiteral(" "), QStringLiteral("."),
                                                             QStringLiteral("\n"), QStringLiteral("|"),
                                                             QStringLiteral("|"), QStringLiteral("|")})
{
    QString pieces;
    const int length = random.bounded(4, 40);
    for (int i = 0; i < length; ++i)
        pieces += tokens[random.bounded(int(tokens.size()))];
    return {pieces};
}

// A place to select from or to, often where a block or a line starts or ends.
inline int randomPosition(const QTextDocument& document, QRandomGenerator& random)
{
    if (random.bounded(2) == 0)
        return random.bounded(document.characterCount());
    const QTextBlock block = document.findBlockByNumber(random.bounded(document.blockCount()));
    return random.bounded(2) == 0 ? block.position() : block.position() + block.length() - 1;
}

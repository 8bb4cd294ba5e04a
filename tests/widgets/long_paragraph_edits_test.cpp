#include "support/hang_guard.h"
#include "support/test_clock.h"
#include "widgets/bound_text_editor.h"
#include "widgets/long_paragraphs.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// The editor that holds a long paragraph in pieces is held to what a plain QTextEdit does
// with the same text: for every selection and every editing key, paste, cut, move by
// drag, undo and redo, both hold the same text and the caret stands at the same place in
// it.

namespace {

// The drop of a drag that moves text inside an editor, as Qt's text control does it: the
// selection is removed and the dragged text inserted where it is let go, one undo step.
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

void PrintTo(const Described& document, std::ostream* out)
{
    *out << '"' << QString(document.pieces).replace(u'\n', u'/').toStdString() << '"';
}

// The first position of `editor`'s document at the place `at` of its text.
int documentPosition(const QTextEdit& editor, qsizetype at)
{
    const QTextDocument& document = *editor.document();
    qsizetype place = 0; // where the block starts in the text
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin() && !LongParagraphs::continuesParagraph(block))
            ++place; // the line break
        if (at <= place + block.length() - 1)
            return block.position() + int(at - place);
        place += block.length() - 1;
    }
    return document.characterCount() - 1;
}

// Both editors side by side in one window, the pieced one focused.
struct Editors
{
    Editors()
    {
        pieced = new PiecedEditor([this] { return bound; }, [this](const QString& text) { bound = text; }, &window,
                                  0, clock);
        plain = new PlainEditor(&window);
        plain->setAcceptRichText(false);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(pieced);
        layout->addWidget(plain);
        window.resize(700, 300);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, HangGuardMs));
        pieced->setFocus();
    }

    // Both hold `document` afresh, with no undo.
    void hold(const Described& document)
    {
        described = document;
        QTextDocument* pieces = pieced->document();
        pieces->setUndoRedoEnabled(false);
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
        pieces->setUndoRedoEnabled(true);
        plain->setPlainText(document.text());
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

    // The place in the pieced editor's text of a position of its document.
    int inText(int position) const { return int(LongParagraphs::text(*pieced->document(), 0, position).size()); }



    // Empty when both hold the same text, and with `caretToo` the caret at the same place
    // in it; else how not, on one line.
    std::string difference(bool caretToo) const
    {
        const QString mine = pieced->text();
        const QString theirs = plain->toPlainText();
        if (mine != theirs)
            return QStringLiteral("holds \"%1\" for \"%2\"").arg(mine, theirs).replace(u'\n', u'/').toStdString();
        if (caretToo && inText(pieced->textCursor().position()) != plain->textCursor().position())
            return QStringLiteral("caret at %1 for %2").arg(inText(pieced->textCursor().position())).arg(plain->textCursor().position()).toStdString();
        return {};
    }

    // The typing's pauses are timed on a clock of the test's, which never runs out.
    TestClock clock;
    // Before the window, which writes what was typed into it as it closes.
    QString bound;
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

    void operator()(Editors& editors) const
    {
        apply(*editors.pieced);
        (applyPlain ? applyPlain : apply)(*editors.plain);
    }
};

Edit key(const char* name, int key, Qt::KeyboardModifiers modifiers = {})
{
    return {name, [key, modifiers](QTextEdit& editor) { QTest::keyClick(&editor, Qt::Key(key), modifiers); }};
}

// A drag of the selection let go at the place `at` of the text.
Edit drag(const char* name, qsizetype at)
{
    return {name, [at](QTextEdit& editor) {
                QTextCursor insertion(editor.document());
                insertion.setPosition(documentPosition(editor, at));
                if (auto* pieced = dynamic_cast<PiecedEditor*>(&editor))
                    pieced->moveSelectionTo(insertion);
                else
                    static_cast<PlainEditor&>(editor).moveSelectionTo(insertion);
            }};
}

const Edit Undo = key("undo", Qt::Key_Z, Qt::ControlModifier);
const Edit Redo = key("redo", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);

const std::vector<Edit>& edits()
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
             QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
         }},
        {"cut",
         [](QTextEdit& editor) {
             QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);
             // What was cut, put back at the start: a cut that took the wrong text
             // shows there.
             QTextCursor start(editor.document());
             editor.setTextCursor(start);
             QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
         }},
        drag("a drag to the start", 0),
        drag("a drag to the third place", 3),
    };
    return all;
}

// Small documents of lines and pieces: pieces empty and not, at a paragraph's start, its
// end and inside it, and lines empty and not.
const Described SmallDocuments[] = {
    {QStringLiteral("ab\ncd|ef\ngh")},
    {QStringLiteral("ab|cd\nef|gh|ij")},
    {QStringLiteral("|ab\n|\ncd|")},
    {QStringLiteral("a||b\n\n|c")},
    {QStringLiteral("\n|\n|ab|\n")},
};

} // namespace

// Every selection of a small document of lines and pieces, each editing key on it, then
// its undo and its redo. A test a document, so that the documents run side by side.
class EverySelection : public ::testing::TestWithParam<Described>
{
};

TEST_P(EverySelection, EachEditOnItEditsAsAPlainEditorDoes)
{
    const Described& document = GetParam();
    Editors editors;
    const int end = int(document.pieces.size());
    for (int anchor = 0; anchor <= end; ++anchor) {
        for (int position = 0; position <= end; ++position) {
            for (const Edit& edit : edits()) {
                editors.hold(document);
                editors.select(anchor, position);
                const auto trace = [&](const char* step) {
                    return QStringLiteral("\"%1\" from %2 to %3, %4, %5")
                        .arg(QString(document.pieces).replace(u'\n', u'/'))
                        .arg(anchor)
                        .arg(position)
                        .arg(QLatin1String(edit.name), QLatin1String(step))
                        .toStdString();
                };
                for (const Edit* step : {&edit, &Undo, &Redo}) {
                    (*step)(editors);
                    // Undo puts the caret where its commands say, which Qt's own paste and
                    // ours say differently; the text is what counts.
                    const std::string difference = editors.difference(step == &edit);
                    EXPECT_EQ(difference, std::string()) << trace(step->name);
                    if (!difference.empty())
                        break;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SmallDocuments, EverySelection, ::testing::ValuesIn(SmallDocuments));

namespace {

// A random document: words, spaces and stops in lines, some empty, with pieces ending
// anywhere in a paragraph, inside a word and one after another.
Described randomDocument(QRandomGenerator& random)
{
    static const QString characters = QStringLiteral("abc  .\n|||");
    QString pieces;
    const int length = random.bounded(4, 40);
    for (int i = 0; i < length; ++i)
        pieces += characters[random.bounded(int(characters.size()))];
    return {pieces};
}

// A place to select from or to, often where a block or a line starts or ends.
int randomPosition(const QTextDocument& document, QRandomGenerator& random)
{
    if (random.bounded(2) == 0)
        return random.bounded(document.characterCount());
    const QTextBlock block = document.findBlockByNumber(random.bounded(document.blockCount()));
    return random.bounded(2) == 0 ? block.position() : block.position() + block.length() - 1;
}

} // namespace

// Walks of random keys in a row on random documents, each key compared, and now and then
// a new selection. Undo and redo are checked at each walk's end: undo takes the text back
// through texts it had, to the one it started with, and redo brings it forward again.
// Which keys one undo takes back together may differ where pieces meet, as a run of
// deletes across a meeting is two edits of the document there.
class Walks : public ::testing::TestWithParam<int>
{
};

TEST_P(Walks, OfKeysEditAsAPlainEditorDoes)
{
    std::vector<Edit> walkEdits = edits();
    for (Edit move : {key("Left", Qt::Key_Left), key("Right", Qt::Key_Right), key("Shift+Left", Qt::Key_Left, Qt::ShiftModifier),
                      key("Shift+Right", Qt::Key_Right, Qt::ShiftModifier), key("Ctrl+Home", Qt::Key_Home, Qt::ControlModifier),
                      key("Ctrl+End", Qt::Key_End, Qt::ControlModifier), key("Ctrl+A", Qt::Key_A, Qt::ControlModifier),
                      key("space", Qt::Key_Space), key("a stop", Qt::Key_Period)})
        walkEdits.push_back(move);
    Editors editors;
    QRandomGenerator random(20261216 + GetParam());
    int steps = 0;
    for (int walk = 0; walk < 50; ++walk) {
        editors.hold(randomDocument(random));
        const QString start = editors.described.pieces;
        QStringList done;
        // Every text it held, at every step of an edit that takes two (a cut, then a paste).
        QSet<QString> texts{editors.pieced->text()};
        const QMetaObject::Connection recording = QObject::connect(
            editors.pieced, &QTextEdit::textChanged, [&] { texts.insert(editors.pieced->text()); });
        const auto trace = [&] {
            return QStringLiteral("from \"%1\": %2").arg(QString(start).replace(u'\n', u'/'), done.join(u", ")).toStdString();
        };
        for (int step = 0; step < 30; ++step) {
            if (random.bounded(4) == 0) {
                const QTextDocument& document = *editors.pieced->document();
                const int anchor = randomPosition(document, random);
                const int position = randomPosition(document, random);
                QTextCursor cursor = editors.pieced->textCursor();
                cursor.setPosition(anchor);
                cursor.setPosition(position, QTextCursor::KeepAnchor);
                editors.pieced->setTextCursor(cursor);
                done << QStringLiteral("select %1 to %2").arg(anchor).arg(position);
            }
            // The plain editor's caret where the pieced one's stands.
            editors.select(editors.pieced->textCursor().anchor(), editors.pieced->textCursor().position());

            const Edit& edit = walkEdits[random.bounded(int(walkEdits.size()))];
            done << QLatin1String(edit.name);
            edit(editors);
            ASSERT_EQ(editors.difference(true), std::string()) << trace();
            ++steps;
        }
        QObject::disconnect(recording);
        const QString end = editors.pieced->text();
        QTextDocument& document = *editors.pieced->document();
        while (document.isUndoAvailable()) {
            Undo.apply(*editors.pieced);
            ASSERT_TRUE(texts.contains(editors.pieced->text())) << trace() << ", undo";
        }
        EXPECT_EQ(editors.pieced->text(), QString(start).remove(u'|')) << trace() << ", undo all";
        while (document.isRedoAvailable())
            Redo.apply(*editors.pieced);
        EXPECT_EQ(editors.pieced->text(), end) << trace() << ", redo all";
    }
    EXPECT_EQ(steps, 50 * 30);
}

// Four sets of walks, side by side.
INSTANTIATE_TEST_SUITE_P(Seeds, Walks, ::testing::Range(0, 4));

// A paragraph far longer than a piece between two short lines, as a pasted log lies in
// notes: selections from and to where its pieces meet and where it and its lines start
// and end, and each edit on them.
TEST(LongParagraphEdits, APastedLogBetweenLinesEditsAsAPlainEditorDoes)
{
    const QString log = QStringLiteral("12:00:01 request served in 3 ms; ").repeated(500);
    const Described document{QStringLiteral("Day 1\n") + log + QStringLiteral("\nDay 2")};
    Editors editors;
    // Laying the log out after every edit is the plain editor's whole cost, and none of
    // its edits needs it.
    editors.plain->hide();
    editors.hold(document);
    QList<int> places;
    for (QTextBlock block = editors.pieced->document()->begin(); block.isValid(); block = block.next())
        places << block.position() << block.position() + block.length() - 1;
    ASSERT_GE(editors.pieced->document()->blockCount(), 5) << "the log is held in pieces";
    int cases = 0;
    for (const int anchor : places) {
        for (const int position : places) {
            if (position < anchor)
                continue;
            for (const Edit& edit : edits()) {
                // Each case lays the log out again: the keys with Ctrl and Shift+Return
                // are left to the small documents.
                if (QByteArrayView(edit.name).startsWith("Ctrl") || QByteArrayView(edit.name).startsWith("Shift"))
                    continue;
                editors.hold(document);
                editors.select(anchor, position);
                for (const Edit* step : {&edit, &Undo}) {
                    (*step)(editors);
                    const std::string difference = editors.difference(step == &edit);
                    EXPECT_EQ(difference.substr(0, 300), std::string())
                        << "from " << anchor << " to " << position << ", " << edit.name << ", " << step->name;
                    if (!difference.empty())
                        break;
                }
                ++cases;
            }
        }
    }
    EXPECT_GT(cases, 300);
}

#include "long_paragraph_editors.h"

#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>

#include <optional>

// The editor that holds a long paragraph in pieces is held to what a plain QTextEdit does
// with an input method and with moves by a word: after every commit, preedit, selection
// an input method makes, and every Ctrl+Left and Ctrl+Right with and without Shift, both
// hold the same text, with the caret and the anchor at the same places in it, and give
// an input method the same answers about it.

namespace {

// An input method's commit of `text` in place of `length` characters from `start`, counted
// from the caret; with `composed`, shown as preedit text first, its first character then
// all of it, as a composing input method shows what is typed.
Edit inputMethodCommit(const char* name, const QString& text, int start = 0, int length = 0, bool composed = false)
{
    // Where Qt's text control puts the commit: from the caret, once a selection is removed
    // for input; a place outside the document moves nothing.
    const auto parts = [=](const QTextEdit& plain) {
        QString shown = plain.toPlainText();
        const QTextCursor caret = plain.textCursor();
        int at = caret.position();
        const bool input = !text.isEmpty() || length > 0 || composed;
        if (input && caret.hasSelection()) {
            shown.remove(caret.selectionStart(), caret.selectionEnd() - caret.selectionStart());
            at = caret.selectionStart();
        }
        const auto inside = [&shown](int place) { return place >= 0 && place <= shown.size(); };
        const int from = inside(at + start) ? at + start : at;
        const int to = inside(from + length) ? from + length : from;
        return codePointStart(shown, from) != from || codePointStart(shown, to) != to;
    };
    return {name,
            [=](QTextEdit& editor) {
                if (composed) {
                    for (const QString& shown : {text.left(1), text}) {
                        QInputMethodEvent preedit(shown, {});
                        QCoreApplication::sendEvent(&editor, &preedit);
                    }
                }
                QInputMethodEvent commit;
                commit.setCommitString(text, start, length);
                QCoreApplication::sendEvent(&editor, &commit);
            },
            {},
            parts};
}

// An input method's selection from `start` of the caret's paragraph, `length` characters
// long (back where negative); with `composed`, made as it shows a preedit text, which it
// then commits.
Edit inputMethodSelection(const char* name, int start, int length, const QString& composed = {})
{
    return {name, [=](QTextEdit& editor) {
                QInputMethodEvent selection(composed, {{QInputMethodEvent::Selection, start, length}});
                QCoreApplication::sendEvent(&editor, &selection);
                if (!composed.isEmpty()) {
                    QInputMethodEvent commit;
                    commit.setCommitString(composed);
                    QCoreApplication::sendEvent(&editor, &commit);
                }
            }};
}

// The focus goes to another field and comes back, as it does to a plain editor.
const Edit FocusAwayAndBack = {"focus away and back", [](QTextEdit& editor) { editor.clearFocus(); },
                               [](QTextEdit& editor) {
                                   editor.setFocus();
                                   editor.clearFocus();
                                   // The editor that holds pieces, which the comparisons ask.
                                   editor.window()->findChild<BoundTextEditor*>()->setFocus();
                               }};

const std::vector<Edit>& wordMoves()
{
    static const std::vector<Edit> all = {
        key("Ctrl+Left", Qt::Key_Left, Qt::ControlModifier),
        key("Ctrl+Right", Qt::Key_Right, Qt::ControlModifier),
        key("Ctrl+Shift+Left", Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier),
        key("Ctrl+Shift+Right", Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier),
    };
    return all;
}

// Commits that replace the characters around the caret, the ones before it, after it and
// across it, with a letter, nothing, an emoji and a letter with a combining accent; and
// selections an input method makes.
const std::vector<Edit>& inputMethodEdits()
{
    static const std::vector<Edit> all = {
        inputMethodCommit("commit a letter", QStringLiteral("R")),
        inputMethodCommit("commit composed", QStringLiteral("\u00e9t\u00e9"), 0, 0, true),
        inputMethodCommit("replace the character before", QStringLiteral("R"), -1, 1),
        inputMethodCommit("delete the character before", QString(), -1, 1),
        inputMethodCommit("replace the character after", QStringLiteral("\U0001F600"), 0, 1),
        inputMethodCommit("delete the character after", QString(), 0, 1),
        inputMethodCommit("replace across the caret", QStringLiteral("e\u0301"), -2, 3, true),
        inputMethodCommit("replace two before the caret", QStringLiteral("R"), -3, 2),
        inputMethodCommit("delete two after the caret", QString(), 1, 2),
        inputMethodCommit("replace back from the caret", QStringLiteral("R"), 1, -2),
        inputMethodCommit("replace past the text", QStringLiteral("R"), -40, 80),
        inputMethodSelection("select from the paragraph's start", 0, 3),
        inputMethodSelection("select back", 4, -3),
        inputMethodSelection("select from before the paragraph", -2, 4),
        inputMethodSelection("select past the text", 2, 40),
        inputMethodSelection("compose over a selection", 1, 3, QStringLiteral("\u00e9t\u00e9")),
    };
    return all;
}

// An input method's question to `editor`, as the input method asks it: with no argument
// by an event, with one through the focus object.
QVariant asked(QTextEdit& editor, Qt::InputMethodQuery query, const QVariant& argument)
{
    if (argument.isValid()) {
        EXPECT_EQ(QGuiApplication::focusObject(), &editor);
        return QInputMethod::queryFocusObject(query, argument);
    }
    QInputMethodQueryEvent event(query);
    QCoreApplication::sendEvent(&editor, &event);
    return event.value(query);
}

// Empty when both editors hold the same text, their carets and anchors at the same places
// in it, and an input method's questions about the text have the same answers; else how
// not, on one line.
std::string difference(Editors& editors)
{
    std::string difference = editors.difference(true);
    if (!difference.empty())
        return difference;
    const int anchor = editors.inText(editors.pieced->textCursor().anchor());
    if (anchor != editors.plain->textCursor().anchor())
        return QStringLiteral("anchor at %1 for %2").arg(anchor).arg(editors.plain->textCursor().anchor()).toStdString();
    static const struct
    {
        const char* name;
        Qt::InputMethodQuery query;
        QVariant argument;
    } questions[] = {
        {"surrounding text", Qt::ImSurroundingText, {}},
        {"cursor position", Qt::ImCursorPosition, {}},
        {"anchor position", Qt::ImAnchorPosition, {}},
        {"absolute position", Qt::ImAbsolutePosition, {}},
        {"current selection", Qt::ImCurrentSelection, {}},
        {"text before the cursor", Qt::ImTextBeforeCursor, {}},
        {"text after the cursor", Qt::ImTextAfterCursor, {}},
        {"3 characters before the cursor", Qt::ImTextBeforeCursor, 3},
        {"3 characters after the cursor", Qt::ImTextAfterCursor, 3},
        {"nothing before the cursor", Qt::ImTextBeforeCursor, 0},
    };
    for (const auto& question : questions) {
        const QVariant mine = asked(*editors.pieced, question.query, question.argument);
        const QVariant theirs = editors.plain->inputMethodQuery(question.query, question.argument);
        if (mine != theirs)
            return QStringLiteral("answers %1 for %2 to the %3")
                .arg(mine.toString(), theirs.toString(), QLatin1String(question.name))
                .replace(u'\n', u'/')
                .toStdString();
    }
    return {};
}

// The plain editor as an edit finds it, for the comparison once the edit is made (see
// compared).
struct PlainBefore
{
    // Before `edit` (none for the window's Undo and Redo).
    PlainBefore(const QTextEdit& plain, const Edit* edit)
        : asUnicode(readsAsUnicode(plain) && !(edit && edit->partsCodePoint && edit->partsCodePoint(plain)))
        , text(LongParagraphs::text(*plain.document()))
        , anchor(plain.textCursor().anchor())
        , position(plain.textCursor().position())
        , isKey(edit && edit->isKey)
    {
    }

    // Whether it reads its text as Unicode does (see readsAsUnicode), and the edit parts no
    // character written as two in it (see Edit::partsCodePoint).
    bool asUnicode;
    QString text;
    int anchor;
    int position;
    bool isKey;
};

// Both editors compared after an edit: the same text, carets, anchors and answers, unless
// the plain editor parted a character written as two, or read the text before the edit
// otherwise than Unicode (see readsAsUnicode), or was given an edit that parts one (see
// Edit::partsCodePoint), where no user's editor goes; there, the pieced editor keeps every
// character whole, and the plain one follows it. A key that moves the caret and changes no
// text may stop inside a character in the plain editor (a move by a word between a space and
// the accent after it, a move into a flag after an emoji): the texts are the same, and the
// pieced editor's caret stands where Unicode ends a character, at the edge of that one in
// the direction the key moved the caret, its anchor at the caret, or where the plain one's
// stands with a selection; the plain one then follows it, and the answers are compared.
// Empty where it is so; else how not, on one line.
std::string compared(Editors& editors, const PlainBefore& before)
{
    if (std::string parted = partedCodePoint(*editors.pieced); !parted.empty())
        return "the pieced editor holds " + parted;
    if (!before.asUnicode || !partedCodePoint(*editors.plain).empty()) {
        editors.follow();
        return {};
    }
    const QString text = LongParagraphs::text(*editors.plain->document());
    if (before.isKey && text == before.text) {
        if (std::string different = editors.holds(editors.plain->toPlainText()); !different.empty())
            return different;
        const CharacterEnds ends(text);
        const auto edge = [&ends](int was, int is) { return is == was ? is : int(ends.nearest(is, is > was)); };
        const QTextCursor plain = editors.plain->textCursor();
        const QTextCursor pieced = editors.pieced->textCursor();
        const int position = edge(before.position, plain.position());
        // A key that leaves no selection leaves the anchor at the caret.
        const int anchor = plain.hasSelection() ? edge(before.anchor, plain.anchor()) : position;
        if (editors.inText(pieced.position()) != position || editors.inText(pieced.anchor()) != anchor)
            return QStringLiteral("caret at %1 and anchor at %2 for %3 and %4 (the plain editor's at %5 and %6)")
                .arg(editors.inText(pieced.position()))
                .arg(editors.inText(pieced.anchor()))
                .arg(position)
                .arg(anchor)
                .arg(plain.position())
                .arg(plain.anchor())
                .toStdString();
        editors.follow();
    }
    return difference(editors);
}

// `document` with the edits in turn from each selection of it, compared after each edit.
void editFromEverySelection(const Described& document, const std::vector<Edit>& edits)
{
    Editors editors;
    const int end = int(document.pieces.size());
    const QString text = document.text();
    // No selection ends between the halves of a character written as two, where a click
    // never lands.
    const auto parts = [&](int place) {
        const qsizetype at = place - document.pieces.first(place).count(u'|');
        return codePointStart(text, at) != at;
    };
    for (int anchor = 0; anchor <= end; ++anchor) {
        for (int position = 0; position <= end; ++position) {
            if (parts(anchor) || parts(position))
                continue;
            for (const Edit& edit : edits) {
                editors.hold(document);
                editors.select(anchor, position);
                const PlainBefore before(*editors.plain, &edit);
                edit(editors);
                EXPECT_EQ(compared(editors, before), std::string())
                    << ::testing::PrintToString(document) << " from " << anchor << " to " << position << ", " << edit.name;
            }
        }
    }
}

// Small documents of words, lines and pieces beyond the shared ones: pieces inside a word,
// at its edges and between an emoji or a letter and its accent, and a paragraph that
// reads right to left once its first letter comes.
const Described WordDocuments[] = {
    {QStringLiteral("ab c|d ef")},
    {QStringLiteral("ab |cd. e|f\n|g")},
    {QStringLiteral("\U0001F600|e\u0301 x|\U0001F600")},
    {QStringLiteral("1 |\u05d0\u05d1 \u05d2|d e")},
};

} // namespace

// Every selection of a small document, and each input method's edit from it.
class InputMethodFromEverySelection : public ::testing::TestWithParam<Described>
{
};

TEST_P(InputMethodFromEverySelection, EditsAsInAPlainEditor)
{
    editFromEverySelection(GetParam(), inputMethodEdits());
}

// Every selection of a small document, and each move by a word from it.
class WordMoveFromEverySelection : public ::testing::TestWithParam<Described>
{
};

TEST_P(WordMoveFromEverySelection, LandsAsInAPlainEditor)
{
    editFromEverySelection(GetParam(), wordMoves());
}

INSTANTIATE_TEST_SUITE_P(SmallDocuments, InputMethodFromEverySelection, ::testing::ValuesIn(SmallDocuments));
INSTANTIATE_TEST_SUITE_P(WordDocuments, InputMethodFromEverySelection, ::testing::ValuesIn(WordDocuments));
INSTANTIATE_TEST_SUITE_P(SmallDocuments, WordMoveFromEverySelection, ::testing::ValuesIn(SmallDocuments));
INSTANTIATE_TEST_SUITE_P(WordDocuments, WordMoveFromEverySelection, ::testing::ValuesIn(WordDocuments));

namespace {

// Tokens of random documents: letters, a stop, spaces, an emoji, a letter and its accent,
// line breaks and ends of pieces.
const QStringList InputTokens = {
    QStringLiteral("a"), QStringLiteral("b"),           QStringLiteral("."),       QStringLiteral(" "),
    QStringLiteral(" "), QStringLiteral("\U0001F600"), QStringLiteral("e\u0301"), QStringLiteral("\n"),
    QStringLiteral("|"), QStringLiteral("|"),           QStringLiteral("|"),
};

// Those, with flags and a regional letter alone, which pairs with the next, also with one
// after an emoji, where Qt reads it as a character of its own.
const QStringList FlagTokens = InputTokens
                               + QStringList{QStringLiteral("\U0001F1EB\U0001F1F7"),
                                             QStringLiteral("\U0001F1EB\U0001F1F7"), QStringLiteral("\U0001F1EB")};

// A commit of a random text in place of a random stretch around the caret, composed or
// not; what it is goes to `done`.
Edit randomCommit(QRandomGenerator& random, QStringList& done)
{
    static const QStringList texts = {QString(), QStringLiteral("R"), QStringLiteral("\U0001F600"),
                                      QStringLiteral("e\u0301"), QStringLiteral("ab cd")};
    const QString& text = texts[random.bounded(int(texts.size()))];
    const int start = random.bounded(-5, 4);
    const int length = random.bounded(-3, 6);
    const bool composed = !text.isEmpty() && random.bounded(2) == 0;
    done << QStringLiteral("commit \"%1\" from %2 for %3%4")
                .arg(text)
                .arg(start)
                .arg(length)
                .arg(composed ? QStringLiteral(", composed") : QString());
    return inputMethodCommit("a commit", text, start, length, composed);
}

// An input method's commit of `committed` that leaves "é" (an e and its accent) composed
// after it, shown in the document, as keys go on.
Edit leftComposing(const char* name, const QString& committed)
{
    return {name, [=](QTextEdit& editor) {
                QInputMethodEvent composing(QStringLiteral("e\u0301"), {});
                composing.setCommitString(committed);
                QCoreApplication::sendEvent(&editor, &composing);
            }};
}

// A click in the plain editor where the place `at` of its text shows, with Shift where it
// selects from the anchor, then Left or Right, with Shift alike, until the caret stands
// there: a click lands at the place the layout puts nearest the point, which within a run
// of flags, as their letters are shaped, or after a half of a character written as two,
// may be characters away.
void clickTo(QTextEdit& plain, qsizetype at, Qt::KeyboardModifiers modifiers = {})
{
    click(plain, at, modifiers);
    for (int keys = 0; keys < 40 && plain.textCursor().position() != at; ++keys)
        press(plain, plain.textCursor().position() > at ? Qt::Key_Left : Qt::Key_Right, modifiers);
}

// The plain editor's caret and anchor put where the pieced editor's stand in its text, as a
// user puts them, unless they stand there: at the caret, or at a selection's anchor unless
// the plain editor's stands there already and then with Shift at the caret.
void followPieced(QTextEdit& plain)
{
    const auto* pieced = plain.window()->findChild<BoundTextEditor*>();
    const auto place = [pieced](int position) { return LongParagraphs::textPosition(*pieced->document(), position); };
    const QTextCursor caret = pieced->textCursor();
    if (plain.textCursor().anchor() == place(caret.anchor()) && plain.textCursor().position() == place(caret.position()))
        return;
    if (!caret.hasSelection()) {
        clickTo(plain, place(caret.position()));
        return;
    }
    if (plain.textCursor().anchor() != place(caret.anchor()))
        clickTo(plain, place(caret.anchor()));
    clickTo(plain, place(caret.position()), Qt::ShiftModifier);
}

// A move by a line or a page lands by the lines as laid out, and the editor that holds
// pieces ends a line where a piece ends: where the plain editor's caret lands elsewhere, the
// user clicks where the pieced one's landed, which the walk holds to its document.
Edit lineMove(const char* name, int key, Qt::KeyboardModifiers modifiers = {})
{
    return {.name = name,
            .apply = [=](QTextEdit& editor) { press(editor, key, modifiers); },
            .applyPlain =
                [=](QTextEdit& plain) {
                    press(plain, key, modifiers);
                    followPieced(plain);
                },
            .isKey = true};
}

// A click at the place of the pieced document's position `anchor`, and one with Shift at
// that of `position`: the selection from one to the other. The plain editor's caret follows
// the pieced one's.
Edit selection(int anchor, int position)
{
    return {"a selection",
            [=](QTextEdit& pieced) {
                click(pieced, LongParagraphs::textPosition(*pieced.document(), anchor));
                click(pieced, LongParagraphs::textPosition(*pieced.document(), position), Qt::ShiftModifier);
            },
            followPieced};
}

// `plain` shows `text` as the editor that holds pieces shows a change made elsewhere: its
// document changed only from the first place the texts differ to the last (never between
// the halves of a character written as two), its caret at the change's end.
void showChange(QTextEdit& plain, const QString& text)
{
    const QString shown = plain.toPlainText();
    qsizetype start = 0;
    while (start < std::min(shown.size(), text.size()) && shown[start] == text[start])
        ++start;
    if (start > 0 && shown[start - 1].isHighSurrogate())
        --start;
    qsizetype end = 0;
    while (end < std::min(shown.size(), text.size()) - start && shown[shown.size() - 1 - end] == text[text.size() - 1 - end])
        ++end;
    if (end > 0 && shown[shown.size() - end].isLowSurrogate())
        --end;
    QTextCursor change(plain.document());
    change.setPosition(int(start));
    change.setPosition(int(shown.size() - end), QTextCursor::KeepAnchor);
    change.insertText(text.sliced(start, text.size() - end - start));
    plain.setTextCursor(change);
}

// Empty when the caret and the anchor of the editor that holds pieces stand in its
// document; else where they stand, on one line.
std::string outside(const Editors& editors)
{
    const QTextCursor caret = editors.pieced->textCursor();
    const int count = editors.pieced->document()->characterCount();
    if (caret.anchor() < count && caret.position() < count)
        return {};
    return QStringLiteral("%1 to %2 in a document of %3 positions").arg(caret.anchor()).arg(caret.position()).arg(count).toStdString();
}

// Empty when every block of both editors is laid out in lines, as a document's layout lays
// out a block that changed (a composition taken away among them); else the first that is
// not, on one line.
std::string unlaid(const Editors& editors)
{
    for (const QTextEdit* editor :
         {static_cast<const QTextEdit*>(editors.pieced), static_cast<const QTextEdit*>(editors.plain)}) {
        for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next()) {
            if (block.layout()->lineCount() == 0)
                return QStringLiteral("block %1 of the %2 editor has no line")
                    .arg(block.blockNumber())
                    .arg(QLatin1String(editor == editors.pieced ? "pieced" : "plain"))
                    .toStdString();
        }
    }
    return {};
}

// Whether the plain editor shows what an input method composed in a block other than its
// caret's: Qt's text control leaves it there when a commit of lines or an input method's
// selection takes the caret on to another block while it composes, and no end of the
// composition takes it away, where the editor that holds pieces takes it away as the
// composition ends. Past that, the plain editor shows a composition that the user does not have.
bool showsComposedAside(const QTextEdit& plain)
{
    const QTextBlock caret = plain.textCursor().block();
    for (QTextBlock block = plain.document()->begin(); block.isValid(); block = block.next()) {
        if (block != caret && !block.layout()->preeditAreaText().isEmpty())
            return true;
    }
    return false;
}

// Walks of random keys, word moves, moves by a line and a page, input methods' edits, the
// window's Undo and Redo and the focus going and coming back in a row on random
// documents of `tokens`, each compared, and now and then a click and a Shift+click that
// select. Now and then an input method leaves a text composed, shown in the document, as
// keys and clicks go on: the caret never leaves the document. Both editors are given only
// what a user gives, keys, clicks and an input method's events, and a key or a click ends
// what is composed first. Where the plain editor parts a character written as two, or
// read the text otherwise than Unicode, the pieced one keeps every character whole and the
// plain one follows it (see compared), once Escape has ended what either shows composed. A
// walk ends early where the plain editor goes on showing a composition aside (see
// showsComposedAside).
void walkAsInAPlainEditor(int seed, const QStringList& tokens)
{
    std::vector<Edit> walkEdits = edits();
    for (const std::vector<Edit>* more : {&wordMoves(), &inputMethodEdits()})
        walkEdits.insert(walkEdits.end(), more->begin(), more->end());
    for (Edit move : {key("Left", Qt::Key_Left), key("Right", Qt::Key_Right), key("Shift+Right", Qt::Key_Right, Qt::ShiftModifier),
                      lineMove("Shift+End", Qt::Key_End, Qt::ShiftModifier), key("Ctrl+End", Qt::Key_End, Qt::ControlModifier),
                      key("space", Qt::Key_Space), FocusAwayAndBack, leftComposing("compose after no commit", QString()),
                      leftComposing("compose after a commit", QStringLiteral("R")),
                      leftComposing("compose after a commit of lines", QStringLiteral("ab\ncd")),
                      lineMove("Up", Qt::Key_Up), lineMove("Down", Qt::Key_Down),
                      lineMove("Shift+Up", Qt::Key_Up, Qt::ShiftModifier), lineMove("Shift+Down", Qt::Key_Down, Qt::ShiftModifier),
                      lineMove("PgDown", Qt::Key_PageDown), lineMove("Shift+PgDown", Qt::Key_PageDown, Qt::ShiftModifier)})
        walkEdits.push_back(move);
    // The plain editor's text at the end of each burst of the pieced one's typing, from
    // the first, and the one shown: where the window's Undo and Redo take it. Before the
    // editors, whose window ends the typing as it closes.
    QStringList plainTexts;
    qsizetype plainAt = 0;
    Editors editors;
    QObject::connect(editors.pieced, &BoundTextEditor::typingEnded, [&] {
        if (plainTexts.isEmpty() || editors.plain->toPlainText() == plainTexts[plainAt])
            return;
        plainTexts.resize(plainAt + 1);
        plainTexts << editors.plain->toPlainText();
        ++plainAt;
    });
    QRandomGenerator random(20261217 + seed);
    int steps = 0;
    int aside = 0;
    for (int walk = 0; walk < 100; ++walk) {
        editors.hold(randomDocument(random, tokens));
        selection(0, 0)(editors);
        plainTexts = {editors.plain->toPlainText()};
        plainAt = 0;
        QStringList done;
        for (int step = 0; step < 40; ++step) {
            if (random.bounded(4) == 0) {
                const QTextDocument& document = *editors.pieced->document();
                const int anchor = randomPosition(document, random);
                const int position = randomPosition(document, random);
                selection(anchor, position)(editors);
                done << QStringLiteral("click at %1, Shift+click at %2").arg(anchor).arg(position);
            }
            std::optional<PlainBefore> before;
            if (random.bounded(3) == 0) {
                const Edit commit = randomCommit(random, done);
                before.emplace(*editors.plain, &commit);
                commit(editors);
            } else if (random.bounded(10) == 0) {
                const bool undo = random.bounded(2) == 0;
                done << QLatin1String(undo ? "Ctrl+Z" : "Ctrl+Shift+Z");
                before.emplace(*editors.plain, nullptr);
                endComposition(*editors.plain);
                const bool typing = editors.pieced->holdsTyping();
                const qsizetype shown = plainAt;
                QTest::keyClick(editors.pieced, Qt::Key_Z, undo ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
                if (typing) {
                    // Typing held is the latest act: an undo key takes back that burst, a
                    // step only where it changed the text, and a redo key redoes nothing
                    // past it.
                    if (plainAt != shown) {
                        plainAt = shown;
                        showChange(*editors.plain, plainTexts[shown]);
                    }
                } else if (const qsizetype to = plainAt + (undo ? -1 : 1); to >= 0 && to < plainTexts.size()) {
                    plainAt = to;
                    showChange(*editors.plain, plainTexts[to]);
                }
            } else {
                const Edit& edit = walkEdits[random.bounded(int(walkEdits.size()))];
                done << QString::fromUtf8(edit.name);
                before.emplace(*editors.plain, &edit);
                edit(editors);
            }
            const auto trace = [&] {
                return ::testing::PrintToString(editors.described) + ": "
                       + done.join(u", ").replace(u'\n', u'/').toStdString();
            };
            ASSERT_EQ(outside(editors), std::string()) << trace();
            // Where the plain editor parted a character, it follows the pieced one, once a
            // key has ended what either shows composed, which no caret set from outside
            // would keep.
            if (!(before->asUnicode && partedCodePoint(*editors.plain).empty())
                && (showsComposed(*editors.pieced) || showsComposed(*editors.plain))) {
                key("Escape", Qt::Key_Escape)(editors);
                done << QStringLiteral("Escape");
            }
            ASSERT_EQ(compared(editors, *before), std::string()) << trace();
            ASSERT_EQ(unlaid(editors), std::string()) << trace();
            ++steps;
            if (showsComposedAside(*editors.plain)) {
                ++aside;
                break;
            }
        }
    }
    EXPECT_GE(steps, 100 * 40 * 9 / 10) << "few walks end early, where the plain editor shows a composition aside";
}

// The seeds of a suite of walks: from `first` to before `end`, or the range that
// BRINDLEMOOR_WALK_SEEDS names ("0-2999"), for a longer run by hand.
std::vector<int> walkSeeds(int first, int end)
{
    const QStringList range = qEnvironmentVariable("BRINDLEMOOR_WALK_SEEDS").split(u'-');
    if (range.size() == 2) {
        first = range[0].toInt();
        end = range[1].toInt() + 1;
    }
    std::vector<int> seeds;
    for (int seed = first; seed < end; ++seed)
        seeds.push_back(seed);
    return seeds;
}

} // namespace

class InputWalks : public ::testing::TestWithParam<int>
{
};

TEST_P(InputWalks, EditAsInAPlainEditor)
{
    walkAsInAPlainEditor(GetParam(), InputTokens);
}

INSTANTIATE_TEST_SUITE_P(Seeds, InputWalks, ::testing::ValuesIn(walkSeeds(0, 4)), ::testing::PrintToStringParamName());

// The same on documents with flags, regional letters alone and emoji. Seed 40's walk met a
// piece that started at a regional letter right after an emoji, which it read otherwise
// than the paragraph in the plain editor.
class FlagWalks : public ::testing::TestWithParam<int>
{
};

TEST_P(FlagWalks, EditAsInAPlainEditor)
{
    walkAsInAPlainEditor(GetParam(), FlagTokens);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FlagWalks, ::testing::ValuesIn(walkSeeds(40, 44)), ::testing::PrintToStringParamName());

namespace {

// Each edit in turn from the place `at` of `editors`' document, compared after each: from
// where the code point it lies in starts, as a click never lands between the halves of a
// character written as two.
void editInTurn(Editors& editors, int at, std::initializer_list<Edit> edits)
{
    const QTextDocument& document = *editors.pieced->document();
    at = LongParagraphs::documentPosition(document, codePointStart(editors.pieced->text(), editors.inText(at)));
    editors.select(at, at);
    std::string done = ::testing::PrintToString(editors.described) + " from " + std::to_string(at);
    for (const Edit& edit : edits) {
        const PlainBefore before(*editors.plain, &edit);
        edit(editors);
        done += std::string(", ") + edit.name;
        ASSERT_EQ(outside(editors), std::string()) << done;
        ASSERT_EQ(compared(editors, before), std::string()) << done;
    }
}

// The place in `document` of the end of the first piece of its second line.
int firstMeeting(const Described& document)
{
    return int(document.pieces.indexOf(u'|'));
}

} // namespace

// The text of the input methods' fault: a line, then a paragraph of words whose first
// piece ends after a space, with the caret on either side of that meeting of pieces or
// near it, and commits of a text that replace the characters around it. A test a text,
// so that they run side by side.
class CommitsAroundAMeeting : public ::testing::TestWithParam<QString>
{
};

TEST_P(CommitsAroundAMeeting, EditAsInAPlainEditor)
{
    const QString words = QStringLiteral("alpha bravo charlie delta echo ").repeated(258).left(7990);
    const Described document{QStringLiteral("head\n") + words + QStringLiteral("echo |")
                             + QStringLiteral("foxtrot golf hotel india ").repeated(12).left(305)};
    Editors editors;
    // Laying the paragraph out after every edit is the plain editor's whole cost, and none
    // of its edits needs it.
    editors.plain->hide();
    const int meeting = firstMeeting(document);
    int cases = 0;
    for (const int caret : {meeting - 2, meeting - 1, meeting, meeting + 1, meeting + 2, meeting + 3}) {
        for (int start = -3; start <= 2; ++start) {
            for (int length = 0; length <= 2; ++length) {
                editors.hold(document);
                editInTurn(editors, caret, {inputMethodCommit("a commit", GetParam(), start, length)});
                ASSERT_FALSE(HasFatalFailure()) << "from " << start << " for " << length;
                ++cases;
            }
        }
    }
    EXPECT_EQ(cases, 108);
}

namespace {

const QString CommitTexts[] = {QStringLiteral("R"), QString(), QStringLiteral("\U0001F600"), QStringLiteral("e\u0301")};

std::string commitTextName(const ::testing::TestParamInfo<QString>& text)
{
    static const char* const names[] = {"aLetter", "nothing", "anEmoji", "aLetterAndItsAccent"};
    return names[text.index];
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Texts, CommitsAroundAMeeting, ::testing::ValuesIn(CommitTexts), commitTextName);

// A text composed and left shown after a commit of lines, as keys move by a line past it:
// Qt's text control would count the composed text in the line it lands on, past the
// document's end on the last line, and the next input method's event would read a block
// the document does not have. In a paragraph of one piece and of two.
TEST(LongParagraphInput, AMoveByALinePastAComposedTextStaysInTheDocument)
{
    Editors editors;
    for (const QString& pieces : {QStringLiteral("Day 1\nxy"), QStringLiteral("Day 1\nx|y")}) {
        editors.hold({pieces});
        editInTurn(editors, int(pieces.size()),
                   {leftComposing("compose after a commit of lines", QStringLiteral("ab\ncd")), lineMove("Up", Qt::Key_Up),
                    lineMove("End", Qt::Key_End), lineMove("Shift+Down", Qt::Key_Down, Qt::ShiftModifier),
                    inputMethodCommit("commit a letter", QStringLiteral("R"))});
        ASSERT_FALSE(HasFatalFailure()) << pieces.toStdString();
    }
}

const Edit& editNamed(const char* name)
{
    return *std::find_if(edits().begin(), edits().end(), [name](const Edit& edit) { return QByteArrayView(edit.name) == name; });
}

// Edits that leave a character across a meeting of pieces (a mark at the start of a
// piece that belongs to the character before it, the halves of an emoji apart), as
// walks found them: where pieces meet a character ends, so the pieces are joined, and
// the moves after the edits go as in a plain editor.
TEST(LongParagraphInput, EditsThatLeaveACharacterAcrossAMeetingEditAsInAPlainEditor)
{
    const struct
    {
        Described document;
        std::vector<Edit> edits;
    } cases[] = {
        {{QStringLiteral("e\u0301.\U0001F600|||b |e\u0301|||e\u0301   ")},
         {selection(12, 8), drag("a drag to the third place", 3), key("Right", Qt::Key_Right)}},
        {{QStringLiteral(".||. e\u0301e\u0301 \U0001F600\U0001F600")},
         {inputMethodCommit("delete the character two before", QString(), -2, 1), selection(2, 10), editNamed("cut"),
          key("Right", Qt::Key_Right), inputMethodCommit("delete the character five before", QString(), -5, 1),
          key("Left", Qt::Key_Left)}},
    };
    Editors editors;
    for (const auto& c : cases) {
        editors.hold(c.document);
        editors.select(0, 0);
        std::string done = ::testing::PrintToString(c.document);
        for (const Edit& edit : c.edits) {
            edit(editors);
            done += std::string(", ") + edit.name;
            ASSERT_EQ(difference(editors), std::string()) << done;
        }
    }
}

// Ctrl+Right and Ctrl+Left, with and without Shift, from each end of the pieces of a word
// longer than a piece, and from its middle.
TEST(LongParagraphInput, WordMovesThroughAWordLongerThanAPieceLandAsInAPlainEditor)
{
    const Described document{QStringLiteral("x\n") + QString(9'000, u'w') + QStringLiteral(" end")};
    Editors editors;
    editors.plain->hide();
    editors.hold(document);
    ASSERT_EQ(editors.pieced->document()->blockCount(), 3) << "the word is held in two pieces";
    QList<int> places{4'500};
    for (QTextBlock block = editors.pieced->document()->begin(); block.isValid(); block = block.next())
        places << block.position() << block.position() + block.length() - 1;
    for (const int at : places) {
        for (const Edit& move : wordMoves()) {
            editors.hold(document);
            editInTurn(editors, at, {move, move});
        }
    }
}

// A Backspace at the start of a piece joins two words across the meeting; the word moves
// then go by the joined word, and typing over the word they select replaces all of it.
TEST(LongParagraphInput, AWordJoinedAcrossAMeetingIsOneWordToMovesAndSelections)
{
    Editors editors;
    editors.hold({QStringLiteral("violet41 day15 |brook72 lumen64")});
    const Edit& ctrlLeft = wordMoves()[0];
    const Edit& ctrlShiftRight = wordMoves()[3];
    editInTurn(editors, firstMeeting(editors.described) + 1,
               {key("Backspace", Qt::Key_Backspace), ctrlLeft, ctrlShiftRight, key("w", Qt::Key_W)});
    EXPECT_EQ(editors.pieced->text().toStdString(), "violet41 wlumen64");
}

// Where a piece reads the other way from the one before it, Left and Right would turn back
// at their meeting; they go on instead, with and without Shift.
TEST(LongParagraphInput, LeftAndRightGoOnPastAMeetingWhereThePieceBeyondReadsTheOtherWay)
{
    Editors editors;
    for (const QString& pieces : {QStringLiteral("ab|\u05d0\u05d1"), QStringLiteral("\u05d0\u05d1|ab")}) {
        for (const int at : {2, 3}) {
            for (const Qt::Key direction : {Qt::Key_Left, Qt::Key_Right}) {
                for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
                    editors.hold({pieces});
                    editors.select(at, at);
                    QTest::keyClick(editors.pieced, direction, modifiers);
                    const QTextCursor caret = editors.pieced->textCursor();
                    EXPECT_NE(editors.inText(caret.position()), 2) << pieces.toStdString() << " from " << at;
                    EXPECT_EQ(editors.inText(caret.anchor()), modifiers ? 2 : editors.inText(caret.position()));
                }
            }
        }
    }
}

// An input method may ask about a point: the place there counts the characters of the
// paragraph, or of the text, across the pieces before it, as a plain editor counts them.
TEST(LongParagraphInput, AQuestionAboutAPointCountsAcrossPieces)
{
    Editors editors;
    editors.hold({QStringLiteral("head\nalpha bravo |charlie delta |echo foxtrot")});
    for (const int at : {8, 20, 35}) {
        editors.select(at, at);
        const QVariant caret = editors.pieced->inputMethodQuery(Qt::ImCursorRectangle).toRectF().center();
        for (const Qt::InputMethodQuery query : {Qt::ImCursorPosition, Qt::ImAbsolutePosition}) {
            EXPECT_EQ(asked(*editors.pieced, query, caret), editors.plain->inputMethodQuery(query)) << "at " << at;
        }
    }
}

namespace {

// Flags drawn in the colour font that shows them cost a picture each to measure, seconds
// a layout of thousands: the editors draw them in their own font, which has none. The
// caret goes by the characters alone.
void drawWithoutColourFont(Editors& editors)
{
    for (QTextEdit* editor : {static_cast<QTextEdit*>(editors.pieced), static_cast<QTextEdit*>(editors.plain)}) {
        QFont font = editor->font();
        font.setStyleStrategy(QFont::NoFontMerging);
        editor->setFont(font);
    }
}

// The positions in the pieced document where its pieces meet, each expected where a
// character starts in its whole text.
QList<int> meetingsAtCharacterStarts(const Editors& editors)
{
    const QString text = editors.pieced->text();
    const CharacterEnds characters(text);
    QList<int> meetings;
    for (QTextBlock block = editors.pieced->document()->begin(); block.isValid(); block = block.next()) {
        if (!LongParagraphs::continuesParagraph(block))
            continue;
        meetings << block.position();
        EXPECT_TRUE(characters.isEnd(editors.inText(block.position())))
            << "a piece starting at " << editors.inText(block.position());
    }
    return meetings;
}

} // namespace

// Each piece reads in its paragraph's direction, not in its own text's: Latin words then
// Hebrew ones, Arabic words then Latin ones, and emoji then an Arabic word, each paragraph
// long enough to be held in pieces. Left and Right, twice, then a letter, from the end,
// from near the start and from around each meeting of pieces, go as in a plain editor that
// holds the paragraph whole.
TEST(LongParagraphInput, PiecesReadInTheirParagraphsDirection)
{
    const QString paragraphs[] = {
        QStringLiteral("word ").repeated(1'600) + QStringLiteral("\u05E2\u05D1\u05E8\u05D9\u05EA ").repeated(300),
        QStringLiteral("\u0639\u0631\u0628\u064A ").repeated(1'800) + QStringLiteral("word ").repeated(300),
        QStringLiteral("\U0001F600").repeated(4'150) + QStringLiteral(" \u0639\u0631\u0628\u064A"),
    };
    Editors editors;
    drawWithoutColourFont(editors);
    for (const QString& paragraph : paragraphs) {
        editors.hold({paragraph});
        ASSERT_GT(editors.pieced->document()->blockCount(), 1) << "held in pieces";
        ASSERT_TRUE(readsAsUnicode(*editors.plain)) << "the plain editor is the reference";
        QList<int> places{10, int(paragraph.size())};
        for (QTextBlock block = editors.pieced->document()->begin().next(); block.isValid(); block = block.next()) {
            for (const int offset : {-3, -2, 0, 2, 3})
                places << editors.inText(block.position()) + offset;
        }
        for (const int place : places) {
            for (const Qt::Key way : {Qt::Key_Left, Qt::Key_Right}) {
                const Edit move = key(way == Qt::Key_Left ? "Left" : "Right", way);
                editInTurn(editors, LongParagraphs::documentPosition(*editors.pieced->document(), place),
                           {move, move, key("x", Qt::Key_X)});
                ASSERT_FALSE(HasFatalFailure()) << "from " << place;
                editors.hold({paragraph});
            }
        }
    }
}

// A flag is two regional letters, paired from the start of their run: after 0 to 7 other
// letters, a paragraph of flags long enough to be held in pieces, and two whose pieces
// end inside a flag far from the paragraph's start, as an edit may leave them, one with a
// piece of nothing between; and flags right after an emoji, which Qt reads as a regional
// letter of its own and the letters after it paired one off: a long paragraph whose most a
// piece holds ends there, and one split there by an edit. Every meeting of pieces is where
// a character of the whole paragraph starts, and Right and Left, with and without Shift,
// go across each as in a plain editor, and after an emoji from one whole flag to the next,
// where the plain editor steps into them.
TEST(LongParagraphInput, PiecesOfARunOfFlagsMeetWhereAFlagEnds)
{
    const QString flag = QStringLiteral("\U0001F1EB\U0001F1F7");
    const QString emoji = QStringLiteral("\U0001F600");
    QList<Described> documents;
    for (int letters = 0; letters <= 7; ++letters) {
        const QString start(letters, u'a');
        const QString split = start + flag.repeated(40) + flag.left(2);
        const QString rest = flag.mid(2) + flag.repeated(40);
        documents << Described{start + flag.repeated(2'001) + u'\n' + split + u'|' + rest + u'\n' + split
                               + QStringLiteral("||") + rest};
    }
    documents << Described{QString(LongParagraphs::PieceLength - 2, u'a') + emoji + flag.repeated(100) + u'\n'
                           + QStringLiteral("x") + emoji + u'|' + flag.repeated(3)};
    Editors editors;
    drawWithoutColourFont(editors);
    const Edit moves[] = {key("Right", Qt::Key_Right), key("Shift+Right", Qt::Key_Right, Qt::ShiftModifier),
                          key("Left", Qt::Key_Left), key("Shift+Left", Qt::Key_Left, Qt::ShiftModifier)};
    for (qsizetype i = 0; i < documents.size(); ++i) {
        editors.hold(documents[i]);
        ASSERT_EQ(editors.pieced->text().toStdString(), documents[i].text().toStdString());
        SCOPED_TRACE(i);
        const QList<int> meetings = meetingsAtCharacterStarts(editors);
        // Where the long paragraph's first piece ends, kept; a meeting inside a flag or
        // after an emoji's regional letter, moved on to the next that reads alike; a piece
        // of nothing there, joined.
        EXPECT_EQ(meetings.size(), i < 8 ? 3 : 2) << "document " << i;
        for (const int meeting : meetings) {
            for (const int at : {meeting - 4, meeting - 1, meeting, meeting + 4}) {
                for (const Edit& move : moves) {
                    editInTurn(editors, at, {move, move, move});
                    ASSERT_FALSE(HasFatalFailure()) << "document " << i << ", from " << at;
                    const QString text = documents[i].text();
                    EXPECT_TRUE(CharacterEnds(text).isEnd(editors.inText(editors.pieced->textCursor().position())))
                        << "document " << i << ", from " << at << ", " << move.name;
                }
            }
        }
    }
}

// A regional letter put in at the start of a run of flags, or taken away, pairs every
// letter after it otherwise, as far as the run goes, many pieces on: each meeting of
// pieces moves on to where a flag ends, and the pieces keep their lengths (one piece of the
// whole run would cost a plain editor's layout at every key); only a last piece too short
// for that is joined.
TEST(LongParagraphInput, ARunOfFlagsPairedAnewKeepsItsPiecesBetweenFlags)
{
    const QString flag = QStringLiteral("\U0001F1EB\U0001F1F7");
    const QString letter = flag.left(2);
    Editors editors;
    drawWithoutColourFont(editors);
    editors.plain->hide();
    const auto meetings = [&] { return meetingsAtCharacterStarts(editors); };
    editors.hold(Described{u'a' + flag.repeated(6'000)});
    const qsizetype pieces = meetings().size();
    ASSERT_GE(pieces, 2);
    // Right after the "a", where the run starts.
    const struct
    {
        int at;
        Edit edit;
    } changes[] = {
        {1, inputMethodCommit("a regional letter put in", letter)},
        {3, inputMethodCommit("the letter taken away", QString(), -2, 2)},
        {1, inputMethodCommit("a regional letter put in again", letter)},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.edit.name);
        editInTurn(editors, c.at, {c.edit});
        ASSERT_FALSE(HasFatalFailure());
        const QList<int> now = meetings();
        EXPECT_GE(now.size(), pieces - 1) << "a piece is joined only where too short to take a flag's end";
        for (QTextBlock block = editors.pieced->document()->begin(); block.isValid(); block = block.next())
            EXPECT_LE(block.length(), LongParagraphs::PieceLength + 8) << "a piece at " << block.position();
        for (const int meeting : now) {
            editInTurn(editors, meeting, {key("Right", Qt::Key_Right), key("Left", Qt::Key_Left), key("Left", Qt::Key_Left)});
            ASSERT_FALSE(HasFatalFailure()) << "from " << meeting;
        }
    }
}

namespace {

// A word of a script that Qt reads by rules of its own, after a space.
struct ScriptWord
{
    const char* name;
    QString word;
};

void PrintTo(const ScriptWord& word, std::ostream* out)
{
    *out << word.name;
}

std::string scriptWordName(const ::testing::TestParamInfo<ScriptWord>& word)
{
    return word.param.name;
}

} // namespace

// Qt reads a run of characters of no script of their own (emoji, flags, skin tones,
// digits, spaces) with the script before it in its paragraph, and at a piece's start with
// the script after it in the piece; Thai, Khmer and Myanmar step through an emoji by
// halves by their own rules. After a Latin letter, runs of each kind, as long as a piece or
// two, or ending where the most a piece holds ends, then a space and a word of each script:
// from the places near each meeting of pieces and near where a piece as long as the most
// one holds would end, Right, Left and Shift+Right go as in a plain editor, and Right, a
// letter typed, Delete, Backspace and Shift+Right from the start of the last piece edit
// as in it. The text written stays valid UTF-16, and the same as the plain editor's.
class RunsBeforeAScript : public ::testing::TestWithParam<ScriptWord>
{
};

TEST_P(RunsBeforeAScript, ReadAsInAPlainEditor)
{
    const QString runs[] = {QStringLiteral("\U0001F600"), QStringLiteral("\U0001F600 "),
                            QStringLiteral("\U0001F1EB\U0001F1F7"), QStringLiteral("\U0001F44D\U0001F3FD"),
                            QStringLiteral("0123456789"), QStringLiteral(" ")};
    Editors editors;
    drawWithoutColourFont(editors);
    for (const QString& run : runs) {
        for (const qsizetype length : {LongParagraphs::PieceLength - 1, LongParagraphs::PieceLength + 200,
                                       2 * LongParagraphs::PieceLength + 400}) {
            const QString text = u'a' + run.repeated((length + run.size() - 1) / run.size()) + u' ' + GetParam().word;
            SCOPED_TRACE(testing::Message() << QString(run).toStdString() << " for " << length);
            editors.hold({text});
            const QList<int> meetings = meetingsAtCharacterStarts(editors);
            ASSERT_FALSE(meetings.isEmpty());
            // The places where a character ends in the paragraph, near each meeting and
            // each end of a piece as long as the most one holds.
            QList<qsizetype> near;
            for (const int meeting : meetings)
                near << editors.inText(meeting);
            for (qsizetype end = LongParagraphs::PieceLength; end < text.size(); end += LongParagraphs::PieceLength)
                near << end;
            const CharacterEnds characters(text);
            for (const qsizetype place : near) {
                qsizetype at = place - 3;
                for (int i = 0; i < 3; ++i) {
                    at = characters.after(at);
                    editInTurn(editors, LongParagraphs::documentPosition(*editors.pieced->document(), at),
                               {key("Right", Qt::Key_Right), key("Left", Qt::Key_Left), key("Right", Qt::Key_Right),
                                key("Shift+Right", Qt::Key_Right, Qt::ShiftModifier)});
                    ASSERT_FALSE(HasFatalFailure()) << "from " << at;
                }
            }
            editInTurn(editors, meetings.last(),
                       {key("Right", Qt::Key_Right), key("x", Qt::Key_X), key("Left", Qt::Key_Left),
                        key("Left", Qt::Key_Left), key("Delete", Qt::Key_Delete), key("Backspace", Qt::Key_Backspace),
                        key("Shift+Right", Qt::Key_Right, Qt::ShiftModifier), key("x", Qt::Key_X)});
            ASSERT_FALSE(HasFatalFailure());
            editors.pieced->commitPendingEdit();
            EXPECT_EQ(invalidUtf16(editors.bound), std::string());
            EXPECT_TRUE(editors.bound == editors.plain->toPlainText());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Words, RunsBeforeAScript,
                         ::testing::Values(ScriptWord{"Thai", QStringLiteral("\u0E20\u0E32\u0E29\u0E32")},
                                           ScriptWord{"Lao", QStringLiteral("\u0EA5\u0EB2\u0EA7")},
                                           ScriptWord{"Khmer", QStringLiteral("\u1781\u17D2\u1798\u17C2\u179A")},
                                           ScriptWord{"Myanmar", QStringLiteral("\u1017\u1019\u102C")}),
                         scriptWordName);

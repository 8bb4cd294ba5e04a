#include "long_paragraph_editors.h"

// The editor that holds a long paragraph in pieces is held to what a plain QTextEdit does
// with the same text: for every selection and every editing key, paste, cut and move by
// drag, both hold the same text and the caret stands at the same place in it. Undo and
// redo are the window's, a step a burst of typing: they give back the texts the plain
// editor went through.

namespace {

// The undo and redo keys, typed into the pieced editor: its window's history answers them.
void undoKey(Editors& editors)
{
    QTest::keyClick(editors.pieced, Qt::Key_Z, Qt::ControlModifier);
}

void redoKey(Editors& editors)
{
    QTest::keyClick(editors.pieced, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

} // namespace

// Every selection of a small document of lines and pieces, each editing key on it, then
// its undo and its redo: the text before the edit, then after it. A test a document, so
// that the documents run side by side.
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
                edit(editors);
                const std::string difference = editors.difference(true);
                EXPECT_EQ(difference, std::string()) << trace("the edit");
                if (!difference.empty())
                    continue;
                undoKey(editors);
                EXPECT_EQ(editors.holds(document.text()), std::string()) << trace("undo");
                redoKey(editors);
                EXPECT_EQ(editors.holds(editors.plain->toPlainText()), std::string()) << trace("redo");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SmallDocuments, EverySelection, ::testing::ValuesIn(SmallDocuments));
// Walks of random keys in a row on random documents, each key compared, now and then a new
// selection, and now and then a pause of the typing that ends a burst of it. Undo and redo
// are checked at each walk's end: each undo gives back the text the plain editor held at
// the end of the burst before, to the one it started with, and each redo the next.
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
        // The text at the end of each burst that changed it, from the first.
        QStringList texts{editors.plain->toPlainText()};
        const auto pause = [&] {
            editors.pieced->commitPendingEdit();
            if (editors.plain->toPlainText() != texts.constLast())
                texts << editors.plain->toPlainText();
        };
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
            if (random.bounded(3) == 0) {
                pause();
                done << QStringLiteral("pause");
            }
            ++steps;
        }
        // The last burst ends with the undo key. A burst that changed nothing is no step:
        // the key takes back that typing alone, and the next one the step before.
        if (editors.plain->toPlainText() != texts.constLast()) {
            texts << editors.plain->toPlainText();
        } else if (editors.pieced->holdsTyping()) {
            undoKey(editors);
            ASSERT_EQ(editors.holds(texts.constLast()), std::string()) << trace() << ", the typing taken back";
        }
        for (qsizetype at = texts.size() - 2; at >= 0; --at) {
            undoKey(editors);
            ASSERT_EQ(editors.holds(texts[at]), std::string()) << trace() << ", undo to " << at;
        }
        undoKey(editors);
        EXPECT_EQ(editors.holds(QString(start).remove(u'|')), std::string()) << trace() << ", undo all";
        for (qsizetype at = 1; at < texts.size(); ++at) {
            redoKey(editors);
            ASSERT_EQ(editors.holds(texts[at]), std::string()) << trace() << ", redo to " << at;
        }
        redoKey(editors);
        EXPECT_EQ(editors.holds(texts.constLast()), std::string()) << trace() << ", redo all";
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
                edit(editors);
                const std::string difference = editors.difference(true);
                EXPECT_EQ(difference.substr(0, 300), std::string())
                    << "from " << anchor << " to " << position << ", " << edit.name;
                if (difference.empty()) {
                    undoKey(editors);
                    EXPECT_EQ(editors.holds(document.text()).substr(0, 300), std::string())
                        << "from " << anchor << " to " << position << ", " << edit.name << ", undo";
                }
                ++cases;
            }
        }
    }
    EXPECT_GT(cases, 300);
}

// A space, or a no-break space, with a mark that belongs to it (an accent, a skin tone, a
// joiner, a Thai vowel sign) 20 characters before the most the first piece of a long
// paragraph holds, no other space within reach: Right, Left, Shift+Right, Delete and
// Backspace from each place around it and around each meeting of pieces go as in a plain
// editor, the caret and the anchor at the same places of the same text. A test a mark,
// so that they run side by side.
class AMarkedSpaceNearWhereAPieceEnds : public ::testing::TestWithParam<QString>
{
};

TEST_P(AMarkedSpaceNearWhereAPieceEnds, MovesAndDeletesAsInAPlainEditor)
{
    const Described document{QString(7'990, u'a') + GetParam() + QString(20, u'b') + QStringLiteral(" w").repeated(2'500)};
    Editors editors;
    // Laying the paragraph out after every edit is the plain editor's whole cost, and none
    // of its edits needs it.
    editors.plain->hide();
    editors.hold(document);
    const QTextDocument& pieces = *editors.pieced->document();
    ASSERT_GT(pieces.blockCount(), 1) << "the paragraph is held in pieces";
    QList<int> places;
    for (int at = 7'988; at <= 7'994; ++at)
        places << LongParagraphs::documentPosition(pieces, at);
    for (QTextBlock block = pieces.begin().next(); block.isValid(); block = block.next()) {
        for (int offset = -3; offset <= 2; ++offset)
            places << block.position() + offset;
    }
    const Edit keys[] = {key("Right", Qt::Key_Right), key("Left", Qt::Key_Left),
                         key("Shift+Right", Qt::Key_Right, Qt::ShiftModifier), key("Delete", Qt::Key_Delete),
                         key("Backspace", Qt::Key_Backspace)};
    for (const int at : places) {
        for (const Edit& edit : keys) {
            if (editors.pieced->text() != document.text())
                editors.hold(document);
            editors.select(at, at);
            const int from = editors.inText(at);
            edit(editors);
            // The plain editor's text as its blocks hold it: a no-break space read as such.
            EXPECT_EQ(editors.holds(LongParagraphs::text(*editors.plain->document())).substr(0, 200), std::string())
                << "from " << from << ", " << edit.name;
            const QTextCursor plain = editors.plain->textCursor();
            EXPECT_EQ(editors.inText(editors.pieced->textCursor().position()), plain.position())
                << "from " << from << ", " << edit.name;
            EXPECT_EQ(editors.inText(editors.pieced->textCursor().anchor()), plain.anchor())
                << "from " << from << ", " << edit.name;
        }
    }
}

namespace {

std::string markName(const ::testing::TestParamInfo<QString>& mark)
{
    static const char* const names[] = {"anAccent", "anAccentOnANoBreakSpace", "aSkinTone", "aJoiner", "aThaiVowelSign"};
    return names[mark.index];
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Marks, AMarkedSpaceNearWhereAPieceEnds,
                         ::testing::Values(QStringLiteral(" \u0301"), QStringLiteral("\u00a0\u0301"),
                                           QStringLiteral(" \U0001F3FD"), QStringLiteral(" \u200D"),
                                           QStringLiteral(" \u0E31")),
                         markName);

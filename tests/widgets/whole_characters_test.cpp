#include "long_paragraph_editors.h"
#include "model/character_ends.h"
#include "support/hang_guard.h"
#include "support/test_clock.h"
#include "support/whole_character_cases.h"
#include "widgets/bound_text_editor.h"
#include "widgets/library_line_edit.h"
#include "widgets/long_paragraphs.h"
#include "widgets/whole_characters.h"

#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Every field keeps its characters whole, where Qt's own fields step into an emoji, a flag or
// a skin-toned emoji after a word of Thai, Khmer, Myanmar, Tibetan or an Indic script. Each
// key sequence is held to where the characters end, not to a plain field, which errs there.

namespace {

using namespace WholeCharacterCases;

// A field as the test drives it: its text, and its caret put at a place of the text as a
// click puts it.
struct Field
{
    const char* name;
    QWidget* widget;
    std::function<void(const QString&)> show;
    std::function<QString()> text;
    std::function<void(qsizetype)> placeCaret;
};

// A one-line field and an editor of many lines, side by side, each guarded as the
// application's fields are, and a plain QLineEdit beside them that is not.
struct Fields
{
    Fields()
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

    Field lineField()
    {
        return {"one-line field", line, [this](const QString& text) { line->setText(text); },
                [this] { return line->text(); }, [this](qsizetype at) { line->setCursorPosition(int(at)); }};
    }

    Field editorField()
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

    Field plainField()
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

} // namespace

// Each script's word, a space and an emoji, a flag or a skin-toned emoji, in each field, and
// each key sequence on it: the text left is the one the characters' ends give, whole. Where
// Qt's own field reads the emoji right, a plain field given the same keys leaves the same.
TEST(WholeCharacters, KeysAfterAWordOfEachScriptKeepTheEmojiWhole)
{
    Fields fields;
    Field plain = fields.plainField();
    for (Field field : {fields.lineField(), fields.editorField()}) {
        for (const ScriptWord& word : Words) {
            for (const QString& emoji : Emoji) {
                const QString text = word.word + u' ' + emoji;
                const qsizetype emojiAt = word.word.size() + 1;
                const Ways ways = waysThrough(word);
                for (const Sequence& sequence : Sequences) {
                    const auto trace = [&] {
                        return std::string(field.name) + ", " + word.name + " and " + emoji.toStdString() + ", "
                               + sequence.name;
                    };
                    field.show(text);
                    field.widget->setFocus();
                    sequence.keys(field.widget, field.placeCaret, emojiAt, ways);
                    const QString left = field.text();
                    EXPECT_EQ(invalidUtf16(left), std::string()) << trace();
                    EXPECT_EQ(left.toStdString(), sequence.expected(word.word, emoji).toStdString()) << trace();
                    if (!word.qtReadsRight)
                        continue;
                    plain.show(text);
                    plain.widget->setFocus();
                    sequence.keys(plain.widget, plain.placeCaret, emojiAt, ways);
                    EXPECT_EQ(left.toStdString(), plain.text().toStdString()) << trace() << ", as in Qt's own field";
                }
            }
        }
    }
}

// A click anywhere along such a text lands where a character ends, in each field: Qt's
// layout puts it at the place nearest the pointer that it lays out, which with some fonts
// lies inside a character (between an emoji and its skin tone after a Thai word, inside a
// Devanagari conjunct), and the click goes to the nearer of that character's edges.
TEST(WholeCharacters, ClicksLandWhereACharacterEnds)
{
    Fields fields;
    for (Field field : {fields.lineField(), fields.editorField()}) {
        QWidget* clicked = field.widget == fields.editor ? fields.editor->viewport() : field.widget;
        for (const ScriptWord& word : Words) {
            for (const QString& emoji : Emoji) {
                const QString text = word.word + u' ' + emoji + QStringLiteral("x");
                field.show(text);
                field.widget->setFocus();
                const CharacterEnds ends(text);
                for (int x = 0; x < clicked->width(); x += 2) {
                    QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(x, clicked->height() / 4));
                    const int at = field.widget == fields.editor ? int(LongParagraphs::textPosition(
                                                                       *fields.editor->document(),
                                                                       fields.editor->textCursor().position()))
                                                                 : fields.line->cursorPosition();
                    ASSERT_TRUE(ends.isEnd(at)) << field.name << ", " << word.name << " and " << emoji.toStdString()
                                                << " at x " << x;
                }
            }
        }
    }
}

// A piece of a long paragraph that holds only an emoji and a vowel sign, which Qt reads by
// the sign's script: from the end, Left, Left and a letter write where the second character
// from the end starts, whether the sign belongs to the emoji or stands alone.
TEST(WholeCharacters, APieceOfAnEmojiAndAVowelSignKeepsTheEmojiWhole)
{
    Fields fields;
    Field editor = fields.editorField();
    const QString emoji = QStringLiteral("\U0001F600");
    for (const QChar sign : {u'\u0E35', u'\u17B6', u'\u102C', u'\u0F72', u'\u093F', u'\u09BE'}) {
        const QString text = u'a' + emoji.repeated(4'000) + sign;
        editor.show(text);
        ASSERT_GT(fields.editor->document()->blockCount(), 1) << "held in pieces";
        press(fields.editor, Qt::Key_End, Qt::ControlModifier);
        press(fields.editor, Qt::Key_Left);
        press(fields.editor, Qt::Key_Left);
        press(fields.editor, Qt::Key_X);
        const CharacterEnds ends(text);
        const qsizetype at = ends.before(ends.before(text.size()));
        EXPECT_TRUE(editor.text() == QString(text).insert(at, u'x'))
            << "U+" << QString::number(sign.unicode(), 16).toStdString();
    }
}

// An input method that replaces one unit before the caret of an emoji, as one that counts
// by code points hands it on through Qt, takes the whole code point; one that puts its text
// in between the halves of one puts it before. A replacement of whole code points goes as
// the input method says, a skin tone alone among them.
TEST(WholeCharacters, AnInputMethodsReplacementTakesWholeCodePoints)
{
    const QString grin = QStringLiteral("\U0001F600");
    const QString thumb = QStringLiteral("\U0001F44D");
    const QString tone = QStringLiteral("\U0001F3FD");
    const struct
    {
        QString text;
        QString commit;
        int start;
        int length;
        QString expected;
    } cases[] = {
        {u'a' + grin, QString(), -1, 1, QStringLiteral("a")},
        {u'a' + grin, QStringLiteral("x"), -1, 1, QStringLiteral("ax")},
        {u'a' + grin, QStringLiteral("x"), -1, 0, QStringLiteral("ax") + grin},
        {u'a' + thumb + tone, QString(), -1, 1, u'a' + thumb},
        {u'a' + thumb + tone, QString(), -2, 2, u'a' + thumb},
        {u'a' + grin + u'b', QString(), -2, 1, QStringLiteral("ab")},
    };
    Fields fields;
    for (Field field : {fields.lineField(), fields.editorField()}) {
        for (const auto& c : cases) {
            field.show(c.text);
            field.widget->setFocus();
            field.placeCaret(c.text.size() - (c.text.endsWith(u'b') ? 1 : 0));
            QInputMethodEvent commit;
            commit.setCommitString(c.commit, c.start, c.length);
            QCoreApplication::sendEvent(field.widget, &commit);
            EXPECT_EQ(field.text().toStdString(), c.expected.toStdString())
                << field.name << ": " << c.text.toStdString() << " from " << c.start << " for " << c.length;
        }
    }
}

// A selection an input method makes between the halves of a character ends before it.
TEST(WholeCharacters, AnInputMethodsSelectionNeverPartsACodePoint)
{
    Fields fields;
    const QString text = QStringLiteral("a\U0001F600b");
    for (Field field : {fields.lineField(), fields.editorField()}) {
        field.show(text);
        field.widget->setFocus();
        QInputMethodEvent selection(QString(), {{QInputMethodEvent::Selection, 2, 0}});
        QCoreApplication::sendEvent(field.widget, &selection);
        press(field.widget, Qt::Key_X);
        EXPECT_TRUE(field.text() == QStringLiteral("ax\U0001F600b")) << field.name;
    }
}

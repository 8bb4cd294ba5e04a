#include "long_paragraph_editors.h"
#include "model/character_ends.h"
#include "support/whole_character_cases.h"
#include "whole_character_fields.h"
#include "widgets/long_paragraphs.h"
#include "widgets/whole_characters.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

// Every field keeps its characters whole, where Qt's own fields step into an emoji, a flag or
// a skin-toned emoji after a word of Thai, Khmer, Myanmar, Tibetan or an Indic script. Each
// key sequence is held to where the characters end, not to a plain field, which errs there.

namespace {

using namespace WholeCharacterCases;

} // namespace

// Each script's word, a space and an emoji, a flag or a skin-toned emoji, in each field, and
// each key sequence on it: the text left is the one the characters' ends give, whole. Where
// Qt's own field reads the emoji right, a plain field given the same keys leaves the same.
TEST(WholeCharacters, KeysAfterAWordOfEachScriptKeepTheEmojiWhole)
{
    GuardedFields fields;
    GuardedField plain = fields.plainField();
    for (GuardedField field : {fields.lineField(), fields.editorField()}) {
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
    GuardedFields fields;
    for (GuardedField field : {fields.lineField(), fields.editorField()}) {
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
    GuardedFields fields;
    GuardedField editor = fields.editorField();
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
    GuardedFields fields;
    for (GuardedField field : {fields.lineField(), fields.editorField()}) {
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
    GuardedFields fields;
    const QString text = QStringLiteral("a\U0001F600b");
    for (GuardedField field : {fields.lineField(), fields.editorField()}) {
        field.show(text);
        field.widget->setFocus();
        QInputMethodEvent selection(QString(), {{QInputMethodEvent::Selection, 2, 0}});
        QCoreApplication::sendEvent(field.widget, &selection);
        press(field.widget, Qt::Key_X);
        EXPECT_TRUE(field.text() == QStringLiteral("ax\U0001F600b")) << field.name;
    }
}

namespace {

// What a one-line field tells those who watch it, in order.
struct HeardSignals
{
    explicit HeardSignals(QLineEdit& field)
        : connections{
            QObject::connect(&field, &QLineEdit::textChanged, [this](const QString& text) { said << "text " + text; }),
            QObject::connect(&field, &QLineEdit::textEdited, [this](const QString& text) { said << "edited " + text; }),
            QObject::connect(&field, &QLineEdit::selectionChanged, [this] { said << QStringLiteral("selection"); }),
            QObject::connect(&field, &QLineEdit::cursorPositionChanged,
                             [this](int from, int to) { said << QStringLiteral("caret %1 %2").arg(from).arg(to); })}
    {
    }

    ~HeardSignals()
    {
        for (const QMetaObject::Connection& connection : connections)
            QObject::disconnect(connection);
    }

    QStringList said;
    const QMetaObject::Connection connections[4];
};

} // namespace

// A one-line field that keeps Qt's own history (the board's search, the column-name alerts)
// beside a plain one, given the same keys: Delete three times, then Ctrl+Z. Where Qt's own
// Delete takes a whole character each time, and where it takes nothing at the end, the
// field is Qt's: the same text after each key, the same signals, the same steps to undo.
TEST(WholeCharacters, DeleteWhereQtTakesWholeCharactersIsQtsOwn)
{
    const struct
    {
        QString text;
        int caret;
    } cases[] = {
        {QStringLiteral("abcdef"), 0},
        {QStringLiteral("Cafe\u0301 au lait"), 3},
        {QStringLiteral("a\U0001F600\U0001F600b"), 1},
        {QStringLiteral("\u0928\u092E\u0915 \u0E20\u0E32\u0E29\u0E32"), 0},
        {QStringLiteral("\U0001F1F9\U0001F1ED\U0001F1EB\U0001F1F7"), 0},
        {QStringLiteral("abc"), 3},
    };
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* ours = new QLineEdit(&window);
    editByWholeCharacters(*ours);
    auto* plain = new QLineEdit(&window);
    layout->addWidget(ours);
    layout->addWidget(plain);
    window.show();
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<HeardSignals>> heard;
        std::vector<QStringList> texts;
        for (QLineEdit* field : {ours, plain}) {
            field->setText(c.text);
            field->setCursorPosition(c.caret);
            field->setFocus();
            heard.push_back(std::make_unique<HeardSignals>(*field));
            QStringList seen;
            for (int i = 0; i < 3; ++i) {
                press(field, Qt::Key_Delete);
                seen << field->text();
            }
            press(field, Qt::Key_Z, Qt::ControlModifier);
            seen << field->text();
            texts.push_back(seen);
        }
        const std::string trace = c.text.toStdString() + " from " + std::to_string(c.caret);
        EXPECT_EQ(texts[0].join(u'|').toStdString(), texts[1].join(u'|').toStdString()) << trace;
        EXPECT_EQ(texts[0].last().toStdString(), c.text.toStdString()) << trace;
        EXPECT_EQ(heard[0]->said.join(u'|').toStdString(), heard[1]->said.join(u'|').toStdString()) << trace;
    }
}

// Where Qt's layout reads a character otherwise and its Delete would stop inside it (an
// emoji after a word of Thai, a Devanagari conjunct), Delete takes the whole character,
// selects nothing, and one Ctrl+Z gives it back.
TEST(WholeCharacters, DeleteGoesOnToTheCharactersEndInOneStep)
{
    const QString thai = QStringLiteral("\u0E20\u0E32\u0E29\u0E32 ");
    const QString hindi = QStringLiteral("\u0939\u093F\u0928\u094D\u0926\u0940");
    const struct
    {
        QString text;
        int caret;
        QString expected;
    } cases[] = {
        {thai + QStringLiteral("\U0001F44D\U0001F3FDx"), 5, thai + u'x'},
        {thai + QStringLiteral("\U0001F1F9\U0001F1ED\U0001F600"), 5, thai + QStringLiteral("\U0001F600")},
        {hindi + u'x', 2, QStringLiteral("\u0939\u093Fx")},
    };
    QLineEdit field;
    editByWholeCharacters(field);
    field.show();
    field.setFocus();
    for (const auto& c : cases) {
        field.setText(c.text);
        field.setCursorPosition(c.caret);
        HeardSignals heard(field);
        press(&field, Qt::Key_Delete);
        EXPECT_EQ(field.text().toStdString(), c.expected.toStdString()) << c.text.toStdString();
        EXPECT_FALSE(heard.said.contains(QStringLiteral("selection"))) << c.text.toStdString();
        press(&field, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(field.text().toStdString(), c.text.toStdString()) << c.text.toStdString();
    }
}

namespace {

// A field clicked at each pixel across its first line: where Qt's layout places a click
// there (as in a plain field), where its caret lands, and where it paints a caret at a
// place of its text (the middle of the caret's rectangle).
struct ClickedField
{
    const char* name;
    QWidget* clicked;
    std::function<void(const QString&)> show;
    std::function<qsizetype(QPoint)> qtPlaces;
    std::function<qsizetype()> caret;
    std::function<qsizetype()> anchor;
    std::function<qreal(qsizetype)> painted;
    std::function<void()> deselect;
    int y;
};

ClickedField clickedField(QLineEdit& field)
{
    return {"one-line field", &field,
            [&field](const QString& text) {
                field.setText(text);
                // Scrolled as far as the caret at the end, where the text is wider.
                field.repaint();
            },
            [&field](QPoint point) { return qsizetype(field.cursorPositionAt(point)); },
            [&field] { return qsizetype(field.cursorPosition()); },
            [&field] {
                const int caret = field.cursorPosition();
                return qsizetype(!field.hasSelectedText()           ? caret
                                 : caret == field.selectionStart() ? field.selectionEnd()
                                                                   : field.selectionStart());
            },
            [&field](qsizetype at) {
                const int caret = field.cursorPosition();
                field.setCursorPosition(int(at));
                const qreal x = field.inputMethodQuery(Qt::ImCursorRectangle).toRectF().center().x();
                field.setCursorPosition(caret);
                return x;
            },
            [&field] { field.deselect(); }, field.height() / 2};
}

ClickedField clickedField(QTextEdit& field, const std::function<void(const QString&)>& show)
{
    const auto at = [&field](qsizetype place) {
        QTextCursor cursor(field.document());
        cursor.setPosition(LongParagraphs::documentPosition(*field.document(), place));
        return cursor;
    };
    const auto place = [&field](const QTextCursor& cursor) {
        return LongParagraphs::textPosition(*field.document(), cursor.position());
    };
    return {"editor", field.viewport(), show,
            [&field, place](QPoint point) { return place(field.cursorForPosition(point)); },
            [&field, place] { return place(field.textCursor()); },
            [&field] { return LongParagraphs::textPosition(*field.document(), field.textCursor().anchor()); },
            [&field, at](qsizetype place) { return QRectF(field.cursorRect(at(place))).center().x(); },
            [&field] {
                QTextCursor caret = field.textCursor();
                caret.clearSelection();
                field.setTextCursor(caret);
            },
            field.cursorRect(at(0)).center().y()};
}

} // namespace

// A click at each pixel across a text: where Qt's layout places it inside a character (with
// some fonts between an emoji and its skin tone after a Thai word, and inside a Devanagari
// conjunct), it lands at the edge of that character painted nearer the pointer, as Qt
// places a click between two Latin letters; elsewhere where Qt places it. The texts hold
// clicks that Qt places inside characters nearer their ends, with each font: with every
// such click sent to the character's start, the test fails.
TEST(WholeCharacters, AClickInsideACharacterGoesToTheEdgePaintedNearer)
{
    const QString texts[] = {
        QStringLiteral("\u0939\u093F\u0928\u094D\u0926\u0940 \U0001F1F9\U0001F1EDx"),
        QStringLiteral("\u0E20\u0E32\u0E29\u0E32 \U0001F44D\U0001F3FDx"),
        QStringLiteral("\u0E20\u0E32\u0E29\u0E32 \U0001F600x"),
        QStringLiteral("\u0928\u094D\u0926\u0940 \u0915\u094D\u0937\u093F x"),
        // Read right to left, the Thai word and the emoji left to right inside it.
        QStringLiteral("\u05E2\u05D1\u05E8\u05D9\u05EA \u0E20\u0E32\u0E29\u0E32 \U0001F44D\U0001F3FDx"),
        // Scrolled to its end.
        QString(120, u'a') + QStringLiteral(" \u0E20\u0E32\u0E29\u0E32 \U0001F44D\U0001F3FDx"),
    };
    GuardedFields fields;
    for (const ClickedField& field :
         {clickedField(*fields.line), clickedField(*fields.editor, fields.editorField().show)}) {
        int insideNearerTheEnd = 0;
        for (const QString& text : texts) {
            field.show(text);
            const CharacterEnds ends(text);
            for (int x = 0; x < field.clicked->width(); ++x) {
                const QPoint point(x, field.y);
                const qsizetype qts = field.qtPlaces(point);
                QTest::mouseClick(field.clicked, Qt::LeftButton, {}, point);
                const qsizetype at = field.caret();
                const std::string trace =
                    std::string(field.name) + ", " + text.right(12).toStdString() + ", at x " + std::to_string(x);
                EXPECT_EQ(field.anchor(), at) << trace << ": a click selects nothing";
                if (ends.isEnd(qts)) {
                    EXPECT_EQ(at, qts) << trace;
                    continue;
                }
                const qsizetype start = ends.before(qts);
                const qsizetype end = ends.after(qts);
                const qreal fromStart = std::abs(x - field.painted(start));
                const qreal fromEnd = std::abs(x - field.painted(end));
                insideNearerTheEnd += fromEnd + 1 < fromStart;
                ASSERT_TRUE(at == start || at == end) << trace << ": lands at " << at;
                EXPECT_LE(std::abs(x - field.painted(at)), std::min(fromStart, fromEnd) + 1) << trace;
                // A drag from the field's start ends there too.
                const QPoint from(0, field.y);
                QTest::mousePress(field.clicked, Qt::LeftButton, {}, from);
                QTest::mouseMove(field.clicked, point);
                QTest::mouseRelease(field.clicked, Qt::LeftButton, {}, point);
                EXPECT_EQ(field.caret(), at) << trace << ", dragged";
                // A click inside the selection would start to drag it.
                field.deselect();
            }
        }
        EXPECT_GT(insideNearerTheEnd, 0) << field.name << ": Qt places no click inside a character nearer its end";
        // A double click selects a word from where a character ends to where one ends. They
        // come after the clicks, and each lies far enough from the one before: a click near a
        // double click just before it is a third click, which selects all.
        for (const QString& text : texts) {
            field.show(text);
            const CharacterEnds ends(text);
            for (int x = 0; x < field.clicked->width(); x += QApplication::startDragDistance() + 1) {
                QTest::mouseDClick(field.clicked, Qt::LeftButton, {}, QPoint(x, field.y));
                EXPECT_TRUE(ends.isEnd(field.anchor()) && ends.isEnd(field.caret()))
                    << field.name << ", " << text.right(12).toStdString() << ", double clicked at x " << x;
            }
        }
    }
}

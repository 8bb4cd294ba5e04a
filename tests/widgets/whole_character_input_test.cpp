#include "long_paragraph_editors.h"
#include "whole_character_fields.h"
#include "widgets/whole_characters.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// No sequence of an input method's events, of keys while it composes, or of edits cut
// short at a one-line field's length leaves half of a character written as two in a field
// that keeps its characters whole.

namespace {

// A step of a sequence, by its name, given to a field.
struct Step
{
    const char* name;
    std::function<void(QWidget* field)> take;
};

void compose(QWidget* field, const QString& text, const QList<QInputMethodEvent::Attribute>& attributes = {})
{
    QInputMethodEvent event(text, attributes);
    QCoreApplication::sendEvent(field, &event);
}

void commit(QWidget* field, const QString& text, int start, int length)
{
    QInputMethodEvent event;
    event.setCommitString(text, start, length);
    QCoreApplication::sendEvent(field, &event);
}

// Gives `field`, showing `text` with the caret at `caret`, each step, and checks its text
// after each, once what the step left to do is done; the text it is left with.
QString walk(const GuardedField& field, const QString& text, qsizetype caret, const std::vector<Step>& steps)
{
    field.show(text);
    field.widget->setFocus();
    field.placeCaret(caret);
    std::string done;
    for (const Step& step : steps) {
        step.take(field.widget);
        QCoreApplication::sendPostedEvents();
        done += std::string(done.empty() ? "" : ", ") + step.name;
        EXPECT_EQ(invalidUtf16(field.text()), std::string()) << field.name << ", " << done;
    }
    return field.text();
}

} // namespace

// In the notes: an input method selects while it composes, then ends the composition with
// a commit of nothing that replaces back from a place past the text, which Qt's text
// control reads from the caret. The field removes the selection first, as the composition
// changed; the replacement back from the caret then takes whole code points.
TEST(WholeCharacterInput, ASelectionWhileComposingThenAReplacementBackKeepsCodePointsWhole)
{
    const QString flag = QStringLiteral("\U0001F1EB");
    const QString text = flag + QStringLiteral("\u0301") + flag + QStringLiteral("e\u0301");
    const std::vector<Step> steps = {
        {"composing k", [](QWidget* field) { compose(field, QStringLiteral("k")); }},
        {"composing k, selecting 3 for 2",
         [](QWidget* field) {
             compose(field, QStringLiteral("k"), {{QInputMethodEvent::Selection, 3, 2}});
         }},
        {"committing nothing from 5 for -2", [](QWidget* field) { commit(field, QString(), 5, -2); }},
    };
    GuardedFields fields;
    for (const GuardedField& field : {fields.editorField(), fields.lineField()})
        walk(field, text, 3, steps);
}

// A replacement that reaches past a one-line field's end replaces as far as the text goes,
// and leaves nothing selected past the end for the next edit to take with half of what it
// put there.
TEST(WholeCharacterInput, AReplacementPastAOneLineFieldsEndStopsAtTheEnd)
{
    GuardedFields fields;
    const QString left = walk(fields.lineField(), QStringLiteral("a"), 1,
                              {
                                  {"committing R from 0 for 2",
                                   [](QWidget* field) { commit(field, QStringLiteral("R"), 0, 2); }},
                                  {"committing R from -2 for 3",
                                   [](QWidget* field) { commit(field, QStringLiteral("R"), -2, 3); }},
                                  {"typing an emoji",
                                   [](QWidget* field) {
                                       QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown,
                                                           QStringLiteral("\U0001F600"), Qt::NoModifier);
                                   }},
                                  {"Delete", [](QWidget* field) { QTest::keyClick(field, Qt::Key_Delete); }},
                              });
    EXPECT_EQ(left.toStdString(), QStringLiteral("R\U0001F600").toStdString());
}

// A key an input method lets through while it composes ends the composition first, in each
// field, and then does what it does with nothing composed: Ctrl+Delete and Ctrl+Backspace
// take the word they take without it, never half an emoji (Qt's line edit reads the word's
// place in its layout with the composition in it, as far off as the composition is long),
// and so do Delete, Backspace and a letter typed.
TEST(WholeCharacterInput, AKeyWhileComposingDoesWhatItDoesWithNothingComposed)
{
    const QString khmer = QStringLiteral("\u1781\u17D2\u1798\u17C2\u179A");
    const QString text = QStringLiteral("\U0001F600\u0661") + khmer
                         + QStringLiteral("1bb\uFE0F.\U0001F44D\U0001F3FD1\uFE0F\u20E3") + khmer;
    const struct
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier},
        {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier},
        {"Delete", Qt::Key_Delete, {}},
        {"Backspace", Qt::Key_Backspace, {}},
        {"x", Qt::Key_X, {}},
    };
    GuardedFields fields;
    for (const GuardedField& field : {fields.lineField(), fields.editorField()}) {
        for (const qsizetype caret : {2, 12, 13, 17}) {
            for (const auto& key : keys) {
                const Step pressing{key.name, [&key](QWidget* widget) {
                                        QTest::keyClick(widget, key.key, key.modifiers);
                                    }};
                const Step composing{"composing",
                                     [](QWidget* widget) { compose(widget, QStringLiteral("\u0915\u094D")); }};
                const QString composed = walk(field, text, caret, {composing, pressing});
                const QString alone = walk(field, text, caret, {pressing});
                EXPECT_EQ(composed.toStdString(), alone.toStdString())
                    << field.name << ", " << key.name << " from " << caret;
            }
        }
    }
}

namespace {

// A one-line field that keeps its characters whole and Qt's own history.
struct QtHistoryField
{
    QtHistoryField()
    {
        editByWholeCharacters(field);
        field.resize(400, 30);
        field.show();
        field.setFocus();
    }

    GuardedField guarded()
    {
        return {"field with Qt's history", &field, [this](const QString& text) { field.setText(text); },
                [this] { return field.text(); }, [this](qsizetype at) { field.setCursorPosition(int(at)); }};
    }

    QLineEdit field;
};

void dropText(QWidget* field, const QString& text)
{
    QMimeData dropped;
    dropped.setText(text);
    const QPoint at(field->width() - 2, field->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &enter);
    QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &drop);
}

} // namespace

// Text that a one-line field cuts short at its length (32,767 units), where an emoji stands
// at the cut: it goes in without the emoji's first half, pasted by a key or from the
// context menu, dropped, typed or committed by an input method, and Ctrl+Z gives back the
// text before it in one step.
TEST(WholeCharacterInput, TextCutShortAtAOneLineFieldsLengthEndsWhereACodePointEnds)
{
    const QString emoji = QStringLiteral("\U0001F600");
    // A unit short of the field's length.
    const QString almost(32'766, u'a');
    const QString longer = almost + emoji + u'c';
    const struct
    {
        QString text;
        std::vector<Step> steps;
        QString expected;
    } cases[] = {
        {QString(),
         {{"Ctrl+V", [](QWidget* field) { QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); }}},
         almost},
        {QString(),
         {{"Paste from the context menu",
           [](QWidget* field) {
               std::unique_ptr<QMenu> menu(static_cast<QLineEdit*>(field)->createStandardContextMenu());
               for (QAction* action : menu->actions()) {
                   if (action->text().startsWith(QStringLiteral("&Paste")))
                       action->trigger();
               }
           }}},
         almost},
        // Keys that come together are delivered before anything waits for the next turn.
        {QString(),
         {{"Ctrl+V and a letter at once",
           [](QWidget* field) {
               QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
               QTest::keyClick(field, Qt::Key_X);
           }}},
         almost + u'x'},
        {QString(), {{"a drop", [&](QWidget* field) { dropText(field, longer); }}}, almost},
        {almost,
         {{"typing an emoji",
           [&](QWidget* field) {
               QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, emoji, Qt::NoModifier);
           }}},
         almost},
        {almost, {{"committing an emoji", [&](QWidget* field) { commit(field, emoji, 0, 0); }}}, almost},
    };
    QGuiApplication::clipboard()->setText(longer);
    GuardedFields fields;
    QtHistoryField ownHistory;
    for (const GuardedField& field : {fields.lineField(), ownHistory.guarded()}) {
        for (const auto& c : cases) {
            const QString left = walk(field, c.text, c.text.size(), c.steps);
            EXPECT_TRUE(left == c.expected) << field.name << ", " << c.steps.front().name << ": "
                                            << left.size() << " units";
        }
    }
    for (const auto& c : cases) {
        walk(ownHistory.guarded(), c.text, c.text.size(), c.steps);
        QTest::keyClick(&ownHistory.field, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(ownHistory.field.text() == c.text) << c.steps.front().name << ", undone";
    }
}

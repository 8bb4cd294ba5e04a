#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

#include <functional>

// Texts that Qt's own fields step into, and key sequences on them with the text each leaves
// by where the characters end: a word of a script, a space and an emoji, a flag or a
// skin-toned emoji.
namespace WholeCharacterCases {

// A word of a script, a space and an emoji after it.
struct ScriptWord
{
    const char* name;
    QString word;
    // Whether Qt's own fields keep an emoji after it whole, which the fields then do alike.
    bool qtReadsRight;
    bool rightToLeft = false;
};

inline const ScriptWord Words[] = {
    {"Thai", QStringLiteral("\u0E20\u0E32\u0E29\u0E32"), false},
    {"Khmer", QStringLiteral("\u1797\u17B6\u179F\u17B6"), false},
    {"Myanmar", QStringLiteral("\u1019\u103C\u1014\u103A\u1019\u102C"), false},
    {"Tibetan", QStringLiteral("\u0F56\u0F7C\u0F51\u0F0B\u0F61\u0F72\u0F42"), false},
    {"Devanagari", QStringLiteral("\u0939\u093F\u0928\u094D\u0926\u0940"), false},
    {"Bengali", QStringLiteral("\u09AC\u09BE\u0982\u09B2\u09BE"), false},
    {"Gurmukhi", QStringLiteral("\u0A2A\u0A70\u0A1C\u0A3E\u0A2C\u0A40"), false},
    {"Gujarati", QStringLiteral("\u0A97\u0AC1\u0A9C\u0AB0\u0ABE\u0AA4\u0AC0"), false},
    {"Oriya", QStringLiteral("\u0B13\u0B21\u0B3C\u0B3F\u0B06"), false},
    {"Tamil", QStringLiteral("\u0BA4\u0BAE\u0BBF\u0BB4\u0BCD"), false},
    {"Telugu", QStringLiteral("\u0C24\u0C46\u0C32\u0C41\u0C17\u0C41"), false},
    {"Kannada", QStringLiteral("\u0C95\u0CA8\u0CCD\u0CA8\u0CA1"), false},
    {"Malayalam", QStringLiteral("\u0D2E\u0D32\u0D2F\u0D3E\u0D33\u0D02"), false},
    {"Sinhala", QStringLiteral("\u0DC3\u0DD2\u0D82\u0DC4\u0DBD"), false},
    {"Latin", QStringLiteral("Caf\u00e9"), true},
    {"Lao", QStringLiteral("\u0EA5\u0EB2\u0EA7"), true},
    {"Arabic", QStringLiteral("\u0639\u0631\u0628\u064A"), true, true},
    {"Hebrew", QStringLiteral("\u05E2\u05D1\u05E8\u05D9\u05EA"), true, true},
    {"Han", QStringLiteral("\u6F22\u5B57"), true},
    {"Hangul", QStringLiteral("\uD55C\uAD6D\uC5B4"), true},
};

inline const QString Emoji[] = {
    QStringLiteral("\U0001F600"),             // an emoji
    QStringLiteral("\U0001F1F9\U0001F1ED"),   // a flag
    QStringLiteral("\U0001F44D\U0001F3FD"),   // an emoji with a skin tone
};

inline void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(widget, key, modifiers);
}

// The keys that go back and on through a text: Left and Right, the other way round where
// the text reads right to left.
struct Ways
{
    Qt::Key back;
    Qt::Key on;
};

// A key sequence on `word`, a space and `emoji`, and the text it leaves by where the
// characters end.
struct Sequence
{
    const char* name;
    std::function<void(QWidget* field, const std::function<void(qsizetype)>& placeCaret, qsizetype emojiAt, Ways)> keys;
    std::function<QString(const QString& word, const QString& emoji)> expected;
};

inline const Sequence Sequences[] = {
    {"End, back, a letter",
     [](QWidget* field, const auto&, qsizetype, Ways ways) {
         press(field, Qt::Key_End);
         press(field, ways.back);
         press(field, Qt::Key_X);
     },
     [](const QString& word, const QString& emoji) { return word + QStringLiteral(" x") + emoji; }},
    {"End, Shift+back, a letter",
     [](QWidget* field, const auto&, qsizetype, Ways ways) {
         press(field, Qt::Key_End);
         press(field, ways.back, Qt::ShiftModifier);
         press(field, Qt::Key_X);
     },
     [](const QString& word, const QString&) { return word + QStringLiteral(" x"); }},
    {"on from before the emoji, a letter",
     [](QWidget* field, const auto& placeCaret, qsizetype emojiAt, Ways ways) {
         placeCaret(emojiAt);
         press(field, ways.on);
         press(field, Qt::Key_X);
     },
     [](const QString& word, const QString& emoji) { return word + u' ' + emoji + u'x'; }},
    {"Shift+on from before the emoji, a letter",
     [](QWidget* field, const auto& placeCaret, qsizetype emojiAt, Ways ways) {
         placeCaret(emojiAt);
         press(field, ways.on, Qt::ShiftModifier);
         press(field, Qt::Key_X);
     },
     [](const QString& word, const QString&) { return word + QStringLiteral(" x"); }},
    {"Delete before the emoji",
     [](QWidget* field, const auto& placeCaret, qsizetype emojiAt, Ways) {
         placeCaret(emojiAt);
         press(field, Qt::Key_Delete);
     },
     [](const QString& word, const QString&) { return word + u' '; }},
    // One code point back, as in every script: a skin tone, a flag's second letter.
    {"End, Backspace",
     [](QWidget* field, const auto&, qsizetype, Ways) {
         press(field, Qt::Key_End);
         press(field, Qt::Key_Backspace);
     },
     [](const QString& word, const QString& emoji) { return word + u' ' + emoji.chopped(2); }},
};

inline Ways waysThrough(const ScriptWord& word)
{
    return word.rightToLeft ? Ways{Qt::Key_Right, Qt::Key_Left} : Ways{Qt::Key_Left, Qt::Key_Right};
}

} // namespace WholeCharacterCases

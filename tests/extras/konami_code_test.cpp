/*
 * Checks Konami code recognition on its own: konamiToken turns a key and its event text into an
 * optional token, and KonamiKeyBuffer records tokens and reports a match. Press pairs a Qt key
 * with the text its event would carry, and matchesOf feeds presses through both, counting matches.
 */
#include "extras/konami_code.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct Press
{
    int key;
    QString text;
};

const Press Up{Qt::Key_Up, {}}, Down{Qt::Key_Down, {}}, Left{Qt::Key_Left, {}}, Right{Qt::Key_Right, {}},
    B{Qt::Key_B, QStringLiteral("b")}, A{Qt::Key_A, QStringLiteral("a")}, X{Qt::Key_X, QStringLiteral("x")};
const QList<Press> Sequence = {Up, Up, Down, Down, Left, Right, Left, Right, B, A};

// Feeds the presses through the tokens into a buffer; how many times they matched.
int matchesOf(const QList<Press>& presses, KonamiKeyBuffer& buffer)
{
    int matches = 0;
    for (const Press& press : presses) {
        // Presses that give no token, such as X, never reach the buffer, so they cannot break a
        // sequence.
        if (const std::optional<QString> token = konamiToken(press.key, press.text); token && buffer.record(*token))
            ++matches;
    }
    return matches;
}

} // namespace

TEST(KonamiToken, ArrowsByKeyAndBAndAByTheirLetterWhateverTheModifiers)
{
    struct Case
    {
        int key;
        QString text;
        std::optional<QString> token;
    };
    // Arrows map by key alone. B and A map by key to their lower-case letter, whatever text Shift,
    // Ctrl or another modifier left. Other keys give no token.
    const QList<Case> cases = {
        {Qt::Key_Up, {}, QStringLiteral("Up")},
        {Qt::Key_Down, {}, QStringLiteral("Down")},
        {Qt::Key_Left, {}, QStringLiteral("Left")},
        {Qt::Key_Right, {}, QStringLiteral("Right")},
        {Qt::Key_B, QStringLiteral("b"), QStringLiteral("b")},
        {Qt::Key_B, QStringLiteral("B"), QStringLiteral("b")},        // Shift
        {Qt::Key_A, QStringLiteral("A"), QStringLiteral("a")},        // Shift
        {Qt::Key_B, QStringLiteral("\x02"), QStringLiteral("b")},     // Ctrl leaves a control character
        {Qt::Key_A, {}, QStringLiteral("a")},                         // a modifier that leaves no text
        {Qt::Key_X, QStringLiteral("x"), std::nullopt},
        {Qt::Key_Escape, QStringLiteral("\x1b"), std::nullopt},
        {Qt::Key_Space, QStringLiteral(" "), std::nullopt},
        {Qt::Key_Shift, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.text.toStdString());
        EXPECT_EQ(konamiToken(c.key, c.text), c.token);
    }
}

TEST(KonamiKeyBuffer, OnlyTheLastTenTokensDecideAndAMatchEmptiesTheBuffer)
{
    const Press ShiftB{Qt::Key_B, QStringLiteral("B")}, ShiftA{Qt::Key_A, QStringLiteral("A")};
    struct Case
    {
        const char* name;
        QList<Press> presses;
        int matches;
        qsizetype left; // tokens in the buffer afterwards
    };
    // "a wrong sequence key" keeps 10 tokens, so the buffer holds at most ten, and with eleven
    // keys the oldest is dropped, so a stray first key does not block the match. After a match the
    // buffer starts empty, so the sequence less its first key leaves 9 tokens and no second match.
    const QList<Case> cases = {
        {"the sequence", Sequence, 1, 0},
        {"with Shift-B and Shift-A", {Up, Up, Down, Down, Left, Right, Left, Right, ShiftB, ShiftA}, 1, 0},
        {"an X in between", {Up, Up, X, Down, Down, Left, Right, X, Left, Right, B, A}, 1, 0},
        {"a wrong sequence key", {Up, Up, Down, Down, Left, Right, Left, Left, B, A}, 0, 10},
        {"one too few", {Up, Down, Down, Left, Right, Left, Right, B, A}, 0, 9},
        {"eleven keys, the first one wrong", QList<Press>{Right} + Sequence, 1, 0},
        {"eleven keys, a third Up first", QList<Press>{Up} + Sequence, 1, 0},
        {"a match then the sequence less its first key", Sequence + Sequence.mid(1), 1, 9},
        {"the sequence twice", Sequence + Sequence, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KonamiKeyBuffer buffer;
        EXPECT_EQ(matchesOf(c.presses, buffer), c.matches);
        EXPECT_EQ(buffer.tokens().size(), c.left);
    }
}

/*
 * Tests CharacterEnds and the related text helpers on UTF-16 strings. They check the positions
 * where user-perceived characters end, stepping from a position to the edges of its character,
 * counting such characters, and never splitting a surrogate pair.
 */
#include "model/character_ends.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Tries every position from 0 to the string's size inclusive, so the end at the string's size is
// reported too.
std::vector<qsizetype> endsOf(const QString& text)
{
    const CharacterEnds ends(text);
    std::vector<qsizetype> found;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (ends.isEnd(at))
            found.push_back(at);
    }
    return found;
}

} // namespace

// Where characters end by Unicode's rules, also where Qt's own reading steps into an emoji
// after a Thai or Indic word, or pairs the regional letters after an emoji one letter off.
TEST(CharacterEnds, AreUnicodesWhateverTheScriptBefore)
{
    const struct
    {
        QString text;
        std::vector<qsizetype> ends;
    } cases[] = {
        {QString(), {0}},
        {QStringLiteral("ab"), {0, 1, 2}},
        {QStringLiteral("e\u0301x"), {0, 2, 3}},
        {QStringLiteral("\u0E20\u0E32\u0E29\u0E32 \U0001F600"), {0, 1, 2, 3, 4, 5, 7}},
        {QStringLiteral("\u0939\u093F \U0001F44D\U0001F3FD"), {0, 2, 3, 7}},
        {QStringLiteral("x\U0001F600\U0001F1EB\U0001F1F7\U0001F1EB\U0001F1F7"), {0, 1, 3, 7, 11}},
        {QStringLiteral("a\U0001F600\u0E35"), {0, 1, 4}},
        {QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467 x"), {0, 8, 9, 10}},
        {QStringLiteral("a\r\nb"), {0, 1, 3, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(endsOf(c.text), c.ends) << c.text.toStdString();
}

TEST(CharacterEnds, StepToTheEdgesOfTheCharacterAPlaceLiesIn)
{
    // Units: the Thai letter at 0, the space at 1, the thumb with its tone at 2 to 5 and "b" at 6,
    // giving ends 0, 1, 2, 6 and 7.
    const QString text = QStringLiteral("\u0E20 \U0001F44D\U0001F3FDb");
    const CharacterEnds ends(text);
    EXPECT_EQ(ends.after(3), 6);
    EXPECT_EQ(ends.before(3), 2);
    // Position 4 lies inside the emoji: nearest goes forward to 6 or back to 2, and a position
    // that is already an end stays put.
    EXPECT_EQ(ends.nearest(4, true), 6);
    EXPECT_EQ(ends.nearest(4, false), 2);
    EXPECT_EQ(ends.nearest(2, true), 2);
    EXPECT_EQ(ends.after(7), 7);
    EXPECT_EQ(ends.before(0), 0);
    // A position out of range is clamped first: -3 acts as 0 and yields the next end, 1; 99 acts
    // as 7, the size.
    EXPECT_EQ(ends.after(-3), 1);
    EXPECT_EQ(ends.before(99), 7);
}

TEST(CharacterEnds, CountWhatAReaderSeesAsOneCharacter)
{
    const struct
    {
        QString text;
        qsizetype count;
    } cases[] = {
        {QString(), 0},
        {QStringLiteral("a"), 1},
        {QStringLiteral("e\u0301"), 1},                      // a letter with a combining accent
        {QStringLiteral("\U0001F44D\U0001F3FD"), 1},         // an emoji with a skin tone
        {QStringLiteral("\U0001F1EF\U0001F1F5"), 1},         // a flag
        {QStringLiteral("\U0001F1EF\U0001F1F5\U0001F1EB\U0001F1F7"), 2},
        {QStringLiteral("\r\n"), 1},
        {QStringLiteral("a\r\nb"), 3},
        {QStringLiteral("\u0E20\u0E32\u0E29\u0E32 \U0001F600"), 6}, // Thai, and an emoji whole
    };
    for (const auto& c : cases)
        EXPECT_EQ(graphemeClusterCount(c.text), c.count) << c.text.toStdString();
}

TEST(CharacterEnds, CodePointsAreNeverParted)
{
    const QString text = QStringLiteral("a\U0001F600b");
    // Position 2 falls between the emoji's two halves, so the code point spans 1 to 3; a position
    // on a code point's edge is returned unchanged.
    EXPECT_EQ(codePointStart(text, 2), 1);
    EXPECT_EQ(codePointEnd(text, 2), 3);
    for (const qsizetype at : {0, 1, 3, 4}) {
        EXPECT_EQ(codePointStart(text, at), at);
        EXPECT_EQ(codePointEnd(text, at), at);
    }
}

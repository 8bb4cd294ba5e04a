#include "widgets/wrapped_lines.h"

#include "widgets/fitted_text.h"
#include "widgets/laid_out_text.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

const QString Ellipsis = QStringLiteral("…");

class WrappedLinesTest : public ::testing::Test
{
protected:
    qreal advance(const QString& text) const { return metrics.horizontalAdvance(text); }

    QFont font;
    QFontMetricsF metrics{font};
};

// Titles break between words; a word breaks only when it alone is wider than the line,
// and the last allowed line is cut short with an ellipsis.
TEST_F(WrappedLinesTest, BreaksBetweenWordsAndInsideOnlyTooWideWords)
{
    struct Case
    {
        const char* title;
        qreal width;
        int maxLines;
        QStringList lines; // a line ending in "…" is compared up to the ellipsis
    };
    const Case cases[] = {
        {"Celeste", advance("Celeste") + 1, 2, {"Celeste"}},
        {"Celeste", advance("Celest") + 1, 2, {"Celest", "e"}},
        {"Harbor Nights", advance("Harbor Nights") - 1, 2, {"Harbor", "Nights"}},
        {"Harbor Nights of the Long Coast", advance("Harbor Nights") + 1, 2, {"Harbor Nights", "of the…"}},
        {"One Two Three Four", std::max(advance("One Two"), advance("Three Four")) + 1, 3, {"One Two", "Three Four"}},
        {"Spider-Man", advance("Spider-Man") - 1, 2, {"Spider-", "Man"}},
        // A word too wide for any line starts a line of its own and is cut there.
        {"A Supercalifragilistic", advance("Supercali") + 1, 3, {"A", "Supercali", "fragilistic"}},
        {"A Supercalifragilistic", advance("Supercali") + 1, 2, {"A", "Super…"}},
        {"  Hades  ", advance("Hades") + 1, 2, {"Hades"}},
        {"", 100, 2, {}},
        {"Hades", 0, 2, {}},
    };
    for (const Case& c : cases) {
        const QString title = QString::fromUtf8(c.title);
        const QStringList lines = wrappedLines(title, font, c.width, c.maxLines);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.title << ": " << lines.join(" / ").toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_LE(advance(lines[i]), c.width) << c.title;
            if (c.lines[i].endsWith(Ellipsis)) {
                EXPECT_TRUE(lines[i].endsWith(Ellipsis)) << c.title << ": " << lines[i].toStdString();
                EXPECT_TRUE(lines[i].startsWith(c.lines[i].chopped(1))) << c.title << ": " << lines[i].toStdString();
            } else {
                EXPECT_EQ(lines[i], c.lines[i]) << c.title;
            }
        }
    }
}

// A line feed starts a new line wherever it falls, and no line holds one: the same in
// fitted text, which wraps by the same rule.
TEST_F(WrappedLinesTest, ALineFeedStartsANewLine)
{
    QFont bold = font;
    bold.setPixelSize(16);
    bold.setBold(true);
    struct Case
    {
        const char* text;
        QFont font;
        qreal width;
        int maxLines;
        QStringList lines;
    };
    const Case cases[] = {
        {"WE SURVEYED YOUR BACKLOG...\nWHICH PLATFORM ARE WE BOOTING UP?", bold, 432, 3,
         {"WE SURVEYED YOUR BACKLOG...", "WHICH PLATFORM ARE WE BOOTING UP?"}},
        {"Harbor Nights\nof the Coast", font, advance("Harbor") + 1, 4, {"Harbor", "Nights", "of the", "Coast"}},
        {"Dust \r\nand\rash\u2028again\u2029\vend", font, 500, 9, {"Dust", "and", "ash", "again", "", "end"}},
        {"One\n\nTwo", font, 500, 3, {"One", "", "Two"}},
        {"\n\n  Hades \n\n", font, 500, 3, {"Hades"}},
        // Text after the last line allowed shows as an ellipsis, even where that line fits.
        {"One\nTwo\nThree", font, 500, 2, {"One", "Two\u2026"}},
        {"One\n\nTwo", font, 500, 2, {"One", "\u2026"}},
        {"One\nTwo", font, 500, 1, {"One\u2026"}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString expected = c.lines.join(u'|');
        EXPECT_EQ(wrappedLines(text, c.font, c.width, c.maxLines).join(u'|'), expected) << c.text;
        const auto fontAt = [&c](qreal) { return c.font; };
        EXPECT_EQ(fitText(text, fontAt, Qt::white, c.width, nullptr, c.maxLines).lines.join(u'|'), expected) << c.text;
    }
}

// The characters measured to lay a text out, on this thread.
qint64 measuredFor(const std::function<void()>& layOut)
{
    const qint64 before = measuredCharacters();
    layOut();
    return measuredCharacters() - before;
}

// Two lines of a title cost what two lines cost, however long the title: lines past the
// last one shown, and the rest of a word cut short, are never measured. A line costs as
// much as it is long: a title laid out on one line, as a layout probing a huge width
// does, costs in proportion to its length.
TEST_F(WrappedLinesTest, ALineCostsAsMuchAsItIsLong)
{
    const auto cost = [&](const QString& title, qreal width, int maxLines) {
        return measuredFor([&] { wrappedLines(title, font, width, maxLines); });
    };
    const qint64 word = cost(QString(1000, u'W'), 432, 2);
    EXPECT_GT(word, 0);
    EXPECT_LT(cost(QString(100000, u'W'), 432, 2), 1.2 * word);
    const qint64 words = cost(QStringLiteral("Harbor Night ").repeated(100), 432, 2);
    EXPECT_LT(cost(QStringLiteral("Harbor Night ").repeated(10000), 432, 2), 1.2 * words);

    const qint64 oneLine = cost(QStringLiteral("Harbor Night ").repeated(100), 1e7, 1000);
    EXPECT_LT(cost(QStringLiteral("Harbor Night ").repeated(10000), 1e7, 1000), 200 * oneLine);
}

// A name shown on one line is cut short with an ellipsis as it shows, and measured only as
// far: a million characters cost what a thousand do. Its advance is measured whole up to a
// limit, and past the limit only far enough to tell.
TEST_F(WrappedLinesTest, OneLineOfALongNameCostsWhatShows)
{
    const qreal width = advance("Harbor") + 1;
    EXPECT_EQ(elidedLine(QStringLiteral("Harbor"), font, width), QStringLiteral("Harbor"));
    EXPECT_EQ(elidedLine(QStringLiteral("Harbor Nights"), font, width),
              wrappedLines(QStringLiteral("Harbor Nights"), font, width, 1).value(0));
    EXPECT_TRUE(elidedLine(QStringLiteral("Harbor Nights"), font, width).endsWith(u'\u2026'));
    EXPECT_EQ(elidedLine(QStringLiteral("Harbor"), font, 0), QString());

    EXPECT_DOUBLE_EQ(advanceUpTo(QStringLiteral("Harbor"), font, 1000), advance("Harbor"));
    EXPECT_GT(advanceUpTo(QString(1000, u'W'), font, 300), 300);

    const auto cost = [&](int length) {
        const QString name(length, u'W');
        return measuredFor([&] {
            elidedLine(name, font, 300);
            advanceUpTo(name, font, 300);
        });
    };
    const qint64 thousand = cost(1000);
    EXPECT_GT(thousand, 0);
    EXPECT_LT(cost(1'000'000), 1.2 * thousand);
}

// Fitting tries several sizes; at each it wraps only one line past the limit, so a
// title of a thousand emoji (slow to measure) costs what a hundred do.
TEST_F(WrappedLinesTest, FittingALongTitleCostsOnlyTheLinesItTries)
{
    const auto cost = [&](int count) {
        const QString title = QString::fromUtf8("\U0001F3AE").repeated(count);
        const auto fontAt = [this](qreal scale) {
            QFont scaled = font;
            scaled.setPixelSize(std::max(1, int(28 * scale)));
            return scaled;
        };
        return measuredFor([&] { fitText(title, fontAt, Qt::white, 300, nullptr, 2, 0.5); });
    };
    const qint64 hundred = cost(100);
    EXPECT_GT(hundred, 0);
    EXPECT_LT(cost(1000), 1.2 * hundred);
}

// A card title is laid out once per width and kept: at a new width it is laid out for
// that width, as a fresh layout would be, and a word that fits there stays whole.
TEST_F(WrappedLinesTest, AKeptTitleAtANewWidthIsAFreshLayout)
{
    const QString title = QStringLiteral("Imported Caf\u00e9 Racer");
    const qreal narrow = advance("Import");
    const qreal wide = advance("Imported") + 1;
    const auto shown = [&](qreal width) {
        QStringList lines;
        for (const QStaticText& line : laidOutText(title, font, width, 2).lines)
            lines << line.text();
        return lines;
    };
    ASSERT_NE(shown(narrow).value(0), QStringLiteral("Imported"));
    EXPECT_EQ(shown(wide), wrappedLines(title, font, wide, 2));
    EXPECT_EQ(shown(wide).value(0), QStringLiteral("Imported"));
    EXPECT_EQ(shown(narrow), wrappedLines(title, font, narrow, 2));
}

} // namespace

// A word of Thai and a run of emoji, flags or skin-toned emoji with no place to break a line,
// wider than the line: it is cut where characters end, never inside one, though Qt's own
// reading steps through them by halves after a Thai word.
TEST_F(WrappedLinesTest, AWordCutBetweenCharactersKeepsEachEmojiWhole)
{
    for (const QString& emoji : {QStringLiteral("\U0001F600"), QStringLiteral("\U0001F1F9\U0001F1ED"),
                                 QStringLiteral("\U0001F44D\U0001F3FD")}) {
        const QString word = QStringLiteral("\u0E20\u0E32\u0E29\u0E32") + emoji.repeated(40);
        const QStringList lines = wrappedLines(word, font, advance(emoji.repeated(5)), 100);
        ASSERT_GT(lines.size(), 1);
        EXPECT_EQ(lines.join(QString()), word) << emoji.toStdString();
        for (const QString& line : lines.sliced(1))
            EXPECT_TRUE(line.size() % emoji.size() == 0 && line == emoji.repeated(line.size() / emoji.size()))
                << emoji.toStdString() << " cut inside: " << line.toStdString();
    }
}

// A text cut to a length keeps a character whole: a surrogate pair at the cut goes with
// the cut part, and the ellipsis says more followed.
TEST(CutToLength, KeepsShortTextsAndCutsLongOnesBetweenCharacters)
{
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two code units
    const struct
    {
        QString text;
        qsizetype most;
        QString cut;
    } cases[] = {
        {QStringLiteral("abc"), 3, QStringLiteral("abc")},
        {QStringLiteral("abcd"), 3, QStringLiteral("abc…")},
        {QStringLiteral("ab") + face, 3, QStringLiteral("ab…")},
        {QStringLiteral("a") + face + QStringLiteral("b"), 3, QStringLiteral("a") + face + QStringLiteral("…")},
        {QString(), 0, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutToLength(c.text, c.most), c.cut) << c.text.toStdString() << " " << c.most;
}

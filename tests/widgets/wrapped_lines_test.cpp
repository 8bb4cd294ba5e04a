#include "widgets/wrapped_lines.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <algorithm>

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

} // namespace

#include "board/collapsed_name.h"
#include "widgets/wrapped_lines.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

// A name of a few strips' length is drawn whole, so it is centred exactly; a million
// characters give only a stretch from their middle, a little wider than the strip, at the
// cost of what shows.
TEST(CollapsedName, ALongNameGivesAStretchFromItsMiddle)
{
    QFont font;
    font.setPixelSize(13);
    const qreal room = 600;
    const QString shortName = QStringLiteral("Backlog of the year");
    EXPECT_EQ(collapsedNameShown(shortName, font, room), shortName);
    const QString aFewStrips = QStringLiteral("Harbor Nights ").repeated(20);
    ASSERT_GT(QFontMetricsF(font).horizontalAdvance(aFewStrips), room);
    EXPECT_EQ(collapsedNameShown(aFewStrips, font, room), aFewStrips);

    // Halves that differ: the middle shows where they meet.
    const QString huge = QString(500'000, u'a') + QString(500'000, u'b');
    const qint64 before = measuredCharacters();
    const QString shown = collapsedNameShown(huge, font, room);
    EXPECT_LT(measuredCharacters() - before, 20'000);
    EXPECT_GT(QFontMetricsF(font).horizontalAdvance(shown), room);
    EXPECT_LT(shown.size(), 10'000);
    EXPECT_EQ(shown.count(u'a'), shown.count(u'b'));

    // A cut never splits a character of two halves.
    const QString emoji = QString::fromUtf8("\U0001F3AE").repeated(300'000);
    const QString stretch = collapsedNameShown(QStringLiteral("x") + emoji, font, room);
    EXPECT_FALSE(stretch.front().isLowSurrogate());
    EXPECT_FALSE(stretch.back().isHighSurrogate());
}

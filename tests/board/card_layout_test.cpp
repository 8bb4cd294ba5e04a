#include "board/card_layout.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QString>

namespace {

using namespace CardLayout;

// Badges as the card draws them: 24 by 15 pixels.
QList<QSizeF> badges(int count)
{
    return QList<QSizeF>(count, QSizeF(24, 15));
}

CardContent content(qreal titleMinimum, bool trophy, int badgeCount)
{
    return CardContent{trophy, titleMinimum, 15, badges(badgeCount)};
}

// The parts a card shows.
QList<QRectF> shownParts(const CardParts& parts)
{
    QList<QRectF> shown;
    for (const QRectF& part : {parts.checkCircle, parts.cover, parts.trophy, parts.title, parts.badges}) {
        if (!part.isEmpty())
            shown << part;
    }
    return shown;
}

std::string describe(const QRectF& rect)
{
    return QStringLiteral("[%1,%2 .. %3,%4]").arg(rect.left()).arg(rect.top()).arg(rect.right()).arg(rect.bottom()).toStdString();
}

// The room right of the cover, with the check circle's room taken.
qreal roomBesideTheCover(qreal width)
{
    return width - 2 * Inset - (CheckCircleSize + Spacing) - CoverWidth - Spacing;
}

} // namespace

// Rows of as even a share as they can hold, the upper ones the larger, each ending at the
// block's trailing edge: two rows give the larger half above (1, 1 + 1, 2 + 1, 4 + 3).
TEST(CardLayout, BadgesStandInEvenRowsAlignedToTheTrailingEdge)
{
    struct Case
    {
        int count;
        int rows;
        QList<int> perRow;
    };
    const Case cases[] = {{1, 2, {1}},          {2, 2, {1, 1}},       {3, 2, {2, 1}},    {7, 2, {4, 3}},
                          {7, 3, {3, 2, 2}},    {7, 4, {2, 2, 2, 1}}, {7, 7, {1, 1, 1, 1, 1, 1, 1}},
                          {7, 1, {7}},          {0, 2, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " badges in " << c.rows << " rows");
        const BadgeRows block = badgeRows(badges(c.count), c.rows);
        ASSERT_EQ(block.badges.size(), c.count);
        QList<int> perRow;
        qreal rowTop = -1;
        for (qsizetype i = 0; i < block.badges.size(); ++i) {
            const QRectF& badge = block.badges[i];
            if (badge.top() != rowTop) {
                perRow << 0;
                rowTop = badge.top();
                if (i > 0) {
                    EXPECT_EQ(block.badges[i - 1].right(), block.size.width()) << "a row ends at the trailing edge";
                }
            } else {
                EXPECT_EQ(badge.left(), block.badges[i - 1].right() + BadgeGap);
            }
            ++perRow.last();
            EXPECT_TRUE(QRectF(QPointF(0, 0), block.size).contains(badge)) << describe(badge);
        }
        EXPECT_EQ(perRow, c.perRow);
        EXPECT_EQ(block.size.height(), c.perRow.size() * 15 + std::max<qsizetype>(c.perRow.size() - 1, 0) * BadgeGap);
    }
}

// With room, the card is one row: the title beside the cover on up to two lines, the
// badges at the trailing edge in two rows (4 + 3 for seven), the trophy leading the title.
TEST(CardLayout, ARoomyCardIsOneRowWithTwoBadgeRows)
{
    const QRectF card(10, 20, 400, 51);
    const CardContent seven = content(69, true, 7);
    EXPECT_EQ(cardHeight(400, true, seven), 51);
    const CardParts parts = cardParts(card, 1, seven);
    EXPECT_EQ(parts.checkCircle.left(), card.left() + Inset);
    EXPECT_EQ(parts.cover.left(), card.left() + Inset + CheckCircleSize + Spacing);
    EXPECT_EQ(parts.cover.size(), QSizeF(CoverWidth, CoverHeight));
    EXPECT_EQ(parts.cover.center().y(), card.center().y());
    EXPECT_EQ(parts.trophy.left(), parts.cover.right() + Spacing);
    EXPECT_EQ(parts.title.left(), parts.trophy.right() + TrophyGap);
    EXPECT_EQ(parts.titleLines, 2);
    EXPECT_EQ(parts.badgeRows, 2);
    EXPECT_EQ(parts.badges.size(), badgeRows(badges(7), 2).size);
    EXPECT_EQ(parts.badges.right(), card.right() - Inset);
    EXPECT_EQ(parts.badges.center().y(), card.center().y());
    EXPECT_EQ(parts.title.right(), parts.badges.left() - Spacing);
}

// Every width a board gives a column (a card 184 pixels wide at the narrowest) and wider,
// in and out of select mode and while the circle slides, with and without a trophy, with
// none to all seven badges and titles of narrow to wide first characters: the card is as
// tall as `cardHeight` says, every part lies within its inset, none lies over another, and
// the title has the room its first characters need.
TEST(CardLayout, EveryPartHasItsOwnPlaceAndTheTitleItsFirstCharacters)
{
    for (const qreal width : {184.0, 190.0, 200.0, 230.0, 260.0, 300.0, 400.0}) {
        for (const qreal selectMode : {0.0, 0.4, 1.0}) {
            for (const bool trophy : {false, true}) {
                for (const int badgeCount : {0, 1, 2, 3, 7}) {
                    for (const qreal titleMinimum : {30.0, 69.0, 117.0}) {
                        SCOPED_TRACE(testing::Message() << "width " << width << ", select mode " << selectMode
                                                        << ", trophy " << trophy << ", " << badgeCount
                                                        << " badges, title " << titleMinimum);
                        const CardContent shown = content(titleMinimum, trophy, badgeCount);
                        const qreal height = cardHeight(width, selectMode > 0, shown);
                        const QRectF card(10, 20, width, height);
                        const CardParts parts = cardParts(card, selectMode, shown);
                        const QRectF inside = card.adjusted(Inset, Inset, -Inset, -Inset);
                        const QList<QRectF> all = shownParts(parts);
                        for (qsizetype i = 0; i < all.size(); ++i) {
                            // The circle comes in from beyond the leading edge.
                            if (all[i] != parts.checkCircle || selectMode == 1) {
                                EXPECT_TRUE(inside.contains(all[i])) << describe(all[i]) << " leaves " << describe(inside);
                            }
                            for (qsizetype j = i + 1; j < all.size(); ++j)
                                EXPECT_FALSE(all[i].intersects(all[j])) << describe(all[i]) << " meets " << describe(all[j]);
                        }
                        EXPECT_GE(parts.title.width(), titleMinimum);
                        EXPECT_GE(parts.title.height(), 15);
                        EXPECT_EQ(parts.badgeRows > 0, badgeCount > 0);
                        EXPECT_EQ(parts.trophy.isEmpty(), !trophy);
                    }
                }
            }
        }
    }
}

// A card narrowing from roomy to the narrowest a board gives: the badges give way first,
// into more rows of fewer badges or rows of their own below the cover, and the title
// gives up its second line for a line of its own below the cover only once it has too
// little room beside the cover whatever the badges do; it never comes back beside as the
// card narrows further.
TEST(CardLayout, TheBadgesGiveWayBeforeTheTitle)
{
    for (const int badgeCount : {1, 3, 7}) {
        SCOPED_TRACE(testing::Message() << badgeCount << " badges");
        const CardContent shown = content(69, true, badgeCount);
        const qreal titleRow = TrophySize + TrophyGap + 69;
        bool titleBelow = false;
        bool badgesGaveWay = false;
        for (qreal width = 420; width >= 184; --width) {
            SCOPED_TRACE(testing::Message() << "width " << width);
            const CardParts parts = cardParts(QRectF(0, 0, width, cardHeight(width, true, shown)), 1, shown);
            const bool beside = parts.titleLines == 2;
            EXPECT_EQ(parts.title.top() >= parts.cover.bottom(), !beside);
            if (!beside) {
                EXPECT_LT(roomBesideTheCover(width), titleRow) << "the title went below with room beside the cover";
                if (!titleBelow) {
                    EXPECT_TRUE(badgesGaveWay) << "the title went below before the badges gave way";
                }
                titleBelow = true;
                continue;
            }
            EXPECT_FALSE(titleBelow) << "the title came back beside a narrower cover";
            const bool spread = parts.badgeRows == std::min(badgeCount, 2) && parts.badges.top() < parts.cover.bottom();
            if (!spread) {
                badgesGaveWay = true;
            } else {
                EXPECT_FALSE(badgesGaveWay) << "the badges stood in their two rows again";
            }
        }
        EXPECT_TRUE(badgesGaveWay);
        EXPECT_TRUE(titleBelow);
    }
}

// A card grows only for what it holds: the shortest card has no badges and a title with
// room beside the cover; the seven badges of the narrowest card in select mode stand
// below a title on a line of its own, in two rows.
TEST(CardLayout, ACardIsAsTallAsItsPartsNeed)
{
    EXPECT_EQ(cardHeight(184, false, content(60, false, 0)), 51);
    const CardContent seven = content(69, true, 7);
    const qreal tall = cardHeight(184, true, seven);
    const CardParts parts = cardParts(QRectF(0, 0, 184, tall), 1, seven);
    EXPECT_EQ(parts.titleLines, 1);
    EXPECT_EQ(parts.title.top(), parts.cover.bottom() + LineGap);
    EXPECT_EQ(parts.badgeRows, 2);
    EXPECT_EQ(parts.badges.top(), parts.title.bottom() + LineGap);
    EXPECT_EQ(tall, parts.badges.bottom() + Inset);
    // Out of select mode, without a trophy, there is room beside the cover for the title.
    const CardParts roomier = cardParts(QRectF(0, 0, 184, cardHeight(184, false, content(69, false, 7))), 0,
                                        content(69, false, 7));
    EXPECT_EQ(roomier.titleLines, 2);
    EXPECT_GE(roomier.badges.top(), roomier.cover.bottom());
}

// Outside select mode there is no circle; while it slides in, the circle pushes the
// cover along by as much as it has come in, and the card keeps the height it has with
// the circle in place.
TEST(CardLayout, TheCheckCircleSlidesInBeforeTheCover)
{
    const CardContent none = content(60, false, 0);
    const QRectF card(0, 0, 300, 51);
    EXPECT_TRUE(cardParts(card, 0, none).checkCircle.isEmpty());
    EXPECT_EQ(cardParts(card, 0, none).cover.left(), Inset);
    const CardParts half = cardParts(card, 0.5, none);
    EXPECT_EQ(half.cover.left(), Inset + (CheckCircleSize + Spacing) / 2.0);
    EXPECT_EQ(half.checkCircle.right() + Spacing, half.cover.left());
    EXPECT_EQ(half.checkCircle.center().y(), card.center().y());
    // Without badges the title runs to the inset.
    EXPECT_EQ(half.title.right(), 300 - Inset);

    const CardContent seven = content(69, true, 7);
    const qreal inSelectMode = cardHeight(184, true, seven);
    EXPECT_GT(inSelectMode, cardHeight(184, false, seven));
    const CardParts sliding = cardParts(QRectF(0, 0, 184, inSelectMode), 0.1, seven);
    EXPECT_EQ(sliding.titleLines, cardParts(QRectF(0, 0, 184, inSelectMode), 1, seven).titleLines);
}

// The room of a title's first eight characters and an ellipsis, as the first line shows
// them: characters are what a reader counts (an accent and its letter are one, as are the
// two halves of an emoji), spaces around them do not count, and a line break ends the
// first line. The room holds them as the line lays them out, with little to spare.
TEST(CardLayout, TheTitlesMinimumRoomHoldsItsFirstCharacters)
{
    QFont font;
    font.setPixelSize(13);
    const QFontMetricsF metrics(font);
    TitleMinimumWidths minimumWidth(font);
    const QString ellipsis(QChar(0x2026));
    QString accented;
    for (int i = 0; i < 8; ++i)
        accented += QStringLiteral("e\u0301");
    const QString emoji = QStringLiteral("\U0001F3AE\U0001F3AE\U0001F3AE\U0001F3AE\U0001F3AE\U0001F3AE\U0001F3AE\U0001F3AE");
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Harbor Shadow 12"), QStringLiteral("Harbor S") + ellipsis},
        {QStringLiteral("Nova"), QStringLiteral("Nova")},
        {QStringLiteral("Exactly8"), QStringLiteral("Exactly8")},
        {QStringLiteral("  Star Leg  "), QStringLiteral("Star Leg")},
        {QStringLiteral("Shadowy Crystal"), QStringLiteral("Shadowy") + ellipsis},
        {QStringLiteral("AVAVAVAVAVAV"), QStringLiteral("AVAVAVAV") + ellipsis},
        {accented + QStringLiteral(" more"), accented + ellipsis},
        {emoji + QStringLiteral(" Party"), emoji + ellipsis},
        {QStringLiteral("Ab\ncdefghijk"), QStringLiteral("Ab") + ellipsis},
    };
    for (const auto& [title, shown] : cases) {
        const qreal laidOut = metrics.horizontalAdvance(shown);
        EXPECT_GE(minimumWidth(title), laidOut) << title.toStdString();
        EXPECT_LE(minimumWidth(title), laidOut + 12) << title.toStdString();
    }
    EXPECT_EQ(minimumWidth(QString()), 0);
    EXPECT_EQ(minimumWidth(QStringLiteral("   ")), 0);
    // However long the title, only its first characters are looked at.
    const QString huge = QStringLiteral("Harbor Shadow ") + QString(1'000'000, u'x');
    EXPECT_EQ(minimumWidth(huge), minimumWidth(QStringLiteral("Harbor Shadow 12")));
}

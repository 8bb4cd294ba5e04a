#include "board/card_layout.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

// The parts a card shows, in their order along the row.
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
    return QStringLiteral("[%1 .. %2]").arg(rect.left()).arg(rect.right()).toStdString();
}

} // namespace

// Cards of the widths the board gives, from roomy to far too narrow, with and without
// select mode, a trophy and badges of one or two rows: each part stands after the one
// before it with room between, and nothing covers anything else.
TEST(CardLayout, NoPartLiesOverAnother)
{
    const QSizeF oneBadge(24, 15);
    const QSizeF sevenBadges(108, 34);
    for (const qreal width : {400.0, 184.0, 150.0, 120.0, 60.0}) {
        for (const qreal selectMode : {0.0, 0.4, 1.0}) {
            for (const bool trophy : {false, true}) {
                for (const QSizeF& badges : {QSizeF(), oneBadge, sevenBadges}) {
                    const QRectF card(10, 20, width, 51);
                    const QList<QRectF> parts = shownParts(cardParts(card, selectMode, trophy, badges));
                    SCOPED_TRACE(testing::Message() << "width " << width << ", select mode " << selectMode
                                                    << ", trophy " << trophy << ", badges " << badges.width());
                    for (qsizetype i = 1; i < parts.size(); ++i)
                        EXPECT_LE(parts[i - 1].right(), parts[i].left())
                            << describe(parts[i - 1]) << " runs into " << describe(parts[i]);
                    for (const QRectF& part : parts)
                        EXPECT_GE(part.top(), card.top() + CardLayout::Inset - 0.5) << describe(part);
                }
            }
        }
    }
}

// With room, the badges stand at the trailing edge and the title takes the room between;
// as the card narrows, the title gives way first, then the trophy, and only then do the
// badges run past the card's edge (which cuts them off).
TEST(CardLayout, TheTitleGivesWayBeforeTheBadgesLeaveTheCard)
{
    using namespace CardLayout;
    const QSizeF badges(108, 34);
    const auto partsAt = [&](qreal width) { return cardParts(QRectF(0, 0, width, 51), 1, true, badges); };

    const CardParts roomy = partsAt(400);
    EXPECT_EQ(roomy.checkCircle.left(), Inset);
    EXPECT_EQ(roomy.cover.left(), Inset + CheckCircleSize + Spacing);
    EXPECT_EQ(roomy.cover.size(), QSizeF(CoverWidth, CoverHeight));
    EXPECT_EQ(roomy.trophy.left(), roomy.cover.right() + Spacing);
    EXPECT_EQ(roomy.title.left(), roomy.trophy.right() + TrophyGap);
    EXPECT_EQ(roomy.badges.right(), 400 - Inset);
    EXPECT_EQ(roomy.title.right(), roomy.badges.left() - Spacing);

    // Narrower: only the title is shorter.
    const CardParts narrower = partsAt(300);
    EXPECT_EQ(narrower.cover, roomy.cover);
    EXPECT_EQ(narrower.trophy, roomy.trophy);
    EXPECT_EQ(narrower.title.width(), roomy.title.width() - 100);
    EXPECT_EQ(narrower.badges.right(), 300 - Inset);

    // No room for a title: the trophy still fits; then neither does it.
    const qreal rowLeft = roomy.cover.right() + Spacing;
    const qreal justTheTrophy = rowLeft + TrophySize + Spacing + badges.width() + Inset;
    const CardParts trophyOnly = partsAt(justTheTrophy);
    EXPECT_FALSE(trophyOnly.trophy.isEmpty());
    EXPECT_TRUE(trophyOnly.title.isEmpty());
    const CardParts noRow = partsAt(justTheTrophy - 1);
    EXPECT_TRUE(noRow.trophy.isEmpty());
    EXPECT_TRUE(noRow.title.isEmpty());
    EXPECT_EQ(noRow.badges.right(), justTheTrophy - 1 - Inset);

    // Narrower still: the badges keep their size right after the cover and reach past the card.
    const CardParts tooNarrow = partsAt(150);
    EXPECT_EQ(tooNarrow.badges.left(), rowLeft);
    EXPECT_EQ(tooNarrow.badges.size(), badges);
    EXPECT_GT(tooNarrow.badges.right(), 150);
}

// Outside select mode there is no circle; while it slides in, the circle pushes the
// cover along by as much as it has come in.
TEST(CardLayout, TheCheckCircleSlidesInBeforeTheCover)
{
    using namespace CardLayout;
    const QRectF card(0, 0, 300, 51);
    EXPECT_TRUE(cardParts(card, 0, false, {}).checkCircle.isEmpty());
    EXPECT_EQ(cardParts(card, 0, false, {}).cover.left(), Inset);
    const CardParts half = cardParts(card, 0.5, false, {});
    EXPECT_EQ(half.cover.left(), Inset + (CheckCircleSize + Spacing) / 2.0);
    EXPECT_EQ(half.checkCircle.right() + Spacing, half.cover.left());
    EXPECT_EQ(half.checkCircle.center().y(), card.center().y());
    // Without badges the title runs to the inset.
    EXPECT_EQ(half.title.right(), 300 - Inset);
}

#pragma once

#include <QRectF>
#include <QSizeF>

// Where the parts of a game card stand, from its leading edge: the check circle (select
// mode), the cover, the title row (a trophy, then the title), a flexible space, and the
// badge column at the trailing edge. No part lies over another. A row too narrow for all
// of them takes its room from the title first; what still does not fit reaches past the
// card's trailing edge, where the card cuts it off.
namespace CardLayout {
constexpr int Inset = 8;
constexpr int Spacing = 12;
constexpr int CheckCircleSize = 18;
constexpr int CoverWidth = 75;
constexpr int CoverHeight = 35;
constexpr int TrophySize = 11;
constexpr int TrophyGap = 4;
} // namespace CardLayout

struct CardParts
{
    // Empty outside select mode.
    QRectF checkCircle;
    QRectF cover;
    // Empty without a trophy, or when the title row has no room for it.
    QRectF trophy;
    // The title's own room, after the trophy and within the inset; empty when the row has
    // none left.
    QRectF title;
    // Empty without badges; it may reach past the card.
    QRectF badges;
};

// `selectModeProgress` runs from 0 (no check circle) to 1 (the circle in place) while
// select mode comes and goes: the circle slides in from beyond the leading edge and
// pushes the rest along. `badgeColumn` is the size of both badge rows together (empty
// for none).
CardParts cardParts(const QRectF& card, qreal selectModeProgress, bool hasTrophy, const QSizeF& badgeColumn);

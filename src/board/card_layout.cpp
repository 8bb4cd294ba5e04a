#include "board/card_layout.h"

#include <algorithm>

CardParts cardParts(const QRectF& card, qreal selectModeProgress, bool hasTrophy, const QSizeF& badgeColumn)
{
    using namespace CardLayout;
    CardParts parts;
    const qreal centreY = card.center().y();
    const qreal start = card.left() + Inset;
    const qreal end = card.right() - Inset;
    const qreal slide = (CheckCircleSize + Spacing) * selectModeProgress;

    if (selectModeProgress > 0)
        parts.checkCircle = QRectF(start - (CheckCircleSize + Spacing) + slide, centreY - CheckCircleSize / 2.0,
                                   CheckCircleSize, CheckCircleSize);
    parts.cover = QRectF(start + slide, centreY - CoverHeight / 2.0, CoverWidth, CoverHeight);

    // The badges keep their size and stand at the trailing edge while there is room,
    // else right after the cover; the title row takes what lies between.
    const qreal rowLeft = parts.cover.right() + Spacing;
    qreal rowRight = end;
    if (!badgeColumn.isEmpty()) {
        const qreal badgeLeft = std::max(end - badgeColumn.width(), rowLeft);
        parts.badges = QRectF(QPointF(badgeLeft, centreY - badgeColumn.height() / 2), badgeColumn);
        rowRight = badgeLeft - Spacing;
    }

    qreal titleLeft = rowLeft;
    if (hasTrophy) {
        // The trophy leads the row: without room for it, the row shows nothing.
        if (rowLeft + TrophySize > rowRight)
            return parts;
        parts.trophy = QRectF(rowLeft, centreY - TrophySize / 2.0, TrophySize, TrophySize);
        titleLeft = parts.trophy.right() + TrophyGap;
    }
    if (titleLeft < rowRight)
        parts.title = QRectF(titleLeft, card.top() + Inset, rowRight - titleLeft, card.height() - 2 * Inset);
    return parts;
}

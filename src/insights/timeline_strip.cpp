/*
 * Lays out the timeline's nodes in a row with a fixed step. Each item's era is stored in a mutable
 * per-item list the first time it is asked for, so decade capsules and ribbon stops share one
 * lookup.
 */
#include "insights/timeline_strip.h"

#include "insights/timeline_eras.h"
#include "model/board_column.h"
#include "model/game.h"

#include <algorithm>
#include <cmath>

bool showsTrophy(const Game& game)
{
    const BoardColumn* column = game.column();
    return column && column->category() == ColumnCategory::Finished;
}

TimelineStrip::TimelineStrip(QList<TimelineItem> items) : m_items(std::move(items)), m_eras(m_items.size(), qint8(-1))
{
}

int TimelineStrip::eraIndex(int index) const
{
    // -1 marks an era not yet worked out; the six eras fit in a qint8.
    qint8& era = m_eras[index];
    if (era < 0)
        era = qint8(timelineEraIndex(m_items[index]));
    return era;
}

bool TimelineStrip::showsDecadeCapsule(int index) const
{
    return index == 0 || eraIndex(index - 1) != eraIndex(index);
}

qreal TimelineStrip::rowWidth() const
{
    if (m_items.isEmpty())
        return 2 * RowPadding;
    // Three items give 64 + 192 × 3 − 32 = 608, because the last node has no spacing after it.
    return 2 * RowPadding + NodeStep * count() - NodeSpacing;
}

std::optional<std::pair<int, int>> TimelineStrip::nodesBetween(qreal left, qreal right) const
{
    if (m_items.isEmpty() || right < left)
        return std::nullopt;
    // Node i spans [nodeLeft(i), nodeLeft(i) + NodeWidth].
    const int first = std::max(0, int(std::ceil((left - RowPadding - NodeWidth) / NodeStep)));
    // A node reaches into the stretch when its left edge is at or before right: right 400 gives
    // floor(368 / 192) = 1.
    const int last = std::min(count() - 1, int(std::floor((right - RowPadding) / NodeStep)));
    if (first > last)
        return std::nullopt;
    return std::pair{first, last};
}

std::optional<TimelineStrip::Ribbon> TimelineStrip::ribbon() const
{
    if (m_items.isEmpty())
        return std::nullopt;
    return Ribbon{count(), NodeStep * count() + 2 * RibbonOverhang, -RibbonOverhang};
}

QColor TimelineStrip::ribbonStop(int index) const
{
    return timelineEraColor(eraIndex(index));
}

#pragma once

#include "model/timeline_item.h"

#include <QColor>
#include <QList>

#include <optional>
#include <utility>

class Game;

// A game node carries a trophy when the game's column is finished, whatever the column
// is called.
bool showsTrophy(const Game& game);

// The release timeline's line of shown items: where each node stands, which nodes carry a
// decade capsule and what the wave ribbon behind them is given. Positions follow the
// order of the items, not the time between them. An item's era is worked out when it is
// first asked for, so a line of tens of thousands of games costs only what is drawn.
// Main thread only.
class TimelineStrip
{
public:
    // Points. Each node is a column of NodeWidth × NodeHeight with NodeSpacing between
    // nodes and RowPadding before the first and after the last.
    static constexpr qreal NodeWidth = 160;
    static constexpr qreal NodeHeight = 514;
    static constexpr qreal NodeSpacing = 32;
    static constexpr qreal RowPadding = 32;
    static constexpr qreal NodeStep = NodeWidth + NodeSpacing;
    // The ribbon reaches this far past the row at each end.
    static constexpr qreal RibbonOverhang = 300;

    TimelineStrip() = default;
    explicit TimelineStrip(QList<TimelineItem> items);

    int count() const { return int(m_items.size()); }
    const QList<TimelineItem>& items() const { return m_items; }
    const TimelineItem& item(int index) const { return m_items[index]; }

    int eraIndex(int index) const;
    // The first node, and every node whose era differs from the node before it.
    bool showsDecadeCapsule(int index) const;

    // The left edge of a node, from the left edge of the row.
    static qreal nodeLeft(int index) { return RowPadding + NodeStep * index; }
    // The row with its padding: 64 points when empty.
    qreal rowWidth() const;
    // The nodes that reach into [left, right] of the row, first and last; none when no
    // node does.
    std::optional<std::pair<int, int>> nodesBetween(qreal left, qreal right) const;

    // What the ribbon is given: one colour stop per item (the item's era colour, launches
    // too), a width of 192 per item plus 600, placed 300 points left of the row. None
    // when nothing is shown.
    struct Ribbon
    {
        int itemCount = 0;
        qreal totalWidth = 0;
        qreal left = 0; // from the left edge of the row
    };
    std::optional<Ribbon> ribbon() const;
    QColor ribbonStop(int index) const;

private:
    QList<TimelineItem> m_items;
    mutable QList<qint8> m_eras; // -1 until worked out
};

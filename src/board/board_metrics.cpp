#include "board/board_metrics.h"

#include <algorithm>
#include <ranges>

BoardColumnWidths boardColumnWidths(double boardWidth, int columnCount, int collapsedCount)
{
    using namespace BoardMetrics;
    const int expandedCount = columnCount - collapsedCount;
    BoardColumnWidths widths;
    widths.raw = expandedCount > 0
        ? (boardWidth - 2 * RowMargin - ColumnSpacing * std::max(columnCount - 1, 0)
           - CollapsedColumnWidth * collapsedCount) / expandedCount
        : MinimumColumnWidth;
    widths.expanded = std::max<double>(widths.raw, MinimumColumnWidth);
    widths.showsScrollBar = widths.raw < MinimumColumnWidth;
    return widths;
}

void BoardRowGeometry::setWidths(std::vector<int> widths)
{
    m_widths = std::move(widths);
    m_lefts.resize(m_widths.size());
    int left = BoardMetrics::RowMargin;
    for (size_t i = 0; i < m_widths.size(); ++i) {
        m_lefts[i] = left;
        left += m_widths[i] + BoardMetrics::ColumnSpacing;
    }
}

int BoardRowGeometry::totalWidth() const
{
    using namespace BoardMetrics;
    if (m_widths.empty())
        return 2 * RowMargin;
    return m_lefts.back() + m_widths.back() + RowMargin;
}

std::pair<int, int> BoardRowGeometry::columnsWithin(int from, int to) const
{
    if (from >= to)
        return {0, 0};
    // Both edges rise with the index: the first column whose right edge lies past `from`,
    // then the first whose left edge lies at `to` or beyond.
    const auto columns = std::views::iota(0, count());
    const auto firstPast = std::ranges::partition_point(columns, [&](int i) { return m_lefts[i] + m_widths[i] <= from; });
    const auto firstAfter = std::ranges::partition_point(firstPast, columns.end(), [&](int i) { return m_lefts[i] < to; });
    const int first = int(firstPast - columns.begin());
    const int last = int(firstAfter - columns.begin());
    return {first, last};
}

int BoardRowGeometry::nearestColumn(int x) const
{
    if (m_widths.empty())
        return -1;
    // The first column whose right edge lies past `x`, or the one before it when `x` lies
    // in the gap before it, nearer to that one's last pixel.
    const auto [first, last] = columnsWithin(x, x + 1);
    if (first == count())
        return count() - 1;
    if (first == last && first > 0 && x - (m_lefts[first - 1] + m_widths[first - 1] - 1) <= m_lefts[first] - x)
        return first - 1;
    return first;
}

bool BoardRowGeometry::isInMargin(int x, int y, int height) const
{
    using namespace BoardMetrics;
    if (m_widths.empty())
        return true;
    return x < m_lefts.front() || x >= m_lefts.back() + m_widths.back() || y < RowMargin || y >= height - RowMargin;
}

int dragScrollStep(int position, int extent, int margin)
{
    // A view narrower than both margins scrolls nowhere rather than both ways.
    if (extent < 2 * margin)
        return 0;
    if (position < margin)
        return -BoardMetrics::DragScrollStep;
    if (position >= extent - margin)
        return BoardMetrics::DragScrollStep;
    return 0;
}

#include "board/board_metrics.h"

#include <algorithm>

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

int dragScrollStep(int x, int width)
{
    using namespace BoardMetrics;
    // A board narrower than both margins scrolls nowhere rather than both ways.
    if (width < 2 * DragScrollMargin)
        return 0;
    if (x < DragScrollMargin)
        return -DragScrollStep;
    if (x >= width - DragScrollMargin)
        return DragScrollStep;
    return 0;
}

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

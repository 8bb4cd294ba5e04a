#pragma once

#include <utility>
#include <vector>

// The board row's measures, in device-independent pixels.
namespace BoardMetrics {
constexpr int RowMargin = 20;
constexpr int ColumnSpacing = 16;
constexpr int CollapsedColumnWidth = 64;
constexpr int MinimumColumnWidth = 200;
// A drag this near the board's left or right edge scrolls the row that way; a drag near
// an edge of the board or of a list of cards scrolls it this far at each tick.
constexpr int DragScrollMargin = 40;
constexpr int DragScrollStep = 12;
constexpr int DragScrollIntervalMs = 30;
} // namespace BoardMetrics

// The width every expanded column of the board gets.
struct BoardColumnWidths
{
    // The board's width left after the margins, the gaps and the collapsed columns,
    // shared equally by the expanded columns (200 when there is none).
    double raw = 0;
    // Never narrower than the minimum.
    double expanded = 0;
    // Only when the row at its minimum widths overflows the board.
    bool showsScrollBar = false;
};

BoardColumnWidths boardColumnWidths(double boardWidth, int columnCount, int collapsedCount);

// Where each column of the board's row stands: its width, then the next one a gap
// further, between the row's margins. A row of thousands of columns is laid out from
// their widths alone, and the columns that reach into a stretch of it are found by
// halving, so only those need a view.
class BoardRowGeometry
{
public:
    void setWidths(std::vector<int> widths);

    int count() const { return int(m_widths.size()); }
    int left(int index) const { return m_lefts[index]; }
    int width(int index) const { return m_widths[index]; }
    // From the leading margin to the trailing one.
    int totalWidth() const;
    // The columns [first, last) that reach into the row's stretch [from, to).
    std::pair<int, int> columnsWithin(int from, int to) const;
    // The column nearest to `x` along the row: the one it lies in, else the one whose edge
    // is closer (the earlier of two as close); -1 in a row of none.
    int nearestColumn(int x) const;
    // Whether a point of the row, `height` tall, lies in its margins: before the first
    // column, after the last, or above or below the columns. The gaps between columns
    // are no margin.
    bool isInMargin(int x, int y, int height) const;

private:
    std::vector<int> m_widths;
    std::vector<int> m_lefts;
};

// How far a drag at `position` across a view `extent` long scrolls it at each tick: back
// within `margin` of the start, on within `margin` of the end, not at all in between.
// The board's row and each column's list of cards scroll by it.
int dragScrollStep(int position, int extent, int margin = BoardMetrics::DragScrollMargin);

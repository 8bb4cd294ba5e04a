/*
 * Keeps a grid of flags over the plot, one per square cell, marking the cells that placed titles
 * cover. The constructor sizes the grid once. cellsOf maps a rectangle to a range of cells,
 * isTaken reads one cell, and place checks a range and then fills it.
 */
#include "insights/title_placement.h"

#include <algorithm>
#include <cmath>

// A cell size below 1 is raised to 1, and the grid keeps at least one cell each way: a 100 × 50
// plot with cells of 30 has 4 × 2 cells.
TitlePlacement::TitlePlacement(const QRectF& plot, qreal cellSize)
    : m_plot(plot.normalized())
    , m_cellSize(std::max<qreal>(cellSize, 1))
    , m_columns(std::max(1, int(std::ceil(m_plot.width() / m_cellSize))))
    , m_rows(std::max(1, int(std::ceil(m_plot.height() / m_cellSize))))
    , m_taken(size_t(m_columns) * size_t(m_rows), false)
{
}

TitlePlacement::CellSpan TitlePlacement::cellsOf(const QRectF& rect) const
{
    // Half-open: a title ending on a cell's edge does not take the cell beyond it.
    const auto first = [this](qreal offset, int count) {
        return std::clamp(int(std::floor(offset / m_cellSize)), 0, count - 1);
    };
    const auto last = [this](qreal offset, int count) {
        // A right edge of 60 with cells of 30 gives ceil(2) − 1 = 1, so cell 2 stays free.
        return std::clamp(int(std::ceil(offset / m_cellSize)) - 1, 0, count - 1);
    };
    return {first(rect.left() - m_plot.left(), m_columns), last(rect.right() - m_plot.left(), m_columns),
            first(rect.top() - m_plot.top(), m_rows), last(rect.bottom() - m_plot.top(), m_rows)};
}

bool TitlePlacement::isTaken(const QPointF& point) const
{
    if (!m_plot.contains(point))
        return true;
    const CellSpan cell = cellsOf(QRectF(point, point));
    return m_taken[size_t(cell.firstRow) * size_t(m_columns) + size_t(cell.firstColumn)];
}

bool TitlePlacement::place(const QRectF& title)
{
    if (title.isEmpty() || !m_plot.contains(title))
        return false;
    const CellSpan span = cellsOf(title);
    for (int row = span.firstRow; row <= span.lastRow; ++row)
        for (int column = span.firstColumn; column <= span.lastColumn; ++column)
            if (m_taken[size_t(row) * size_t(m_columns) + size_t(column)])
                return false;
    for (int row = span.firstRow; row <= span.lastRow; ++row)
        std::fill_n(m_taken.begin() + qsizetype(row) * m_columns + span.firstColumn,
                    span.lastColumn - span.firstColumn + 1, true);
    return true;
}

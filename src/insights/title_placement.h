#pragma once

#include <QPointF>
#include <QRectF>

#include <vector>

// Where the titles of a crowded plot go, first come first served: a title is drawn only
// when it lies wholly inside the plot and overlaps no title placed before it. The plot
// is cut into square cells and a placed title takes every cell it touches, so a test
// costs the cells of one title whatever the number of titles (conservative: two titles
// that come close without touching may still share a cell).
class TitlePlacement
{
public:
    TitlePlacement(const QRectF& plot, qreal cellSize);

    // The cell under the point is taken, or the point is off the plot: a title covering
    // the point cannot be placed. Cheaper than measuring the title first.
    bool isTaken(const QPointF& point) const;
    // Takes the title's cells and says true when it fits; otherwise changes nothing.
    bool place(const QRectF& title);

private:
    struct CellSpan
    {
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    CellSpan cellsOf(const QRectF& rect) const;

    QRectF m_plot;
    qreal m_cellSize;
    int m_columns;
    int m_rows;
    std::vector<bool> m_taken;
};

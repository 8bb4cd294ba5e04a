#pragma once

#include <QGraphicsObject>

#include <functional>

class QChart;

// Marks painted over a chart's plot in one pass, where the chart library would make one
// item per mark: the dots and titles of thousands of rated games, the labels over bars.
// The painting is kept as a picture of the item and redone only when the plot moves.
class ChartOverlay : public QGraphicsObject
{
    Q_OBJECT

public:
    // Paints in the chart's coordinates, given the plot area.
    using Painter = std::function<void(QPainter& painter, const QRectF& plotArea)>;

    ChartOverlay(QChart* chart, Painter painter);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QChart* m_chart;
    Painter m_painter;
};

/*
 * Draws marks supplied by the caller over a QChart as a child item. The painter is called with the
 * chart's current plot area, inside a save/restore pair.
 */
#include "insightsview/chart_overlay.h"

#include <QChart>
#include <QPainter>

ChartOverlay::ChartOverlay(QChart* chart, Painter painter)
    : QGraphicsObject(chart)
    , m_chart(chart)
    , m_painter(std::move(painter))
{
    setZValue(10); // above the grid and the series
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    connect(chart, &QChart::plotAreaChanged, this, [this] {
        // Called before update because boundingRect follows the chart's size.
        prepareGeometryChange();
        update();
    });
}

QRectF ChartOverlay::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_chart->size());
}

void ChartOverlay::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    m_painter(*painter, m_chart->plotArea());
    painter->restore();
}

#include "insightsview/chart_overlay.h"

#include <QChart>
#include <QPainter>

ChartOverlay::ChartOverlay(QChart* chart, Painter painter)
    : QGraphicsItem(chart)
    , m_chart(chart)
    , m_painter(std::move(painter))
{
    setZValue(10); // over the series, under nothing the chart draws on top
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [this] {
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

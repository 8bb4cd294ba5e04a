/*
 * Draws a spinning busy indicator: a faint ring in the secondary colour with a 100-degree arc in
 * the primary colour over it. A looping animation runs from 0 to 360 over 900 ms. Each value
 * change schedules a repaint, and paintEvent turns the arc by the current value. Showing the
 * widget starts the animation and hiding it stops it.
 */
#include "widgets/busy_indicator.h"

#include "widgets/palette_style.h"

#include <QPainter>
#include <QVariantAnimation>

BusyIndicator::BusyIndicator(QWidget* parent, int side)
    : QWidget(parent)
    , m_side(side)
    , m_rotation(new QVariantAnimation(this))
{
    setFixedSize(side, side);
    m_rotation->setStartValue(0.0);
    m_rotation->setEndValue(360.0);
    m_rotation->setDuration(900);
    // A loop count of -1 repeats until stop() is called.
    m_rotation->setLoopCount(-1);
    connect(m_rotation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = 2;
    // Inset by the pen width so the stroke stays inside the widget's edge.
    const QRectF circle = QRectF(rect()).adjusted(width, width, -width, -width);
    painter.setPen(QPen(PaletteStyle::withOpacity(PaletteStyle::secondary(palette()), 0.4), width));
    painter.drawEllipse(circle);
    painter.setPen(QPen(PaletteStyle::primary(palette()), width, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise.
    const int start = int(-m_rotation->currentValue().toReal() * 16);
    painter.drawArc(circle, start, 100 * 16);
}

void BusyIndicator::showEvent(QShowEvent* event)
{
    m_rotation->start();
    QWidget::showEvent(event);
}

void BusyIndicator::hideEvent(QHideEvent* event)
{
    m_rotation->stop();
    QWidget::hideEvent(event);
}

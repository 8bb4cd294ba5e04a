/*
 * Paints a widget's background as a rounded rectangle in the palette's base colour at a set
 * opacity. An optional 1-pixel outline, turned on by setOutline, is drawn inside it, and
 * setOutline repaints.
 */
#include "insightsview/rounded_panel.h"

#include "widgets/palette_style.h"

#include <QPainter>
#include <QPainterPath>

RoundedPanel::RoundedPanel(qreal radius, qreal opacity, QWidget* parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_opacity(opacity)
{
}

void RoundedPanel::setOutline(const QColor& color)
{
    m_outline = color;
    update();
}

void RoundedPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(panel, PaletteStyle::withOpacity(palette().color(QPalette::Base), m_opacity));
    if (m_outline.isValid()) {
        // Along the inside of the edge, so the clip of the panel does not halve it.
        QPainterPath edge;
        // The radius shrinks by the same half pixel, so the outline's curve stays parallel to the
        // fill's.
        edge.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius - 0.5, m_radius - 0.5);
        painter.strokePath(edge, QPen(m_outline, 1));
    }
}

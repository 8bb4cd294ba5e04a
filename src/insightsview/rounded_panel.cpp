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

void RoundedPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(panel, PaletteStyle::withOpacity(palette().color(QPalette::Base), m_opacity));
}

#include "inspector/column_badge.h"

#include "inspector/game_details_panel_state.h"
#include "inspector/inspector_field_style.h"
#include "model/board_column.h"
#include "model/color_hex.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int HorizontalPadding = 8;
constexpr int VerticalPadding = 3;
constexpr int Spacing = 6;
constexpr qreal DotSize = 7;

} // namespace

ColumnBadge::ColumnBadge(GameDetailsPanelState& panel, QWidget* parent)
    : QWidget(parent)
{
    setFont(InspectorFieldStyle::caption(font(), QFont::Bold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&panel, &GameDetailsPanelState::gameChanged, this, &ColumnBadge::watch);
    watch(panel.game());
}

QString ColumnBadge::text() const
{
    return m_column ? m_column->name() : QString();
}

QColor ColumnBadge::colour() const
{
    return m_column ? colorFromHex(m_column->colorHex()) : QColor();
}

void ColumnBadge::watch(Game* game)
{
    disconnect(m_gameConnection);
    m_game = game;
    if (game) {
        m_gameConnection = connect(game, &Game::changed, this, [this](Game::Field field) {
            if (field == Game::Field::Column)
                followColumn();
        });
    }
    followColumn();
}

void ColumnBadge::followColumn()
{
    disconnect(m_columnConnection);
    m_column = m_game ? m_game->column() : nullptr;
    if (m_column) {
        m_columnConnection = connect(m_column, &BoardColumn::changed, this, [this](BoardColumn::Field field) {
            if (field == BoardColumn::Field::Name || field == BoardColumn::Field::ColorHex) {
                updateGeometry();
                update();
            }
        });
    }
    setVisible(m_column);
    updateGeometry();
    update();
}

QSize ColumnBadge::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const qreal width = HorizontalPadding + DotSize + Spacing + metrics.horizontalAdvance(text()) + HorizontalPadding;
    const qreal height = VerticalPadding + std::max<qreal>(DotSize, metrics.height()) + VerticalPadding;
    return {int(std::ceil(width)), int(std::ceil(height))};
}

void ColumnBadge::paintEvent(QPaintEvent*)
{
    if (!m_column)
        return;
    const QColor tint = colour();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = capsule.height() / 2;
    QPainterPath shape;
    shape.addRoundedRect(capsule, radius, radius);
    painter.fillPath(shape, InspectorFieldStyle::withOpacity(tint, 0.2));

    const qreal middle = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(QRectF(HorizontalPadding, middle - DotSize / 2, DotSize, DotSize));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(HorizontalPadding + DotSize + Spacing, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(InspectorFieldStyle::withOpacity(tint, 0.4), 1));
    painter.drawPath(shape);
}

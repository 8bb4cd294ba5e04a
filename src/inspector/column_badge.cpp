/*
 * Shows the board column of the panel's game as a capsule widget. The constructor follows the
 * panel's game. watch keeps one connection to that game's changes, and followColumn keeps a second
 * one to its current column, so a column move, a rename or a recolour updates both size and paint.
 * The size hints measure the capsule around the name, or around a lone ellipsis at the minimum.
 * paintEvent draws the tint, the colour dot, the elided name and the outline, in that order.
 */
#include "inspector/column_badge.h"

#include "inspector/game_details_panel_state.h"
#include "inspector/inspector_field_style.h"
#include "model/board_column.h"
#include "model/color_hex.h"
#include "widgets/wrapped_lines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>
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
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(&panel, &GameDetailsPanelState::gameChanged, this, &ColumnBadge::watch);
    // Called once here so the badge starts with the game shown now rather than waiting for the
    // next change.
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
    // The old game's connection is dropped first, so a game no longer shown can't move the badge.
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
    // Read again on each game change and on each column change of the game. The second connection
    // follows only the fields of the column itself.
    m_column = m_game ? m_game->column() : nullptr;
    if (m_column) {
        m_columnConnection = connect(m_column, &BoardColumn::changed, this, [this](BoardColumn::Field field) {
            if (field == BoardColumn::Field::Name || field == BoardColumn::Field::ColorHex) {
                updateGeometry();
                update();
            }
        });
    }
    // Hidden with no column. Geometry is updated too, since the name's width sets the size hint.
    setVisible(m_column);
    updateGeometry();
    update();
}

QSize ColumnBadge::capsuleSize(qreal nameWidth) const
{
    const qreal width = HorizontalPadding + DotSize + Spacing + nameWidth + HorizontalPadding;
    // The taller of the dot and the font line sets the height. For example, a 13.5 line gives 3 +
    // 13.5 + 3 = 19.5, rounded up to 20.
    const qreal height = VerticalPadding + std::max<qreal>(DotSize, QFontMetricsF(font()).height()) + VerticalPadding;
    return {int(std::ceil(width)), int(std::ceil(height))};
}

QSize ColumnBadge::sizeHint() const
{
    // The whole name, up to the width of the screen: a name may be a million characters
    // long, and is measured only as far as it could show.
    const qreal widest = screen()->availableGeometry().width();
    return capsuleSize(std::min(widest, advanceUpTo(text(), font(), widest)));
}

QSize ColumnBadge::minimumSizeHint() const
{
    // Leaves room for the dot, the paddings and an ellipsis alone.
    return capsuleSize(QFontMetricsF(font()).horizontalAdvance(QStringLiteral("\u2026")));
}

void ColumnBadge::paintEvent(QPaintEvent*)
{
    if (!m_column)
        return;
    const QColor tint = colour();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the one-pixel outline drawn last stays inside the widget.
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A radius of half the height makes both ends fully round.
    const qreal radius = capsule.height() / 2;
    QPainterPath shape;
    shape.addRoundedRect(capsule, radius, radius);
    painter.fillPath(shape, InspectorFieldStyle::withOpacity(tint, 0.2));

    const qreal middle = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(QRectF(HorizontalPadding, middle - DotSize / 2, DotSize, DotSize));
    painter.setPen(palette().color(QPalette::WindowText));
    const qreal nameLeft = HorizontalPadding + DotSize + Spacing;
    // The name gets one pixel more than the space between its left edge and the right padding.
    const QRectF nameRoom(nameLeft, 0, width() - nameLeft - HorizontalPadding + 1, height());
    painter.drawText(nameRoom, Qt::AlignLeft | Qt::AlignVCenter, elidedLine(text(), font(), nameRoom.width()));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(InspectorFieldStyle::withOpacity(tint, 0.4), 1));
    painter.drawPath(shape);
}

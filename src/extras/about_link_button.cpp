/*
 * Draws and drives one clickable link row. The constructor hooks clicks to the given action and
 * binds a spring animation to the hoverProgress property. Pointer enter and leave flip the
 * hovering flag, which sends that spring toward 1 or 0, and each value it writes triggers a
 * repaint. The paint scales the tile and blends its fill, border, symbol, arrow and title from
 * resting to the row colour by that progress, and draws a focus ring only after keyboard focus.
 */
#include "extras/about_link_button.h"

#include "widgets/palette_style.h"
#include "widgets/spring_animation.h"
#include "widgets/symbol_image.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int PaddingX = 16;
constexpr int PaddingY = 12;
constexpr int IconSlotWidth = 24;
constexpr int IconSize = 17;
constexpr int ArrowSize = 11;
constexpr int Gap = 12;
// At full hover a 232-wide tile (240 less 4 of growth room on each side) grows to about 236.6,
// which is 2.3 per side and so stays within the room kept free.
constexpr qreal HoverScale = 1.02;
constexpr Spring HoverSpring{0.3, 0.7};

QFont titleFont(QFont font)
{
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    return font;
}

} // namespace

AboutLinkButton::AboutLinkButton(QString icon, const QString& title, QColor color, std::function<void()> action,
                                 QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(std::move(icon))
    , m_color(std::move(color))
    , m_hoverAnimation(new SpringAnimation(this, "hoverProgress", this))
{
    setText(title);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    // The action is moved into the lambda and runs once per clicked signal, ignoring the signal's
    // checked argument.
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

void AboutLinkButton::setHoverProgress(qreal progress)
{
    m_hoverProgress = progress;
    update();
}

QSize AboutLinkButton::sizeHint() const
{
    // The height is the taller of the title line and the icon, plus the padding and the growth
    // room; a 17 px line gives 17 + 24 + 2 = 43.
    const int lineHeight = std::max(QFontMetrics(titleFont(font())).height(), IconSize);
    return {240, lineHeight + 2 * PaddingY + 2 * GrowthRoomY};
}

void AboutLinkButton::setHovering(bool hovering)
{
    // Repeated enter or leave events leave the running spring alone instead of restarting it.
    if (hovering == m_isHovering)
        return;
    m_isHovering = hovering;
    m_hoverAnimation->animateTo(hovering ? 1 : 0, HoverSpring);
}

void AboutLinkButton::enterEvent(QEnterEvent* event)
{
    setHovering(true);
    QAbstractButton::enterEvent(event);
}

void AboutLinkButton::leaveEvent(QEvent* event)
{
    setHovering(false);
    QAbstractButton::leaveEvent(event);
}

void AboutLinkButton::focusInEvent(QFocusEvent* event)
{
    // Recomputed on each focus-in, so focus given by a click or by code shows no ring.
    m_showsFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void AboutLinkButton::paintEvent(QPaintEvent*)
{
    using namespace PaletteStyle;
    const QPalette& pal = palette();
    const qreal t = m_hoverProgress;
    // Colours blend by the clamped value, so an overshooting spring never mixes past either end.
    // The scale below uses t itself and so bounces slightly.
    const qreal shown = std::clamp(t, 0.0, 1.0);
    const QColor white = Qt::white;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tile = QRectF(rect()).adjusted(GrowthRoomX, GrowthRoomY, -GrowthRoomX, -GrowthRoomY);
    const qreal scale = 1 + (HoverScale - 1) * t;
    painter.translate(tile.center());
    painter.scale(scale, scale);
    painter.translate(-tile.center());

    QPainterPath shape;
    shape.addRoundedRect(tile, 10, 10);
    painter.fillPath(shape, mix(withOpacity(secondary(pal), 0.1), m_color, shown));
    // The border fades from 0.3 opacity at rest to nothing once the tile is fully filled.
    painter.strokePath(shape, QPen(withOpacity(m_color, 0.3 * (1 - shown)), 1));
    if (m_showsFocus && hasFocus())
        painter.strokePath(shape, QPen(accent(pal), 2));

    const qreal dpr = devicePixelRatioF();
    qreal x = tile.left() + PaddingX;
    const qreal midY = tile.center().y();
    const QPixmap icon = symbolImage(m_icon, mix(m_color, white, shown), IconSize, dpr);
    // Centred in its 24 px slot: (24 - 17) / 2 = 3.5 px in from the slot's left edge.
    painter.drawPixmap(QPointF(x + (IconSlotWidth - IconSize) / 2.0, midY - IconSize / 2.0), icon);
    x += IconSlotWidth + Gap;

    const QPixmap arrow =
        symbolImage(QStringLiteral("arrow.up.right"), mix(withOpacity(secondary(pal), 0.5), withOpacity(white, 0.7), shown),
                    ArrowSize, dpr);
    const qreal arrowX = tile.right() - PaddingX - ArrowSize;
    painter.drawPixmap(QPointF(arrowX, midY - ArrowSize / 2.0), arrow);

    painter.setFont(titleFont(font()));
    painter.setPen(mix(primary(pal), white, shown));
    const QRectF titleRect(x, tile.top(), arrowX - Gap - x, tile.height());
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, text());
}

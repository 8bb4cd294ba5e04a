/*
 * Draws a fixed-size round button that shows a named symbol. While the button is current, a faint
 * accent circle fills its frame and the symbol takes the accent colour; otherwise the symbol uses
 * the secondary colour. When disabled, both take the palette's disabled text colour. setCurrent
 * repaints only when the state actually changes.
 */
#include "mainwindow/view_mode_button.h"

#include "widgets/palette_style.h"
#include "widgets/symbol_image.h"

#include <QPainter>

namespace {

constexpr qreal ViewModeSymbolSize = 16;
constexpr qreal CurrentCircleOpacity = 0.18;

} // namespace

ViewModeButton::ViewModeButton(const QString& symbol, const QString& text, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
{
    setText(text);
    setToolTip(text);
    setAccessibleName(text);
    setFixedSize(Side, Side);
    setCursor(Qt::PointingHandCursor);
    // With no focus policy, clicking the button leaves keyboard focus on whatever widget already
    // had it.
    setFocusPolicy(Qt::NoFocus);
}

void ViewModeButton::setCurrent(bool current)
{
    if (m_isCurrent == current)
        return;
    m_isCurrent = current;
    update();
}

void ViewModeButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Disabled, it greys as the toolbar's other buttons do.
    const QColor disabled = palette().color(QPalette::Disabled, QPalette::ButtonText);
    const QColor accent = isEnabled() ? PaletteStyle::accent(palette()) : disabled;
    if (m_isCurrent) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(PaletteStyle::withOpacity(accent, CurrentCircleOpacity));
        painter.drawEllipse(QRectF(rect()));
    }
    const QColor rest = isEnabled() ? PaletteStyle::secondary(palette()) : disabled;
    const QColor color = m_isCurrent ? accent : rest;
    const QPixmap symbol = symbolImage(m_symbol, color, ViewModeSymbolSize, devicePixelRatioF());
    // Centres the 16-pixel symbol: in the 28-pixel frame, the corner lies at (28 − 16) / 2 = 6 on
    // each axis.
    const QPointF corner((width() - ViewModeSymbolSize) / 2, (height() - ViewModeSymbolSize) / 2);
    painter.drawPixmap(corner, symbol);
}

/*
 * Paints a symbol image as a chromeless button. The colour comes from the tint applied to the
 * palette at each paint, and the image turns about its centre. Each setter stores its value and
 * calls update().
 */
#include "widgets/symbol_button.h"

#include "widgets/symbol_image.h"

#include <QPainter>

#include <cmath>

SymbolButton::SymbolButton(QString symbol, qreal size, Tint tint, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(std::move(symbol))
    , m_size(size)
    , m_tint(std::move(tint))
{
    // sizeHint rounds the size up, so a size of 17.5 gives a fixed 18 by 18 widget.
    setFixedSize(sizeHint());
    setAccessibleName(m_symbol);
}

void SymbolButton::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    setAccessibleName(m_symbol);
    update();
}

void SymbolButton::setTint(Tint tint)
{
    m_tint = std::move(tint);
    update();
}

void SymbolButton::setRotation(qreal degrees)
{
    m_rotation = degrees;
    update();
}

QSize SymbolButton::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return {side, side};
}

void SymbolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Translating to the centre before rotating makes the image, drawn at minus half its size,
    // turn about the middle.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(m_rotation);
    const QPixmap image = symbolImage(m_symbol, currentColor(), m_size, devicePixelRatioF());
    painter.drawPixmap(QPointF(-m_size / 2, -m_size / 2), image);
}

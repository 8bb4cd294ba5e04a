/*
 * Draws one line of text that shrinks to fit its width. fittedFont scales the pixel size down in
 * proportion to the room that is short, but no lower than the minimum scale, and paintEvent elides
 * whatever still doesn't fit. The size hints ask for the whole text at full size, yet accept any
 * width down to the margins.
 */
#include "inspector/fitting_label.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

FittingLabel::FittingLabel(const QString& text, const QFont& font, qreal minimumScale, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_minimumScale(minimumScale)
    , m_colour(palette().color(QPalette::WindowText))
{
    setFont(font);
    // As tall as its row, so the line sits in the row's middle.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void FittingLabel::setColour(const QColor& colour)
{
    m_colour = colour;
    update();
}

QSize FittingLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const QMargins margins = contentsMargins();
    return {int(std::ceil(metrics.horizontalAdvance(m_text))) + margins.left() + margins.right(),
            int(std::ceil(metrics.height())) + margins.top() + margins.bottom()};
}

QSize FittingLabel::minimumSizeHint() const
{
    // Any width down to the margins is accepted, since the text shrinks and then elides to suit.
    return {contentsMargins().left() + contentsMargins().right(), sizeHint().height()};
}

qreal FittingLabel::fittedPixelSize() const
{
    return fittedFont().pixelSize();
}

QFont FittingLabel::fittedFont() const
{
    QFont fitted = font();
    const int full = font().pixelSize();
    const qreal natural = QFontMetricsF(font()).horizontalAdvance(m_text);
    const int room = contentsRect().width();
    // A font sized in points, where pixelSize is -1, is never scaled, and neither is a text that
    // already fits.
    if (full <= 0 || natural <= room)
        return fitted;
    // For example, a text 200 wide in 150 of room at 20 px, with a minimum of 0.5, gives a scale
    // of 0.75 and 15 px. In 60 of room the scale stops at 0.5, giving 10 px, and the rest is
    // elided.
    const qreal scale = std::max(m_minimumScale, room / natural);
    fitted.setPixelSize(std::max(1, int(std::floor(full * scale))));
    return fitted;
}

void FittingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont fitted = fittedFont();
    painter.setFont(fitted);
    painter.setPen(m_colour);
    const QRect room = contentsRect();
    const QString shown = QFontMetricsF(fitted).elidedText(m_text, Qt::ElideRight, room.width());
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

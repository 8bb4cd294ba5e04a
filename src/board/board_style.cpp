/*
 * Builds the board's fonts at fixed pixel sizes from the application font, takes its colours from
 * the given palette, and paints filled or stroked shapes with a soft glow for drop feedback. Both
 * glow painters save and restore the painter, so the caller's pen and brush are left as they were.
 */
#include "board/board_style.h"

#include "widgets/symbol_image.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmapCache>

namespace BoardStyle {

namespace {

QFont sized(int pixels, QFont::Weight weight = QFont::Normal)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

} // namespace

QFont bodyFont() { return sized(13); }
QFont headlineFont() { return sized(13, QFont::Bold); }
QFont captionFont() { return sized(10); }

QColor accent(const QPalette& palette) { return palette.color(QPalette::Highlight); }

QColor secondary(const QPalette& palette)
{
    return withAlpha(palette.color(QPalette::WindowText), 0.55);
}

QColor windowBackground(const QPalette& palette) { return palette.color(QPalette::Window); }
QColor controlBackground(const QPalette& palette) { return palette.color(QPalette::Base); }

QColor withAlpha(QColor color, qreal alpha)
{
    // Multiplies the alpha: a colour already at 0.5 alpha, given 0.55, ends at about 0.275.
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

QColor greyed(const QColor& color)
{
    const int grey = qGray(color.rgb());
    return QColor(grey, grey, grey, color.alpha());
}

QIcon symbolIcon(const QString& name, const QPalette& palette)
{
    return ::symbolIcon(name, palette.color(QPalette::Text), 16);
}

void fillWithGlow(QPainter& painter, const QRectF& rect, const QColor& color, qreal radius)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    // Rings of falling strength stand in for a blurred shadow.
    constexpr int rings = 6;
    // Outermost ring first: ring 6 grows by the whole radius at alpha factor 0.12 × (1 − 5/6) =
    // 0.02, and ring 1 by a sixth of it at 0.12, so overlapping rings grow stronger toward the
    // shape.
    for (int ring = rings; ring >= 1; --ring) {
        const qreal grow = radius * ring / rings;
        painter.setBrush(withAlpha(color, 0.12 * (1.0 - qreal(ring - 1) / rings)));
        painter.drawRoundedRect(rect.adjusted(-grow, -grow, grow, grow), grow, grow);
    }
    painter.setBrush(color);
    painter.drawRect(rect);
    painter.restore();
}

void strokeWithGlow(QPainter& painter, const QRectF& rect, qreal cornerRadius, qreal lineWidth,
                    const QColor& color, qreal radius)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    constexpr int rings = 6;
    for (int ring = rings; ring >= 1; --ring) {
        const qreal spread = radius * ring / rings;
        // The pen is twice the spread wider, so the stroke reaches that spread past each side of
        // the line.
        painter.setPen(QPen(withAlpha(color, 0.12 * (1.0 - qreal(ring - 1) / rings)), lineWidth + 2 * spread));
        painter.drawRoundedRect(rect, cornerRadius, cornerRadius);
    }
    painter.setPen(QPen(color, lineWidth));
    painter.drawRoundedRect(rect, cornerRadius, cornerRadius);
    painter.restore();
}

} // namespace BoardStyle

#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRectF>


class QPainter;
class QPalette;

// The board's type scale and colours, taken from the application font and palette, so
// the board follows a light or dark system palette.
namespace BoardStyle {

QFont bodyFont();
QFont headlineFont();
QFont captionFont();

QColor accent(const QPalette& palette);
// Text of lesser weight: counts, symbols, the collapsed column's name.
QColor secondary(const QPalette& palette);
QColor windowBackground(const QPalette& palette);
QColor controlBackground(const QPalette& palette);
QColor withAlpha(QColor color, qreal alpha);
// The colour as a greyscale filter shows it, opacity kept.
QColor greyed(const QColor& color);

// A menu icon of a symbol in the palette's text colour.
QIcon symbolIcon(const QString& name, const QPalette& palette);

// A shape with a soft glow of its colour around it, `radius` wide (the drop feedback).
void fillWithGlow(QPainter& painter, const QRectF& rect, const QColor& color, qreal radius);
void strokeWithGlow(QPainter& painter, const QRectF& rect, qreal cornerRadius, qreal lineWidth,
                    const QColor& color, qreal radius);

} // namespace BoardStyle

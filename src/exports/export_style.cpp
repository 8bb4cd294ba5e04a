/*
 * Helpers the export painters share: a faded colour, a font sized in painter units, antialiased
 * rounded panels and a centred symbol. Each panel helper saves and restores the painter, so its
 * render hint does not carry into later painting.
 */
#include "exports/export_style.h"

#include "widgets/symbol_image.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace ExportStyle {

QColor withOpacity(QColor color, qreal opacity)
{
    // The opacity multiplies the existing alpha, so 0.5 on a half-transparent colour gives a
    // quarter.
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

QFont font(const TextStyle& style, const QPaintDevice* device, qreal scale)
{
    QFont font = QGuiApplication::font();
    // Scaling by 72 over the device's logical dpi makes a point of text one painter unit: 13
    // points on a 144 dpi device become 6.5. With no device, 72 leaves the size unchanged.
    const qreal dotsPerInch = device ? device->logicalDpiY() : 72.0;
    font.setPointSizeF(style.size * scale * 72.0 / dotsPerInch);
    font.setWeight(style.weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void fillRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, color);
    painter.restore();
}

void strokeRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(path, QPen(color, 1));
    painter.restore();
}

void paintSymbolCentred(QPainter& painter, const QString& name, const QRectF& frame, qreal size, const QColor& color)
{
    QRectF square(0, 0, size, size);
    square.moveCenter(frame.center());
    paintSymbol(painter, name, square, color);
}

} // namespace ExportStyle

/*
 * Paints the page-wide pieces the catalogue pages share: a fill of the whole page frame and a
 * one-point divider along a frame's top.
 */
#include "exports/catalog_page.h"

#include "model/color_hex.h"

#include <QPainter>

namespace CatalogPage {

void fillBackground(QPainter& painter, const QString& colorHex)
{
    painter.fillRect(frame, colorFromHex(colorHex));
}

void paintDivider(QPainter& painter, const QRectF& frame, const QColor& color)
{
    painter.fillRect(QRectF(frame.left(), frame.top(), frame.width(), dividerThickness), color);
}

} // namespace CatalogPage

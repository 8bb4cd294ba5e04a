#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// What the pages of the PDF catalogue share. Each page is painted in points on a painter
// whose page is a US Letter sheet at 72 dots per inch, so one unit is one point.
namespace CatalogPage {

constexpr QSizeF size{612, 792};
constexpr QRectF frame{QPointF(0, 0), size};
// The pages' dark backgrounds.
inline const QString coverBackground = QStringLiteral("#111112");
inline const QString listBackground = QStringLiteral("#151517");

// Fills the whole page with the colour of a colour text.
void fillBackground(QPainter& painter, const QString& colorHex);

// A divider: a line one point thick across the frame's width, at its top.
constexpr qreal dividerThickness = 1;
void paintDivider(QPainter& painter, const QRectF& frame, const QColor& color);

} // namespace CatalogPage

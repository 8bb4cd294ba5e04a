#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>

class QPainter;
struct ExportGame;

// The card of one game on a catalogue page: its cover beside its title, platforms (in
// the column's colour), rating and time to beat, and genres.
namespace CatalogGameCell {

constexpr qreal height = 145;
// The cover's frame; covers are fetched at twice its size, so they stay sharp in print.
constexpr QSizeF coverSize{75, 110};
constexpr QSize coverPixels{150, 220};

// Fills `frame` (its height is `height`). A null `cover` gives the placeholder.
void paint(QPainter& painter, const QRectF& frame, const ExportGame& game, const QColor& columnColor,
           const QImage& cover);

} // namespace CatalogGameCell

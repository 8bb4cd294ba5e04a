#pragma once

#include <QPointF>
#include <QString>

class QPainter;

// Draws a line of text from the start of its baseline, as QPainter::drawText does. On a
// PDF page, which keeps every glyph as an outline, the glyphs that come as bitmaps (the
// colour emoji font's) would leave a blank: they are drawn in their place as pictures,
// sharp enough to print. Text in a script that no installed font covers draws as boxes.
void drawTextShowingBitmapGlyphs(QPainter& painter, QPointF baselineStart, const QString& line);

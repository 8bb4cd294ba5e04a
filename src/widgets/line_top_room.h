#pragma once

#include <QFont>
#include <QString>

// The room a line of text needs above its baseline to show all its ink: the font's
// ascent, or more where the ink rises past where a baseline that far down is drawn, as
// the marks above capitals (Ō, É) do at small sizes, and marks stacked on a letter or
// the signs above Thai and Khmer letters do in some fonts; then a whole number of device
// pixels, so the baseline is drawn where it is put. Measured on the glyphs drawn at the
// device pixel ratio, whose hinted heights are not those at 1 scaled up; given in
// device-independent pixels.
qreal lineTopRoom(const QString& line, const QFont& font, qreal devicePixelRatio);

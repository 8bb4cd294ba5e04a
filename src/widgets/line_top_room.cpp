#include "widgets/line_top_room.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

qreal lineTopRoom(const QString& line, const QFont& font, qreal devicePixelRatio)
{
    QFont drawn = font;
    if (font.pixelSize() > 0)
        drawn.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * devicePixelRatio))));
    else
        drawn.setPointSizeF(font.pointSizeF() * devicePixelRatio);
    const QFontMetricsF metrics(drawn);
    // A baseline is drawn on a whole pixel, the nearest; the ink's partly covered top row
    // counts whole.
    const qreal ascent = metrics.ascent();
    const qreal ink = line.isEmpty() ? 0 : std::ceil(-metrics.tightBoundingRect(line).top());
    return (ink <= std::round(ascent) ? ascent : ink) / devicePixelRatio;
}

#include "widgets/line_top_room.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// How far the line's ink rises above its baseline, each glyph's box taken where the line
// places it. Qt's tight bounding rectangle passes over the glyphs that take no width,
// and those are the marks a font sets above a letter as glyphs of their own: a combining
// accent stacked on a capital, a Thai or Khmer vowel sign or tone mark. Noto's fonts
// raise them well past the ascent.
qreal inkAboveBaseline(const QString& line, const QFont& font)
{
    QTextLayout layout(line, font);
    layout.beginLayout();
    const QTextLine laidOut = layout.createLine();
    layout.endLayout();
    const qreal baseline = laidOut.ascent();
    qreal top = baseline;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont runFont = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QRectF box = runFont.boundingRect(glyphs[i]);
            if (!box.isEmpty())
                top = std::min(top, positions[i].y() + box.top());
        }
    }
    return baseline - top;
}

} // namespace

qreal lineTopRoom(const QString& line, const QFont& font, qreal devicePixelRatio)
{
    QFont drawn = font;
    if (font.pixelSize() > 0)
        drawn.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * devicePixelRatio))));
    else
        drawn.setPointSizeF(font.pointSizeF() * devicePixelRatio);
    // A baseline is drawn on a whole pixel, the nearest; the ink's partly covered top row
    // counts whole.
    const qreal ascent = QFontMetricsF(drawn).ascent();
    const qreal ink = line.isEmpty() ? 0 : std::ceil(inkAboveBaseline(line, drawn));
    return (ink <= std::round(ascent) ? ascent : ink) / devicePixelRatio;
}

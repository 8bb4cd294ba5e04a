#include "widgets/fitted_text.h"

#include "model/character_ends.h"
#include "widgets/bitmap_glyphs.h"
#include "widgets/wrapped_lines.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace {

// A line's width: its advance, and the tracking after each of its characters.
qreal lineWidth(const QString& line, const QFontMetricsF& metrics, qreal tracking)
{
    const qreal width = metrics.horizontalAdvance(line);
    return tracking == 0 ? width : width + tracking * qreal(graphemeClusterCount(line));
}

qreal widestLine(const QStringList& lines, const QFontMetricsF& metrics, qreal tracking)
{
    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, lineWidth(line, metrics, tracking));
    return widest;
}

// Tracked text is set one character at a time: a PDF page would place the glyphs of a
// font's own letter spacing without it.
void paintLine(QPainter& painter, QPointF origin, const QString& line, const QFontMetricsF& metrics, qreal tracking)
{
    if (tracking == 0) {
        drawTextShowingBitmapGlyphs(painter, origin, line);
        return;
    }
    const CharacterEnds characters(line);
    for (qsizetype start = 0, end = 0; start < line.size(); start = end) {
        end = characters.after(start);
        const QString character = line.mid(start, end - start);
        drawTextShowingBitmapGlyphs(painter, origin, character);
        origin.rx() += metrics.horizontalAdvance(character) + tracking;
    }
}

} // namespace

FittedText fitText(const QString& text, const std::function<QFont(qreal scale)>& fontAt, const QColor& color,
                   qreal maxWidth, const QPaintDevice* device, int maxLines, qreal minimumScale, qreal tracking)
{
    maxWidth = std::max<qreal>(0, maxWidth);
    minimumScale = std::clamp<qreal>(minimumScale, 0.01, 1.0);
    const int lineLimit = maxLines > 0 ? maxLines : std::numeric_limits<int>::max();
    // Whether the text fits at a scale: every line it needs within the limit and the width
    // (a little slack, so a text measured at exactly the width is not cut by rounding).
    // One line past the limit tells that it needs more; the rest of a long text is never
    // wrapped.
    const int trialLines = lineLimit < std::numeric_limits<int>::max() ? lineLimit + 1 : lineLimit;
    const auto fitsAt = [&](qreal scale) {
        const QFont font = fontAt(scale);
        const QStringList lines = wrappedLines(text, font, maxWidth, trialLines, device);
        return lines.size() <= lineLimit
            && widestLine(lines, QFontMetricsF(font, device), tracking * scale) <= maxWidth + 0.01;
    };

    qreal scale = 1;
    if (!fitsAt(1) && minimumScale < 1) {
        scale = minimumScale;
        if (fitsAt(minimumScale)) {
            // The largest scale that fits, to within a few thousandths.
            qreal high = 1;
            for (int step = 0; step < 8; ++step) {
                const qreal middle = (scale + high) / 2;
                if (fitsAt(middle))
                    scale = middle;
                else
                    high = middle;
            }
        }
    }

    FittedText fitted;
    fitted.font = fontAt(scale);
    fitted.color = color;
    fitted.scale = scale;
    fitted.tracking = tracking * scale;
    // Still too long at the smallest size, the last line allowed carries the rest of the
    // text up to an ellipsis.
    fitted.lines = wrappedLines(text, fitted.font, maxWidth, lineLimit, device);
    if (fitted.lines.isEmpty())
        fitted.lines << QString();
    const QFontMetricsF metrics(fitted.font, device);
    fitted.lineHeight = metrics.height();
    fitted.lineSpacing = metrics.lineSpacing();
    fitted.ascent = metrics.ascent();
    fitted.size = QSizeF(std::min(maxWidth, widestLine(fitted.lines, metrics, fitted.tracking)),
                         fitted.lineHeight + qreal(fitted.lines.size() - 1) * fitted.lineSpacing);
    return fitted;
}

void FittedText::paint(QPainter& painter, const QRectF& frame, Qt::Alignment alignment) const
{
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetricsF metrics(font, painter.device());
    qreal top = frame.top();
    for (const QString& line : lines) {
        const qreal width = lineWidth(line, metrics, tracking);
        qreal left = frame.left();
        if (alignment & Qt::AlignHCenter)
            left += (frame.width() - width) / 2;
        else if (alignment & Qt::AlignRight)
            left += frame.width() - width;
        paintLine(painter, QPointF(left, top + ascent), line, metrics, tracking);
        top += lineSpacing;
    }
    painter.restore();
}

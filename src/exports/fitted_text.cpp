#include "exports/fitted_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

struct WrappedLines
{
    QStringList lines;
    QList<qsizetype> starts; // where each line starts in the text
    qreal width = 0;
};

WrappedLines wrapLines(const QString& text, const QFont& font, qreal maxWidth, const QPaintDevice* device)
{
    QString laidOut = text;
    laidOut.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    WrappedLines wrapped;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(maxWidth);
        const qsizetype start = line.textStart();
        // A line keeps the space it broke at out of its text, as the width leaves it out.
        QString lineText = text.mid(start, line.textLength());
        while (!lineText.isEmpty() && lineText.back().isSpace())
            lineText.chop(1);
        wrapped.lines << lineText;
        wrapped.starts << start;
        wrapped.width = std::max(wrapped.width, line.naturalTextWidth());
    }
    layout.endLayout();
    if (wrapped.lines.isEmpty()) {
        wrapped.lines << QString();
        wrapped.starts << 0;
    }
    return wrapped;
}

bool fitsIn(const WrappedLines& wrapped, qreal maxWidth, int maxLines)
{
    // A little slack, so a text measured at exactly the width is not cut by rounding.
    return (maxLines <= 0 || wrapped.lines.size() <= maxLines) && wrapped.width <= maxWidth + 0.01;
}

} // namespace

FittedText fitText(const QString& text, const ExportStyle::TextStyle& style, qreal maxWidth,
                   const QPaintDevice* device, int maxLines, qreal minimumScale)
{
    maxWidth = std::max<qreal>(0, maxWidth);
    minimumScale = std::clamp<qreal>(minimumScale, 0.01, 1.0);
    const auto wrapAt = [&](qreal scale) {
        return wrapLines(text, ExportStyle::font(style, device, scale), maxWidth, device);
    };

    qreal scale = 1;
    WrappedLines wrapped = wrapAt(1);
    if (!fitsIn(wrapped, maxWidth, maxLines) && minimumScale < 1) {
        // The largest scale that fits, to within a few thousandths.
        WrappedLines smallest = wrapAt(minimumScale);
        if (fitsIn(smallest, maxWidth, maxLines)) {
            qreal low = minimumScale, high = 1;
            wrapped = std::move(smallest);
            for (int step = 0; step < 8; ++step) {
                const qreal middle = (low + high) / 2;
                WrappedLines trial = wrapAt(middle);
                if (fitsIn(trial, maxWidth, maxLines)) {
                    low = middle;
                    wrapped = std::move(trial);
                } else {
                    high = middle;
                }
            }
            scale = low;
        } else {
            scale = minimumScale;
            wrapped = std::move(smallest);
        }
    }

    FittedText fitted;
    fitted.font = ExportStyle::font(style, device, scale);
    fitted.color = style.color;
    fitted.scale = scale;
    const QFontMetricsF metrics(fitted.font, device);
    if (!fitsIn(wrapped, maxWidth, maxLines)) {
        // Still too long at the smallest size: the lines that fit, the last one carrying
        // the rest of the text up to an ellipsis.
        const qsizetype keep = maxLines > 0 ? std::min<qsizetype>(maxLines, wrapped.lines.size()) : wrapped.lines.size();
        wrapped.lines.resize(keep);
        QString rest = text.mid(wrapped.starts.at(keep - 1)).simplified();
        wrapped.lines.last() = metrics.elidedText(rest, Qt::ElideRight, maxWidth);
        wrapped.width = 0;
        for (const QString& line : std::as_const(wrapped.lines))
            wrapped.width = std::max(wrapped.width, std::min(maxWidth, metrics.horizontalAdvance(line)));
    }
    fitted.lines = wrapped.lines;
    fitted.lineHeight = metrics.height();
    fitted.lineSpacing = metrics.lineSpacing();
    fitted.ascent = metrics.ascent();
    const qsizetype count = fitted.lines.size();
    fitted.size = QSizeF(wrapped.width, fitted.lineHeight + qreal(count - 1) * fitted.lineSpacing);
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
        const qreal width = metrics.horizontalAdvance(line);
        qreal left = frame.left();
        if (alignment & Qt::AlignHCenter)
            left += (frame.width() - width) / 2;
        else if (alignment & Qt::AlignRight)
            left += frame.width() - width;
        painter.drawText(QPointF(left, top + ascent), line);
        top += lineSpacing;
    }
    painter.restore();
}

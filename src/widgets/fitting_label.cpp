#include "widgets/fitting_label.h"

#include "widgets/wrapped_lines.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

FittingLabel::FittingLabel(const QString& text, const QFont& font, qreal minimumScale, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_minimumScale(minimumScale)
    , m_colour(palette().color(QPalette::WindowText))
{
    setFont(font);
    // As tall as its row, so the line sits in the row's middle.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void FittingLabel::setText(const QString& text)
{
    m_text = text;
    updateGeometry();
    update();
}

void FittingLabel::setColour(const QColor& colour)
{
    m_colour = colour;
    update();
}

void FittingLabel::setMaximumLines(int lines)
{
    m_maximumLines = std::max(0, lines);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(hasHeightForWidth());
    setSizePolicy(policy);
    updateGeometry();
}

void FittingLabel::setExtraLineSpacing(qreal pixels)
{
    m_extraLineSpacing = pixels;
    updateGeometry();
    update();
}

QSize FittingLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const QMargins margins = contentsMargins();
    return {int(std::ceil(metrics.horizontalAdvance(m_text))) + margins.left() + margins.right(),
            int(std::ceil(metrics.height())) + margins.top() + margins.bottom()};
}

QSize FittingLabel::minimumSizeHint() const
{
    return {contentsMargins().left() + contentsMargins().right(), sizeHint().height()};
}

bool FittingLabel::hasHeightForWidth() const
{
    return m_maximumLines != 1;
}

int FittingLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const Fit fit = fitFor(width - margins.left() - margins.right());
    const qsizetype lines = std::max<qsizetype>(1, fit.lines.size());
    return int(std::ceil(QFontMetricsF(fit.font).height() + (lines - 1) * lineStep(fit.font))) + margins.top()
        + margins.bottom();
}

qreal FittingLabel::lineStep(const QFont& font) const
{
    return QFontMetricsF(font).lineSpacing() + m_extraLineSpacing;
}

qreal FittingLabel::fittedPixelSize() const
{
    return fitFor(contentsRect().width()).font.pixelSize();
}

QStringList FittingLabel::shownLines() const
{
    return fitFor(contentsRect().width()).lines;
}

FittingLabel::Fit FittingLabel::fitFor(int width) const
{
    return m_maximumLines == 1 ? fitOneLine(width) : fitLines(width);
}

FittingLabel::Fit FittingLabel::fitOneLine(int width) const
{
    QFont fitted = font();
    const int full = font().pixelSize();
    const qreal natural = QFontMetricsF(font()).horizontalAdvance(m_text);
    if (full > 0 && natural > width) {
        const qreal scale = std::max(m_minimumScale, width / natural);
        fitted.setPixelSize(std::max(1, int(std::floor(full * scale))));
    }
    return {fitted, {QFontMetricsF(fitted).elidedText(m_text, Qt::ElideRight, width)}};
}

FittingLabel::Fit FittingLabel::fitLines(int width) const
{
    constexpr int AsManyAsNeeded = std::numeric_limits<int>::max();
    QFont fitted = font();
    if (m_maximumLines == 0)
        return {fitted, wrappedLines(m_text, fitted, width, AsManyAsNeeded)};
    const int full = std::max(1, font().pixelSize());
    const int smallest = std::max(1, int(std::floor(full * m_minimumScale)));
    // The largest size, a pixel at a time, at which the words wrap into the lines allowed.
    for (int size = full; size >= smallest; --size) {
        fitted.setPixelSize(size);
        const QStringList lines = wrappedLines(m_text, fitted, width, AsManyAsNeeded);
        if (lines.size() <= m_maximumLines)
            return {fitted, lines};
    }
    return {fitted, wrappedLines(m_text, fitted, width, m_maximumLines)};
}

void FittingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect room = contentsRect();
    const Fit fit = fitFor(room.width());
    painter.setFont(fit.font);
    painter.setPen(m_colour);
    if (m_maximumLines == 1) {
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, fit.lines.value(0));
        return;
    }
    qreal baseline = room.top() + QFontMetricsF(fit.font).ascent();
    for (const QString& line : fit.lines) {
        painter.drawText(QPointF(room.left(), baseline), line);
        baseline += lineStep(fit.font);
    }
}

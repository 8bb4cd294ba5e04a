#include "widgets/fitting_label.h"

#include "widgets/line_top_room.h"
#include "widgets/wrapped_lines.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qsizetype kKeptFits = 4;
// Wider than any screen a label stands on: a text wider still is cut there anyway, and
// measuring all of it would cost as much as it is long.
constexpr qreal kWidestMeasured = 8192;
// Text that wraps asks for lines of at most about this many characters, as Qt's own
// labels do: asked how tall it is at the width of its whole text, a long paragraph would
// lay out lines no window shows.
constexpr int kParagraphColumns = 80;

} // namespace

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
    forgetFits();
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
    forgetFits();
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
    const qreal height = std::max(metrics.height(), naturalTopRoom() + metrics.descent());
    return {int(std::ceil(naturalWidth())) + margins.left() + margins.right(),
            int(std::ceil(height)) + margins.top() + margins.bottom()};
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
    return int(std::ceil(firstBaseline(fit) + (lines - 1) * lineStep(fit.font) + QFontMetricsF(fit.font).descent()))
        + margins.top() + margins.bottom();
}

qreal FittingLabel::lineStep(const QFont& font) const
{
    return QFontMetricsF(font).lineSpacing() + m_extraLineSpacing;
}

// From the top of the lines to the first baseline: room for the first line's ink.
qreal FittingLabel::firstBaseline(const Fit& fit) const
{
    return lineTopRoom(fit.lines.value(0), fit.font, devicePixelRatioF());
}

qreal FittingLabel::naturalWidth() const
{
    if (m_naturalWidth < 0) {
        if (m_maximumLines == 1) {
            m_naturalWidth = advanceUpTo(m_text, font(), kWidestMeasured);
        } else {
            const qreal paragraph = kParagraphColumns * QFontMetricsF(font()).averageCharWidth();
            m_naturalWidth = std::min(paragraph, advanceUpTo(m_text, font(), paragraph));
        }
    }
    return m_naturalWidth;
}

qreal FittingLabel::naturalTopRoom() const
{
    // The ink of the first line shown at the natural width, not of the whole text,
    // which may run a million characters past it.
    if (m_naturalTopRoom < 0)
        m_naturalTopRoom = lineTopRoom(elidedLine(m_text, font(), naturalWidth()), font(), devicePixelRatioF());
    return m_naturalTopRoom;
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
    const auto kept = std::find_if(m_fits.cbegin(), m_fits.cend(), [width](const Fit& fit) { return fit.width == width; });
    if (kept != m_fits.cend())
        return *kept;
    if (m_fits.size() == kKeptFits)
        m_fits.removeFirst();
    m_fits << (m_maximumLines == 1 ? fitOneLine(width) : fitLines(width));
    return m_fits.last();
}

void FittingLabel::forgetFits()
{
    m_fits.clear();
    m_naturalWidth = -1;
    m_naturalTopRoom = -1;
}

FittingLabel::Fit FittingLabel::fitOneLine(int width) const
{
    QFont fitted = font();
    const int full = font().pixelSize();
    const qreal natural = naturalWidth();
    if (full > 0 && natural > width) {
        const qreal scale = std::max(m_minimumScale, width / natural);
        fitted.setPixelSize(std::max(1, int(std::floor(full * scale))));
    }
    return {width, fitted, {wrappedLines(m_text, fitted, width, 1).value(0)}};
}

FittingLabel::Fit FittingLabel::fitLines(int width) const
{
    QFont fitted = font();
    if (m_maximumLines == 0)
        return {width, fitted, wrappedLines(m_text, fitted, width, std::numeric_limits<int>::max())};
    const int full = std::max(1, font().pixelSize());
    const int smallest = std::max(1, int(std::floor(full * m_minimumScale)));
    // The largest size, a pixel at a time, at which the words wrap into the lines allowed:
    // a line past them tells that they do not.
    for (int size = full; size >= smallest; --size) {
        fitted.setPixelSize(size);
        const QStringList lines = wrappedLines(m_text, fitted, width, m_maximumLines + 1);
        if (lines.size() <= m_maximumLines)
            return {width, fitted, lines};
    }
    return {width, fitted, wrappedLines(m_text, fitted, width, m_maximumLines)};
}

void FittingLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        forgetFits();
    QWidget::changeEvent(event);
}

void FittingLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect room = contentsRect();
    const Fit fit = fitFor(room.width());
    painter.setFont(fit.font);
    painter.setPen(m_colour);
    const QFontMetricsF metrics(fit.font);
    if (m_maximumLines == 1) {
        // In the middle of the row, and never so high that the marks above are cut.
        const qreal ratio = devicePixelRatioF();
        const qreal top = firstBaseline(fit);
        const qreal baseline = room.top() + std::max<qreal>(0, (room.height() - top - metrics.descent()) / 2) + top;
        painter.drawText(QPointF(room.left(), std::round(baseline * ratio) / ratio), fit.lines.value(0));
        return;
    }
    // Only the lines in the part to paint: a paragraph may run far past the screen.
    const qreal step = lineStep(fit.font);
    const QRect dirty = event->rect();
    qreal baseline = room.top() + firstBaseline(fit);
    for (const QString& line : fit.lines) {
        if (baseline - step > dirty.bottom() + 1)
            break;
        if (baseline + metrics.descent() >= dirty.top())
            painter.drawText(QPointF(room.left(), baseline), line);
        baseline += step;
    }
}

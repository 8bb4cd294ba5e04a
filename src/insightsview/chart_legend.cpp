/*
 * Lays legend entries out in centred, wrapped lines. The names are measured once into m_advances,
 * and again after a font change. arrange turns a width into placed entries and line widths.
 * paintEvent, heightForWidth, shownNames and lineCount each call arrange afresh, so what is drawn
 * and what is reported are computed the same way. m_advances must stay index-aligned with
 * m_entries; measureNames keeps this by rebuilding it from every entry in order.
 */
#include "insightsview/chart_legend.h"

#include "widgets/palette_style.h"
#include "widgets/sheet_style.h"
#include "widgets/wrapped_lines.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

constexpr qreal DotDiameter = 8;
constexpr qreal DotGap = 5; // between a dot and its name
constexpr qreal EntrySpacing = 14;
constexpr qreal LineGap = 4;
// Wider than any line a legend is given: a name typed a million characters long costs
// no more than this much of it.
constexpr qreal WidestMeasured = 4096;

} // namespace

ChartLegend::ChartLegend(QList<Entry> entries, QWidget* parent)
    : QWidget(parent)
    , m_entries(std::move(entries))
{
    setFont(SheetStyle::caption(font()));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    measureNames();
}

QStringList ChartLegend::shownNames() const
{
    QStringList names;
    for (const Placed& placed : arrange(width()).placed)
        names << placed.text;
    return names;
}

int ChartLegend::lineCount() const
{
    return int(arrange(width()).lineWidths.size());
}

int ChartLegend::heightForWidth(int width) const
{
    const qsizetype lines = arrange(width).lineWidths.size();
    // Lines are stacked with a gap only between them: 3 lines of height 16 give 3 × 16 + 2 × 4 =
    // 56. No entries give a height of 0.
    return lines == 0 ? 0 : int(std::ceil(lines * lineHeight() + (lines - 1) * LineGap));
}

QSize ChartLegend::sizeHint() const
{
    qreal oneLine = 0;
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        oneLine += (i > 0 ? EntrySpacing : 0) + DotDiameter + DotGap + m_advances[i];
    const int width = int(std::ceil(oneLine));
    return QSize(width, heightForWidth(width));
}

QSize ChartLegend::minimumSizeHint() const
{
    // A dot and the ellipsis of a name cut short.
    const qreal least = DotDiameter + DotGap + QFontMetricsF(font()).horizontalAdvance(u'…');
    // An empty legend reports a height of 0, so it takes no vertical room.
    return QSize(int(std::ceil(least)), m_entries.isEmpty() ? 0 : int(std::ceil(lineHeight())));
}

void ChartLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    const QFontMetricsF metrics(font());
    const QColor textColor = PaletteStyle::primary(palette());
    const qreal height = lineHeight();
    const Arrangement arrangement = arrange(width());
    for (const Placed& placed : arrangement.placed) {
        const qreal left = (width() - arrangement.lineWidths[placed.line]) / 2 + placed.left;
        const qreal top = placed.line * (height + LineGap);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_entries[placed.entry].color);
        painter.drawEllipse(QRectF(left, top + (height - DotDiameter) / 2, DotDiameter, DotDiameter));
        painter.setPen(textColor);
        // Centres the text's full height within the line, then moves down by the ascent to reach
        // the baseline that drawText expects.
        painter.drawText(QPointF(left + DotDiameter + DotGap, top + (height - metrics.height()) / 2 + metrics.ascent()),
                         placed.text);
    }
}

void ChartLegend::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The advances depend on the font, so a font change remeasures the names and tells the layout
    // that the size hints have changed.
    if (event->type() == QEvent::FontChange) {
        measureNames();
        updateGeometry();
    }
}

ChartLegend::Arrangement ChartLegend::arrange(qreal width) const
{
    Arrangement arrangement;
    // The room left for a name after its dot, clamped at 0 so that a very narrow width never gives
    // a negative room.
    const qreal textRoom = std::max<qreal>(width - DotDiameter - DotGap, 0);
    qreal lineEnd = 0;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        QString text = m_entries[i].name;
        qreal textWidth = m_advances[i];
        // Only a name wider than a whole line on its own is elided. Its width is then measured
        // again, because the cached advance belongs to the full name.
        if (textWidth > textRoom) {
            text = elidedLine(text, font(), textRoom);
            textWidth = QFontMetricsF(font()).horizontalAdvance(text);
        }
        const qreal entryWidth = DotDiameter + DotGap + textWidth;
        // The first entry always starts a line, even when it is wider than the width. For example,
        // with a width of 200, a lineEnd of 120 and an entry 70 wide, 120 + 14 + 70 = 204 > 200,
        // so the entry wraps.
        const bool startsLine = arrangement.placed.isEmpty() || lineEnd + EntrySpacing + entryWidth > width;
        // The previous line's width is recorded before the new entry takes its line index from
        // lineWidths.size(), so the indices count 0, 1, 2 in order.
        if (startsLine && !arrangement.placed.isEmpty())
            arrangement.lineWidths << lineEnd;
        const qreal left = startsLine ? 0 : lineEnd + EntrySpacing;
        arrangement.placed.append({int(i), int(arrangement.lineWidths.size()), left, text});
        lineEnd = left + entryWidth;
    }
    // Closes the last line. With no entries, both lists stay empty.
    if (!arrangement.placed.isEmpty())
        arrangement.lineWidths << lineEnd;
    return arrangement;
}

void ChartLegend::measureNames()
{
    m_advances.clear();
    for (const Entry& entry : std::as_const(m_entries))
        m_advances << advanceUpTo(entry.name, font(), WidestMeasured);
}

qreal ChartLegend::lineHeight() const
{
    // At least the dot's diameter, so the dot still fits its line when the font is very small.
    return std::max(QFontMetricsF(font()).height(), DotDiameter);
}

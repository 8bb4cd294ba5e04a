/*
 * Builds and paints the pieces of the character sheet. The radar has a fixed size and hands its
 * profile, with colours and a font taken from the palette, to paintArchetypeRadar. The stat tile
 * both sizes and paints itself from the single label font that statLabelFont returns, so the box
 * it draws sits exactly where its size hint left room. The explanation row is built from ordinary
 * labels in a horizontal layout.
 */
#include "insightsview/archetype_sheet_views.h"

#include "insights/archetype_radar.h"
#include "insightsview/secondary_label.h"
#include "widgets/fitting_label.h"
#include "widgets/palette_style.h"
#include "widgets/sheet_style.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int StatBoxSide = 50;
constexpr qreal StatBoxRadius = 8;
constexpr int StatLabelGap = 8;
constexpr int ExplanationStatWidth = 38;

// sizeHint and paintEvent share this font, so the label that is measured and the label that is
// drawn stay the same; change the size or weight here only.
QFont statLabelFont(const QFont& base)
{
    return SheetStyle::font(base, 14, QFont::Black);
}

} // namespace

ArchetypeRadarChart::ArchetypeRadarChart(const ArchetypeProfile& profile, QWidget* parent)
    : QWidget(parent)
    , m_profile(profile)
{
    // Fixed on both axes, so layouts never stretch or squeeze the radar, and paintEvent always
    // passes a Side × Side size.
    setFixedSize(Side, Side);
}

void ArchetypeRadarChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ArchetypeRadarStyle style{PaletteStyle::accent(palette()), PaletteStyle::gray(palette()),
                                    SheetStyle::font(font(), 12, QFont::Black)};
    paintArchetypeRadar(painter, size(), m_profile, style);
}

StatBlockView::StatBlockView(const QString& label, int value, const QColor& color, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_value(value)
    , m_color(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize StatBlockView::sizeHint() const
{
    const QFontMetricsF metrics(statLabelFont(font()));
    // The width is the wider of the box and the label. The height stacks the label, the gap and
    // the box. For example, a label 30 wide and 19 high gives 50 × 77 (19 + 8 + 50).
    return {std::max(StatBoxSide, int(std::ceil(metrics.horizontalAdvance(m_label)))),
            int(std::ceil(metrics.height())) + StatLabelGap + StatBoxSide};
}

void StatBlockView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont labelFont = statLabelFont(font());
    // Rounded up exactly as in sizeHint, so the box starts at the y that the hint reserved for it.
    const qreal labelHeight = std::ceil(QFontMetricsF(labelFont).height());
    painter.setFont(labelFont);
    painter.setPen(m_color);
    painter.drawText(QRectF(0, 0, width(), labelHeight), Qt::AlignCenter, m_label);

    // The 2-pixel outline lies within the square.
    const QRectF box(QPointF((width() - StatBoxSide) / 2.0, labelHeight + StatLabelGap), QSizeF(StatBoxSide, StatBoxSide));
    QPainterPath square;
    // The radius drops by the same 1 pixel as the inset, so the stroke's outer edge keeps the full
    // StatBoxRadius corner.
    square.addRoundedRect(box.adjusted(1, 1, -1, -1), StatBoxRadius - 1, StatBoxRadius - 1);
    // Filled with the base colour before the stroke, so the half-opaque outline lies over an
    // opaque square and not over whatever is behind the widget.
    painter.fillPath(square, palette().color(QPalette::Base));
    painter.strokePath(square, QPen(PaletteStyle::withOpacity(m_color, 0.5), 2));

    painter.setFont(SheetStyle::font(font(), 22, QFont::Bold));
    painter.setPen(PaletteStyle::primary(palette()));
    painter.drawText(box, Qt::AlignCenter, QString::number(m_value));
}

ExplanationStatRow::ExplanationStatRow(const QString& stat, const QColor& color, const QString& desc, QWidget* parent)
    : RoundedPanel(8, 0.4, parent)
    , m_stat(stat)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(6);
    QLabel* label = SheetStyle::label(stat, SheetStyle::font(font(), 13, QFont::Black), color, this);
    // A fixed width starts each row's genre text at the same x, whatever the width of the
    // abbreviation.
    label->setFixedWidth(ExplanationStatWidth);
    layout->addWidget(label);
    FittingLabel* genres = secondaryParagraph(desc, SheetStyle::font(font(), 12, QFont::Normal), 0, this);
    genres->setMaximumLines(2);
    layout->addWidget(genres, 1, Qt::AlignVCenter);
}

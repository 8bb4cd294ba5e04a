/*
 * Lays out and paints the generation chart card. layoutChartCard measures every text against the
 * card's inner width and builds the stack items for the header, the chart body and the outer
 * column. height() and paint() both call it with the same device and width, so the measured card
 * and the painted one agree. paint places the rows, then draws the header, the stream clipped to a
 * rounded canvas, the years in equal cells and the legend in generationLegendLabels' sorted order.
 */
#include "exports/generations_chart_card.h"

#include "exports/export_style.h"
#include "exports/fitted_text.h"
#include "exports/generation_stream.h"
#include "exports/stack_layout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace ExportStyle;

namespace {

constexpr qreal kChartHeaderIconSize = 14;
constexpr qreal kChartLegendDotSize = 7;
constexpr qreal kChartLegendTopGap = 2;
const StackLayout kChartCardColumn{Qt::Vertical, 10, StackAlignment::Leading, QMarginsF(20, 20, 20, 20)};
const StackLayout kChartHeaderRow{Qt::Horizontal, defaultSpacing, StackAlignment::Center, {}};
const StackLayout kChartBody{Qt::Vertical, 6, StackAlignment::Center, {}};
const StackLayout kChartLegendRow{Qt::Horizontal, 14, StackAlignment::Center, {}};
const StackLayout kChartLegendEntry{Qt::Horizontal, defaultSpacing, StackAlignment::Center, {}};

// Legend labels are sorted, not in era order, so each dot's colour is looked up by its label. An
// unknown label is gray.
QColor eraColor(const QString& label)
{
    for (const GenerationEra& era : generationEras())
        if (label == QLatin1String(era.label))
            return era.color;
    return gray;
}

struct ChartCardLayout
{
    FittedText title;
    FittedText subtitle;
    QList<StackItem> header;
    QList<FittedText> years;
    QList<FittedText> legendLabels;
    QList<StackItem> legend;
    QList<StackItem> chart;  // the canvas, the years, the legend
    QList<StackItem> column; // the header, the chart
};

ChartCardLayout layoutChartCard(const QPaintDevice* device, qreal width)
{
    const qreal inner = width - kChartCardColumn.padding.left() - kChartCardColumn.padding.right();
    ChartCardLayout layout;
    // The subtitle is fitted first: the title gets what is left of the row after the subtitle, the
    // icon, the spacer and the three gaps between the four items.
    layout.subtitle = fitText(QStringLiteral("Stacked Volume Over Time"), {10, QFont::DemiBold, withOpacity(gray, 0.7)},
                              inner, device);
    layout.title = fitText(QStringLiteral("GENERATION ERA TIMELINE STREAM"), {13, QFont::ExtraBold, gray},
                           inner - kChartHeaderIconSize - layout.subtitle.size.width() - 3 * kChartHeaderRow.spacing
                               - defaultSpacerLength,
                           device);
    layout.header = {StackItem::fixed({kChartHeaderIconSize, kChartHeaderIconSize}), StackItem::text(layout.title),
                     StackItem::spacer(defaultSpacerLength), StackItem::text(layout.subtitle)};

    const QList<int>& years = generationTimelineYears();
    // Example: 300 points of inner width over nine years gives cells of about 33.3 points, each
    // year fitted to one cell.
    const qreal cell = inner / qreal(years.size());
    qreal yearHeight = 0;
    for (const int year : years) {
        // 1985 % 100 gives "'85"; 2005 gives 5, padded to "'05".
        layout.years << fitText(QStringLiteral("'%1").arg(year % 100, 2, 10, QLatin1Char('0')), {10, QFont::Bold, gray},
                                cell, device);
        yearHeight = std::max(yearHeight, layout.years.last().size.height());
    }

    for (const QString& label : generationLegendLabels()) {
        layout.legendLabels << fitText(label, {9, QFont::Bold, gray}, inner, device);
        const QList<StackItem> entry{StackItem::fixed({kChartLegendDotSize, kChartLegendDotSize}),
                                     StackItem::text(layout.legendLabels.last())};
        // Each entry becomes one fixed item of its measured size, so the row lays entries out as
        // units; paint places dot and label inside each entry again.
        layout.legend << StackItem::fixed(kChartLegendEntry.sizeThatFits(entry));
    }
    const QSizeF legendSize = kChartLegendRow.sizeThatFits(layout.legend);

    layout.chart = {StackItem::fixed({inner, GenerationsChartCard::canvasHeight}), StackItem::fixed({inner, yearHeight}),
                    StackItem::fixed(legendSize + QSizeF(0, kChartLegendTopGap))};
    layout.column = {StackItem::fixed(kChartHeaderRow.sizeThatFits(layout.header)),
                     StackItem::fixed(kChartBody.sizeThatFits(layout.chart))};
    layout.column[0].fillsAcross = true;
    return layout;
}

void paintStream(QPainter& painter, const QRectF& canvas, const QList<StatCount>& breakdown)
{
    QPainterPath clip;
    // A rounded canvas of radius 8 is filled faintly and then used as the clip, so the bands stay
    // inside its corners.
    clip.addRoundedRect(canvas, 8, 8);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(clip, withOpacity(white, 0.02));
    painter.setClipPath(clip, Qt::IntersectClip);
    // The bands are computed from (0,0) in canvas coordinates, hence the translation; restore
    // undoes it and the clip.
    painter.translate(canvas.topLeft());
    // One vertical gradient over the canvas height is given new stops for each band, fading it
    // from 85% opacity at the top to 35% at the bottom.
    QLinearGradient fade(0, 0, 0, canvas.height());
    for (const StreamBand& band : generationStreamBands(breakdown, canvas.size())) {
        QPainterPath outline;
        outline.addPolygon(band.outline());
        outline.closeSubpath();
        outline.setFillRule(Qt::WindingFill);
        fade.setStops({{0, withOpacity(band.color, 0.85)}, {1, withOpacity(band.color, 0.35)}});
        painter.fillPath(outline, fade);
        painter.strokePath(outline, QPen(withOpacity(band.color, 0.9), 1.5));
    }
    painter.restore();
}

} // namespace

const QList<int>& generationTimelineYears()
{
    static const QList<int> years{1985, 1990, 1995, 2000, 2005, 2010, 2015, 2020, 2025};
    return years;
}

QStringList generationLegendLabels()
{
    QStringList labels;
    for (const GenerationEra& era : generationEras())
        labels << QString::fromLatin1(era.label);
    // Plain text order; the labels are ASCII, so UTF-16 order is code-point order.
    std::sort(labels.begin(), labels.end());
    return labels;
}

qreal GenerationsChartCard::height(const QPaintDevice* device, qreal width) const
{
    // The card's height for this width is the outer column's measured height, padding included.
    return kChartCardColumn.sizeThatFits(layoutChartCard(device, width).column).height();
}

void GenerationsChartCard::paint(QPainter& painter, const QRectF& frame) const
{
    const ChartCardLayout layout = layoutChartCard(painter.device(), frame.width());
    fillRoundedRect(painter, frame, 16, withOpacity(white, 0.04));
    const QList<QRectF> rows = kChartCardColumn.place(layout.column, frame);

    // The indices follow layout.header: 0 the icon, 1 the title, 2 the spacer (left empty), 3 the
    // subtitle.
    const QList<QRectF> header = kChartHeaderRow.place(layout.header, rows[0]);
    paintSymbolCentred(painter, QStringLiteral("waveform.path.ecg"), header[0], kChartHeaderIconSize, cyan);
    layout.title.paint(painter, header[1]);
    layout.subtitle.paint(painter, header[3]);

    // chart[0] is the canvas, chart[1] the row of years, chart[2] the legend.
    const QList<QRectF> chart = kChartBody.place(layout.chart, rows[1]);
    paintStream(painter, chart[0], breakdown);

    // Equal cells, each year centred in its own.
    const qreal cell = chart[1].width() / qreal(layout.years.size());
    for (qsizetype i = 0; i < layout.years.size(); ++i)
        layout.years[i].paint(painter, QRectF(chart[1].left() + cell * qreal(i), chart[1].top(), cell, chart[1].height()),
                              Qt::AlignHCenter);

    const QRectF legendArea = chart[2].adjusted(0, kChartLegendTopGap, 0, 0);
    const QList<QRectF> entries = kChartLegendRow.place(layout.legend, legendArea);
    // labels[i], layout.legendLabels[i] and entries[i] line up, as all three come from
    // generationLegendLabels in the same sorted order.
    const QStringList labels = generationLegendLabels();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // The entry's dot and label are placed as in layoutChartCard, so they fit the rectangle
        // measured there.
        const QList<QRectF> parts =
            kChartLegendEntry.place({StackItem::fixed({kChartLegendDotSize, kChartLegendDotSize}), StackItem::text(layout.legendLabels[i])},
                               entries[i]);
        QPainterPath dot;
        dot.addEllipse(parts[0]);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(dot, eraColor(labels[i]));
        painter.restore();
        layout.legendLabels[i].paint(painter, parts[1]);
    }
}

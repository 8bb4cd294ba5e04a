#pragma once

#include "exports/poster_statistics.h"

#include <QList>
#include <QRectF>

class QPaintDevice;
class QPainter;

// The poster's card of the generation era stream: a header, the stacked bands of the
// seven eras from 1985 to 2026, a row of years under them and the legend. Painted in
// points on any painter; it takes the full width it is given.
struct GenerationsChartCard
{
    static constexpr qreal canvasHeight = 146;

    QList<StatCount> breakdown;

    qreal height(const QPaintDevice* device, qreal width) const;
    void paint(QPainter& painter, const QRectF& frame) const;
};

// The years under the chart, each written as an apostrophe and its last two digits.
const QList<int>& generationTimelineYears();
// The era labels of the legend, in plain code-point order.
QStringList generationLegendLabels();

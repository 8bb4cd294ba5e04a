/*
 * Keeps the three joke measurements of the metric card and writes their texts. The table is a
 * function-local static, built on first use and returned by reference, so the reference from
 * brindleMetricAt stays valid. The big figure and the sentence both use brindleMetricFigure, so
 * they always show the same number.
 */
#include "insights/brindle_metrics.h"

#include "insights/truncated_integer.h"

const std::array<BrindleMetric, 3>& brindleMetrics()
{
    // The usual system shades of yellow, green and orange.
    static const std::array<BrindleMetric, 3> metrics{{
        {QStringLiteral("The Geese Height Metric"), QStringLiteral("Geese"), QStringLiteral("Stacked vertically"),
         QStringLiteral("tall"), 0.25, QStringLiteral("bird"), QColor(255, 204, 0)},
        {QStringLiteral("The Grass Snake Metric"), QStringLiteral("Grass Snakes"), QStringLiteral("Laid end-to-end"),
         QStringLiteral("long"), 0.31, QStringLiteral("waveform.path"), QColor(52, 199, 89)},
        {QStringLiteral("The Arby's Sandwich Metric"), QStringLiteral("Arby's Sandwiches"),
         QStringLiteral("Lined up side-by-side"), QStringLiteral("wide"), 1.32,
         QStringLiteral("takeoutbag.and.cup.and.straw.fill"), QColor(255, 149, 0)},
    }};
    return metrics;
}

const BrindleMetric& brindleMetricAt(qint64 pressCount)
{
    const qint64 rows = qint64(brindleMetrics().size());
    // The double modulo keeps negative counts in range: 4 presses give row 1 (grass snakes), and
    // −1 gives row 2 (sandwiches).
    return brindleMetrics()[size_t(((pressCount % rows) + rows) % rows)];
}

qint64 brindleMetricFigure(const BrindleMetric& metric, qint64 gameCount)
{
    // Example: 10 games × 0.25 is 2.5, giving 2 geese; 10 × 1.32 gives 13 sandwiches.
    return truncatedToInteger(double(gameCount) * metric.factor);
}

QString brindleMetricBigStat(const BrindleMetric& metric, qint64 gameCount)
{
    return QString::number(brindleMetricFigure(metric, gameCount)) + u' ' + metric.unitName;
}

QString brindleMetricDescription(const BrindleMetric& metric, qint64 gameCount)
{
    // Example: 10 games with the grass snake row give "Laid end-to-end, your collection is roughly
    // 3 grass snakes long."
    return metric.verb + QStringLiteral(", your collection is roughly ")
        + QString::number(brindleMetricFigure(metric, gameCount)) + u' ' + metric.unitName.toLower() + u' '
        + metric.dimension + u'.';
}

#pragma once

#include <QColor>
#include <QString>

#include <array>

// One joke measurement of the "Brindle Facts" card: the library's size in geese,
// grass snakes or sandwiches.
struct BrindleMetric
{
    QString title;
    QString unitName;  // as written after the big figure; lower-cased inside the sentence
    QString verb;      // the opening words of the sentence
    QString dimension; // the sentence's last word
    double factor;     // units per game
    QString icon;      // symbol name
    QColor color;
};

// The three rows in the order the card steps through them.
const std::array<BrindleMetric, 3>& brindleMetrics();

// The row the card shows after `pressCount` presses of its action button.
const BrindleMetric& brindleMetricAt(qint64 pressCount);

// The number of games times the factor, truncated toward zero.
qint64 brindleMetricFigure(const BrindleMetric& metric, qint64 gameCount);
// "2 Geese": the figure and the unit as written.
QString brindleMetricBigStat(const BrindleMetric& metric, qint64 gameCount);
// "Stacked vertically, your collection is roughly 2 geese tall."
QString brindleMetricDescription(const BrindleMetric& metric, qint64 gameCount);

#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

class InsightsViewModel;

// The cards of the "Brindle Facts" tab: playful comparisons drawn from the size of the
// library, its hours to beat and its ratings. Numbers are written with a point for
// decimals and without grouping in every locale; whole numbers are cut toward zero and
// kept within the 64-bit integers.

struct OldestGameFact
{
    QString title;
    int releaseYear = 0;
};

// What the cards are computed from.
struct BrindleFactsFigures
{
    qint64 gameCount = 0;
    double totalPlaytime = 0; // hours
    // Own rating minus critic score, on average over the games that have both; none without.
    std::optional<double> criticalBias;
    std::optional<OldestGameFact> oldestGame; // none without a dated game
    int currentYear = 0;
};

// The figures of the last calculation; the years in the user's calendar, the current
// one given (read when the tab is drawn).
BrindleFactsFigures brindleFactsFigures(const InsightsViewModel& viewModel, int currentYear);

struct BrindleFact
{
    QString title;
    QString icon; // symbol name
    QColor color;
    QString bigStat;
    QString description;
    bool stepsMetric = false; // the card whose arrow steps to the next metric
};

// "4.2 Days": hours played without a break, as days.
QString marathonDaysText(double hours);
// "0.2 Years": hours played at 8 a week, as years of 52 weeks.
QString lifetimeYearsText(double hours);

// "Calculated from 12 games".
QString brindleFactsSourceText(qint64 gameCount);

// The cards in reading order: "No-Sleep Marathon", the metric shown after `metricPresses`
// presses of its arrow, "Critical Bias Index", "Caffeine Fuel", "Oldest Dust-Gatherer"
// (only with a dated oldest game) and "Lifetime Horizon".
QList<BrindleFact> brindleFacts(const BrindleFactsFigures& figures, qint64 metricPresses);

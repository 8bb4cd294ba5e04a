#pragma once

#include "insights/chart_figures.h"
#include "insights/insights_figures.h"

#include <QList>

class BoardColumn;
class Game;
class QChartView;
class QWidget;

// The charts of the charts tab, each a chart view of a fixed height drawn on a clear
// background, without animations, in the palette's light or dark look; a chart with a
// legend comes with it in a widget of both, the legend as tall as its names need.

// A donut of the columns' game counts, one sector per column (an empty one included),
// coloured by column name; the legend under it, one entry per name.
QWidget* makeBoardDistributionChart(const QList<BoardColumn*>& columns, QWidget* parent);
// Horizontal bars of the platform counts, the most frequent at the top.
QChartView* makeTopPlatformsChart(const QList<PlatformCount>& counts, QWidget* parent);
// A dot per game at (critic score, own rating) on axes from 0 to 100, with its title
// over it, coloured by the name of its column ("Unknown" without one); the legend of
// those names over it.
QWidget* makeRatingsChart(const QList<Game*>& rated, const QList<BoardColumn*>& columns, QWidget* parent);
// Bars of the columns' hours, each in its column's colour, labelled "42h"; columns of
// one name share a bar, stacked.
QChartView* makeHoursChart(const QList<ColumnPlaytime>& playtimes, QWidget* parent);
// Bars of the four length buckets, labelled with their counts (an empty bucket has none).
QChartView* makeLengthChart(const QList<LengthBucket>& buckets, QWidget* parent);
// Horizontal green bars of the platforms' values, the first entry at the top, each with
// its amount in whole US dollars beyond its end, on an axis marked in whole dollars; a
// platform of no value keeps its row.
QChartView* makePlatformValueChart(const QList<PlatformValue>& values, QWidget* parent);
// A donut of the genre counts in the chart library's own colours, without a legend.
QChartView* makeGenreDonut(const QList<GenreStat>& stats, QWidget* parent);

#pragma once

#include "insights/insights_figures.h"

#include <QColor>
#include <QList>
#include <QString>

class BoardColumn;
class Game;

// What the charts of the insights sheet plot, derived from the engine's lists and the
// live columns each time a chart is built. Nothing here changes a record.

// The games, in order, that have a critic score (0 included) and an own rating of at
// least 1: the points of the ratings chart.
QList<Game*> ratedGames(const QList<Game*>& games);

// One bar of the hours chart.
struct ColumnPlaytime
{
    QString name;
    double time = 0; // hours
    QString colorHex;

    friend bool operator==(const ColumnPlaytime&, const ColumnPlaytime&) = default;
};
// Per column, in order, the sum of its games' times to beat (zero and negative ones
// included, times that are not finite left out); columns whose sum is not above 0 are
// left out.
QList<ColumnPlaytime> columnPlaytimes(const QList<BoardColumn*>& columns);

// The colour of the first column of that exact name; grey when no column has it.
QColor colorForColumn(const QList<BoardColumn*>& columns, const QString& name);
// The series a game's point belongs to: its column's name, "Unknown" without a column.
QString ratingSeriesName(const Game& game);

// "42h": whole hours, cut toward zero, kept within the 64-bit range (not a number: 0h).
QString hoursLabel(double hours);
// A whole percentage, cut toward zero: 100 × part / total in integers (0 for no total).
qint64 truncatedPercent(qint64 part, qint64 total);
// The right side of a genre row, "12 (34%)": the count and its share of `total`, the
// number of genre tags counted.
QString genreCountText(qint64 count, qint64 total);
// The genre tags counted: the sum of every entry's count.
qint64 genreTagTotal(const QList<GenreStat>& stats);
// The value axis of a bar chart starting at 0: whole-number marks at a step of 1, 2 or 5
// times a power of ten, about five of them, up to the first mark at or above `maxValue`.
struct AxisScale
{
    double max = 1;
    double step = 1;

    friend bool operator==(const AxisScale&, const AxisScale&) = default;
};
AxisScale niceAxisScale(double maxValue);

// Whether any length bucket holds a game.
bool hasLengthData(const QList<LengthBucket>& buckets);

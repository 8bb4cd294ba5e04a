/*
 * Small helpers that read games and columns and never change them. They pick the points of the
 * ratings chart, sum each column's hours, map column names to colours and series, format hour and
 * percentage labels, and choose a bar chart's value axis.
 */
#include "insights/chart_figures.h"

#include "insights/truncated_integer.h"

#include "model/board_column.h"
#include "model/color_hex.h"
#include "model/game.h"

#include <algorithm>
#include <cmath>

QList<Game*> ratedGames(const QList<Game*>& games)
{
    QList<Game*> rated;
    for (Game* game : games)
        if (game->metascore() && game->myRating() >= 1)
            rated.append(game);
    return rated;
}

QList<ColumnPlaytime> columnPlaytimes(const QList<BoardColumn*>& columns)
{
    QList<ColumnPlaytime> playtimes;
    for (const BoardColumn* column : columns) {
        double time = 0;
        for (const Game* game : column->games())
            if (const std::optional<double> t = game->timeToBeat(); t && std::isfinite(*t))
                time += *t;
        // Drops columns whose sum is zero or below, including those whose negative times cancel
        // positive ones.
        if (time > 0)
            playtimes.append({column->name(), time, column->colorHex()});
    }
    return playtimes;
}

QColor colorForColumn(const QList<BoardColumn*>& columns, const QString& name)
{
    for (const BoardColumn* column : columns)
        if (column->name() == name)
            return colorFromHex(column->colorHex());
    // The grey of a column name that matches nothing; it equals the radar style's default grey.
    return QColor(142, 142, 147);
}

QString ratingSeriesName(const Game& game)
{
    const BoardColumn* column = game.column();
    return column ? column->name() : QStringLiteral("Unknown");
}

QString hoursLabel(double hours)
{
    return QString::number(truncatedToInteger(hours)) + QLatin1Char('h');
}

qint64 truncatedPercent(qint64 part, qint64 total)
{
    if (total == 0)
        return 0;
    // In 128 bits, so a hundred times a large count cannot overflow.
    return qint64(__int128(part) * 100 / total);
}

QString genreCountText(qint64 count, qint64 total)
{
    return QStringLiteral("%1 (%2%)").arg(count).arg(truncatedPercent(count, total));
}

qint64 genreTagTotal(const QList<GenreStat>& stats)
{
    qint64 total = 0;
    for (const GenreStat& stat : stats)
        total += stat.count;
    return total;
}

AxisScale niceAxisScale(double maxValue)
{
    // The negated comparison also rejects NaN, which fails every comparison; such input gets the
    // default scale of max 1 and step 1.
    if (!(maxValue > 0) || !std::isfinite(maxValue))
        return {};
    const double rough = maxValue / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double fraction = rough / magnitude;
    const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    // Example: 37 gives rough 7.4, fraction 7.4, nice 10 and step 10, so max 40. With 3, the step
    // of 0.5 is raised to 1 to keep marks whole, giving max 3.
    const double step = std::max(1.0, nice * magnitude);
    return {std::ceil(maxValue / step) * step, step};
}

bool hasLengthData(const QList<LengthBucket>& buckets)
{
    for (const LengthBucket& bucket : buckets)
        if (bucket.count != 0)
            return true;
    return false;
}

#pragma once

#include "insightsview/insights_card.h"

#include "insights/insights_figures.h"

#include <QList>

// "Genre Distribution": a donut of the first ten genres beside a grid of them in two
// columns, each row the genre and its count with its share of every genre tag counted
// ("12 (34%)"); a notice when there are no genres.
class GenreBreakdownCard : public InsightsCard
{
    Q_OBJECT

public:
    static constexpr int ShownGenres = 10;

    explicit GenreBreakdownCard(const QList<GenreStat>& stats, QWidget* parent = nullptr);
};

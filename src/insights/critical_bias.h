#pragma once

#include "insights/insights_figures.h"

#include <QtGlobal>

#include <optional>

// How much higher the user rates games than the critics do, over the games that carry
// both a rating and a critic score (each 1 or more): a game rated but never scored, or
// scored but never rated, says nothing about it.
class CriticalBiasTally
{
public:
    void add(const GameFacts& game);
    // The mean of own rating minus critic score; none without a game that has both.
    std::optional<double> mean() const;

private:
    double m_sum = 0; // in double precision, which 64-bit ratings cannot overflow
    qint64 m_count = 0;
};

/*
 * Adds up own rating minus critic score one game at a time; mean divides the running sum by the
 * number of games counted.
 */
#include "insights/critical_bias.h"

void CriticalBiasTally::add(const GameFacts& game)
{
    if (game.myRating < 1 || !game.metascore || *game.metascore < 1)
        return;
    m_sum += double(game.myRating) - double(*game.metascore);
    ++m_count;
}

std::optional<double> CriticalBiasTally::mean() const
{
    if (m_count == 0)
        return std::nullopt;
    return m_sum / double(m_count);
}

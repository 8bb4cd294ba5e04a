#include "insights/leaderboard_order.h"

#include "model/game.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

qint64 myRatingKey(const Game* game) { return game->myRating(); }

// A game without a score breaks the caller's promise; ranking it last keeps the sort sound.
qint64 metascoreKey(const Game* game) { return game->metascore().value_or(std::numeric_limits<qint64>::min()); }

// Reads each key once, then sorts the keys rather than chasing every game per comparison.
template <class KeyOf>
void stableSortByKeyDescending(QList<Game*>& games, KeyOf keyOf)
{
    std::vector<std::pair<qint64, Game*>> keyed;
    keyed.reserve(size_t(games.size()));
    for (Game* game : games)
        keyed.emplace_back(keyOf(game), game);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (qsizetype i = 0; i < games.size(); ++i)
        games[i] = keyed[size_t(i)].second;
}

} // namespace

bool myRatingOrder(const Game* a, const Game* b) { return myRatingKey(a) > myRatingKey(b); }

bool metascoreOrder(const Game* a, const Game* b) { return metascoreKey(a) > metascoreKey(b); }

void sortGamesByMyRating(QList<Game*>& games) { stableSortByKeyDescending(games, myRatingKey); }

void sortGamesByMetascore(QList<Game*>& games) { stableSortByKeyDescending(games, metascoreKey); }

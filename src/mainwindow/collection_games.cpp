/*
 * Keeps the poster grid's games whose ids match, then orders them by title rank from the shared
 * TitleSortKeys cache.
 */
#include "mainwindow/collection_games.h"

#include "mainwindow/card_order.h"
#include "model/game.h"

#include <algorithm>
#include <numeric>
#include <vector>

QList<Game*> collectionGames(const QList<Game*>& allGames, const QSet<QUuid>& matchedGames, TitleSortKeys& titleKeys)
{
    QList<Game*> kept;
    kept.reserve(allGames.size());
    for (Game* game : allGames) {
        if (matchedGames.contains(game->id()))
            kept << game;
    }
    // Every game's title stays kept, so narrowing the search and widening it again
    // collates nothing.
    titleKeys.keepOnly(allGames);
    // Only the kept games are ranked, while the keys of every game stay cached.
    const QList<int> ranks = titleKeys.ranks(kept);
    std::vector<qsizetype> order(size_t(kept.size()));
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices rather than games lets the comparator read the ranks by position. Stability
    // keeps equal titles in their allGames order.
    std::stable_sort(order.begin(), order.end(), [&ranks](qsizetype a, qsizetype b) { return ranks[a] < ranks[b]; });
    QList<Game*> ordered;
    ordered.reserve(kept.size());
    for (const qsizetype index : order)
        ordered << kept[index];
    return ordered;
}

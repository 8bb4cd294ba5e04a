#include "mainwindow/collection_games.h"

#include "mainwindow/card_order.h"
#include "model/game.h"

#include <algorithm>
#include <vector>

QList<Game*> collectionGames(const QList<Game*>& allGames, const QSet<QUuid>& matchedGames, TitleSortKeys& titleKeys)
{
    struct Entry
    {
        Game* game;
        QCollatorSortKey key;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(allGames.size()));
    QList<Game*> kept;
    kept.reserve(allGames.size());
    for (Game* game : allGames) {
        if (!matchedGames.contains(game->id()))
            continue;
        entries.push_back({game, titleKeys.key(*game)});
        kept << game;
    }
    titleKeys.keepOnly(kept);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.key.compare(b.key) < 0; });
    QList<Game*> ordered;
    ordered.reserve(qsizetype(entries.size()));
    for (const Entry& entry : entries)
        ordered << entry.game;
    return ordered;
}

#pragma once

#include "mainwindow/smart_filter.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include <optional>

class FilterIndex;
class Game;

// What the board, the grid and the sidebar read instead of evaluating the search and the
// smart filter while drawing. Always computed as a whole.
struct FilterCaches
{
    // The distinct platform and genre names of the whole library, in code-point order.
    QStringList uniquePlatforms;
    QStringList uniqueGenres;
    // The ids of the games that share a service id or a title with another game.
    QSet<QUuid> dupIDs;
    // The ids of the games that pass the search and the filter.
    QSet<QUuid> matchedGames;
    // A filter other than "all" is chosen, or the search text is not empty.
    bool isFilterActive = false;

    friend bool operator==(const FilterCaches&, const FilterCaches&) = default;
};

// A filter other than "all" is chosen, or the search text is not empty.
bool isFilterActive(const QString& searchText, const std::optional<SmartFilter>& filter);

// Derives the caches from the whole library, the raw search text, the chosen filter
// (none: no filter) and the current moment, which sets the cut-off of "recently added".
FilterCaches computeFilterCaches(const FilterIndex& library, const QString& searchText,
                                 const std::optional<SmartFilter>& filter, const QDateTime& now);
// The same for games that have no index yet.
FilterCaches computeFilterCaches(const QList<Game*>& games, const QString& searchText,
                                 const std::optional<SmartFilter>& filter, const QDateTime& now);

/*
 * Sorts a column's games into the order their cards are shown: games that match the current filter
 * come first, and within each group the column's sort option decides. orderedColumnGames builds
 * one CardSortEntry per game, filling in only the key that the option compares. It then
 * stable-sorts the entries with columnGameOrder and returns the games in that order. Because the
 * sort is stable, entries that compare equal keep the order they had in the column's own list.
 */
#include "board/card_order.h"

#include "board/case_insensitive_collator.h"
#include "model/board_column.h"
#include "model/game.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// A missing or invalid date sorts as this smallest value, so under the newest-first date options
// it falls after every dated game.
constexpr qint64 kDistantPast = std::numeric_limits<qint64>::min();

qint64 sortTime(const QDateTime& date)
{
    return date.isValid() ? date.toMSecsSinceEpoch() : kDistantPast;
}

} // namespace

// Matched entries precede unmatched ones whatever the option. Manual ascends by order, while
// ReleaseDate and DateAdded descend, newest first. Under Name, an entry with no key is neither
// before nor after any other.
bool columnGameOrder(const CardSortEntry& a, const CardSortEntry& b, SortOption option)
{
    if (a.matched != b.matched)
        return a.matched;
    switch (option) {
    case SortOption::Manual: return a.order < b.order;
    case SortOption::Name: return a.titleKey && b.titleKey && a.titleKey->compare(*b.titleKey) < 0;
    case SortOption::ReleaseDate: return a.releaseDate > b.releaseDate;
    case SortOption::DateAdded: return a.dateAdded > b.dateAdded;
    }
    return false;
}

QList<Game*> orderedColumnGames(const BoardColumn& column, const QSet<QUuid>& matchedGames)
{
    const SortOption option = column.sortOption();
    const QList<Game*>& games = column.games();
    // The collator is built only for the Name option, so the other options never pay for it.
    std::optional<CaseInsensitiveCollator> titleKeys;
    if (option == SortOption::Name)
        titleKeys.emplace();

    std::vector<CardSortEntry> entries;
    entries.reserve(size_t(games.size()));
    for (Game* game : games) {
        CardSortEntry entry;
        entry.game = game;
        entry.id = game->id();
        entry.order = game->order();
        entry.matched = matchedGames.contains(entry.id);
        // Only the key the sort option compares: collation keys and local times cost.
        switch (option) {
        case SortOption::Manual: break;
        case SortOption::Name: entry.titleKey = titleKeys->sortKey(game->title()); break;
        case SortOption::ReleaseDate:
            entry.releaseDate = game->releaseDate() ? sortTime(*game->releaseDate()) : kDistantPast;
            break;
        case SortOption::DateAdded: entry.dateAdded = sortTime(game->dateAdded()); break;
        }
        entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(), [option](const CardSortEntry& a, const CardSortEntry& b) {
        return columnGameOrder(a, b, option);
    });

    QList<Game*> ordered;
    ordered.reserve(qsizetype(entries.size()));
    for (const CardSortEntry& entry : entries)
        ordered.append(entry.game);
    return ordered;
}

#include "mainwindow/card_order.h"

#include "mainwindow/case_insensitive_collator.h"
#include "model/board_column.h"
#include "model/game.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr qint64 kDistantPast = std::numeric_limits<qint64>::min();

qint64 sortTime(const QDateTime& date)
{
    return date.isValid() ? date.toMSecsSinceEpoch() : kDistantPast;
}

} // namespace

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

TitleSortKeys::TitleSortKeys() = default;
TitleSortKeys::~TitleSortKeys() = default;

QCollatorSortKey TitleSortKeys::key(const Game& game)
{
    if (!m_collator || m_locale != QLocale()) {
        m_locale = QLocale();
        m_collator = std::make_unique<CaseInsensitiveCollator>();
        m_entries.clear();
    }
    const QString title = game.title();
    auto found = m_entries.find(&game);
    if (found == m_entries.end())
        found = m_entries.insert(&game, Entry{title, m_collator->sortKey(title)});
    else if (found->title != title)
        *found = Entry{title, m_collator->sortKey(title)};
    return found->key;
}

void TitleSortKeys::keepOnly(const QList<Game*>& games)
{
    // Pruned only when stale entries have piled up, so a steady column costs nothing.
    if (m_entries.size() <= 2 * games.size() + 64)
        return;
    QHash<const Game*, Entry> kept;
    kept.reserve(games.size());
    for (const Game* game : games) {
        if (const auto found = m_entries.constFind(game); found != m_entries.cend())
            kept.insert(game, *found);
    }
    m_entries = std::move(kept);
}

QList<Game*> orderedColumnGames(const BoardColumn& column, const QSet<QUuid>& matchedGames, TitleSortKeys* titleKeys)
{
    const SortOption option = column.sortOption();
    const QList<Game*>& games = column.games();
    // Without keys kept from before, each title is collated once, here.
    std::optional<CaseInsensitiveCollator> collator;
    if (option == SortOption::Name && !titleKeys)
        collator.emplace();
    const auto titleKey = [&](const Game& game) {
        return titleKeys ? titleKeys->key(game) : collator->sortKey(game.title());
    };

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
        case SortOption::Name: entry.titleKey = titleKey(*game); break;
        case SortOption::ReleaseDate:
            entry.releaseDate = game->releaseDate() ? sortTime(*game->releaseDate()) : kDistantPast;
            break;
        case SortOption::DateAdded: entry.dateAdded = sortTime(game->dateAdded()); break;
        }
        entries.push_back(std::move(entry));
    }
    if (titleKeys && option == SortOption::Name)
        titleKeys->keepOnly(games);
    std::stable_sort(entries.begin(), entries.end(), [option](const CardSortEntry& a, const CardSortEntry& b) {
        return columnGameOrder(a, b, option);
    });

    QList<Game*> ordered;
    ordered.reserve(qsizetype(entries.size()));
    for (const CardSortEntry& entry : entries)
        ordered.append(entry.game);
    return ordered;
}

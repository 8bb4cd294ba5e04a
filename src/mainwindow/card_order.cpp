/*
 * Orders the cards of a board column. Each CardSortEntry carries the one key its sort option
 * needs, and columnGameOrder puts matched games before unmatched ones and then orders by that
 * option. The helpers sort by the option alone and then stably move the matched games forward.
 * TitleSortKeys caches a collation key per game, drops all of them when the locale changes, and
 * turns keys into integer ranks so name sorts compare ints. ColumnCardOrder keeps the option-only
 * order and recomputes it only when the column's game list, sort option or locale differ from the
 * cached ones.
 */
#include "mainwindow/card_order.h"

#include "mainwindow/case_insensitive_collator.h"
#include "model/board_column.h"
#include "model/game.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Undated games take the earliest possible time, so the newest-first date sorts put them last.
constexpr qint64 kDistantPast = std::numeric_limits<qint64>::min();

qint64 sortTime(const QDateTime& date)
{
    return date.isValid() ? date.toMSecsSinceEpoch() : kDistantPast;
}

} // namespace

bool columnGameOrder(const CardSortEntry& a, const CardSortEntry& b, SortOption option)
{
    // When exactly one of the two is matched, a comes first only if it is the matched one.
    if (a.matched != b.matched)
        return a.matched;
    switch (option) {
    case SortOption::Manual: return a.order < b.order;
    case SortOption::Name: return a.titleRank < b.titleRank;
    // Dates sort newest first. Equal keys return false both ways, so the stable sort keeps their
    // column order.
    case SortOption::ReleaseDate: return a.releaseDate > b.releaseDate;
    case SortOption::DateAdded: return a.dateAdded > b.dateAdded;
    }
    // Reached only for a value outside the enum, and treated as a tie.
    return false;
}

TitleSortKeys::TitleSortKeys() = default;
TitleSortKeys::~TitleSortKeys() = default;

void TitleSortKeys::keep(const Game& game)
{
    // A changed locale makes every key invalid, so the collator is rebuilt and all entries are
    // dropped. The next ranks call then collates every title again.
    if (!m_collator || m_locale != QLocale()) {
        m_locale = QLocale();
        m_collator = std::make_unique<CaseInsensitiveCollator>();
        m_entries.clear();
    }
    const QString title = game.title();
    const auto found = m_entries.constFind(&game);
    // Only a new game or a changed title is collated again, and any insertion marks the ranks
    // stale.
    if (found == m_entries.cend() || found->title != title) {
        m_entries.insert(&game, Entry{title, m_collator->sortKey(title)});
        m_ranked = false;
    }
}

void TitleSortKeys::rerank()
{
    std::vector<Entry*> sorted;
    sorted.reserve(size_t(m_entries.size()));
    for (Entry& entry : m_entries)
        sorted.push_back(&entry);
    // Ranks are dense: equal keys share a rank and the next distinct key takes the next integer.
    // Keys A, A, B give 0, 0, 1.
    std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return a->key.compare(b->key) < 0; });
    int rank = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0 && sorted[i - 1]->key.compare(sorted[i]->key) != 0)
            ++rank;
        sorted[i]->rank = rank;
    }
    m_ranked = true;
}

QList<int> TitleSortKeys::ranks(const QList<Game*>& games)
{
    for (const Game* game : games)
        keep(*game);
    if (!m_ranked)
        rerank();
    QList<int> ranks;
    ranks.reserve(games.size());
    for (const Game* game : games)
        ranks << m_entries.constFind(game)->rank;
    return ranks;
}

void TitleSortKeys::keepOnly(const QList<Game*>& games)
{
    // Pruned only when stale entries have piled up, so a steady column costs nothing.
    if (m_entries.size() <= 2 * games.size() + 64)
        return;
    // With 10 games, pruning starts only once more than 84 entries are kept. The entries of the
    // listed games carry over with their keys and ranks.
    QHash<const Game*, Entry> kept;
    kept.reserve(games.size());
    for (const Game* game : games) {
        if (const auto found = m_entries.constFind(game); found != m_entries.cend())
            kept.insert(game, *found);
    }
    m_entries = std::move(kept);
}

namespace {

// The column's games by its sort option alone, ties in the order the column lists them.
QList<Game*> orderedBySortOption(const BoardColumn& column, TitleSortKeys* titleKeys)
{
    const SortOption option = column.sortOption();
    const QList<Game*>& games = column.games();
    // Without places kept from before, each title is collated once, here.
    std::optional<TitleSortKeys> ownKeys;
    if (option == SortOption::Name && !titleKeys)
        titleKeys = &ownKeys.emplace();
    // The ranks line up with the games by index and are read below as titleRanks[i].
    const QList<int> titleRanks = option == SortOption::Name ? titleKeys->ranks(games) : QList<int>();

    std::vector<CardSortEntry> entries;
    entries.reserve(size_t(games.size()));
    for (qsizetype i = 0; i < games.size(); ++i) {
        Game* game = games[i];
        CardSortEntry entry;
        entry.game = game;
        entry.order = game->order();
        // Only the key the sort option compares: local times cost.
        switch (option) {
        case SortOption::Manual: break;
        case SortOption::Name: entry.titleRank = titleRanks[i]; break;
        case SortOption::ReleaseDate:
            entry.releaseDate = game->releaseDate() ? sortTime(*game->releaseDate()) : kDistantPast;
            break;
        case SortOption::DateAdded: entry.dateAdded = sortTime(game->dateAdded()); break;
        }
        entries.push_back(entry);
    }
    if (titleKeys && option == SortOption::Name)
        titleKeys->keepOnly(games);
    // Every entry is unmatched here: the rule falls through to the sort option.
    std::stable_sort(entries.begin(), entries.end(), [option](const CardSortEntry& a, const CardSortEntry& b) {
        return columnGameOrder(a, b, option);
    });
    QList<Game*> ordered;
    ordered.reserve(qsizetype(entries.size()));
    for (const CardSortEntry& entry : entries)
        ordered.append(entry.game);
    return ordered;
}

// The matched games first, each part in the order given: sorting by the matched class
// first and the sort option second, stably, gives the same.
QList<Game*> matchedFirst(const QList<Game*>& ordered, const QSet<QUuid>& matchedGames)
{
    QList<Game*> result;
    result.reserve(ordered.size());
    QList<Game*> unmatched;
    for (Game* game : ordered)
        (matchedGames.contains(game->id()) ? result : unmatched).append(game);
    result.append(unmatched);
    return result;
}

} // namespace

QList<Game*> orderedColumnGames(const BoardColumn& column, const QSet<QUuid>& matchedGames, TitleSortKeys* titleKeys)
{
    return matchedFirst(orderedBySortOption(column, titleKeys), matchedGames);
}

QList<Game*> ColumnCardOrder::ordered(const BoardColumn& column, const QSet<QUuid>& matchedGames)
{
    // The cache holds only while the column lists the same games in the same order, with the same
    // sort option and locale. A changed title or date on one of those same games is not detected
    // here, so the cache relies on forget.
    const bool current = m_sorted && m_sorted->games == column.games() && m_sorted->option == column.sortOption()
        && m_sorted->locale == QLocale();
    if (!current)
        m_sorted = Sorted{column.games(), column.sortOption(), QLocale(), orderedBySortOption(column, &m_titleKeys)};
    // Only the cheap matched-first pass runs when the search or filter changes.
    return matchedFirst(m_sorted->byOption, matchedGames);
}

#pragma once

#include "model/column_category.h"

#include <QCollatorSortKey>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QSet>
#include <QUuid>

#include <memory>
#include <optional>

class BoardColumn;
class CaseInsensitiveCollator;
class Game;

// One game of a column with its sort keys, read from the record once per ordering so that
// the comparisons never touch the store. Only the key of the column's sort option is taken.
struct CardSortEntry
{
    Game* game = nullptr;
    // The title's place among the titles collated case-insensitively in the user's locale
    // (equal titles share it); only taken when the column sorts by name.
    int titleRank = 0;
    // Milliseconds since 1970 (UTC); a game without a release date has the earliest value.
    qint64 releaseDate = 0;
    qint64 dateAdded = 0;
    qint64 order = 0;
    // Whether the game passes the window's search and smart filter.
    bool matched = false;
};

// Whether `a` is shown before `b`: games passing the search and filter first, then by the
// column's sort option. Equal keys are ties (false both ways).
bool columnGameOrder(const CardSortEntry& a, const CardSortEntry& b, SortOption option);

// Keeps each game's title key, and the titles' places in collation order, from one
// ordering to the next: a list sorted by name collates only the titles that changed, and
// sorts by comparing places, not keys. A key follows its title and the user's locale.
class TitleSortKeys
{
public:
    TitleSortKeys();
    ~TitleSortKeys();

    // Each game's place among the titles kept here: a game before another has a smaller
    // place, equal titles have equal places.
    QList<int> ranks(const QList<Game*>& games);
    // Forgets the games that are not in the list any more.
    void keepOnly(const QList<Game*>& games);

private:
    struct Entry
    {
        QString title;
        QCollatorSortKey key;
        int rank = 0;
    };
    // Takes the game's title key, afresh when its title changed.
    void keep(const Game& game);
    void rerank();

    std::unique_ptr<CaseInsensitiveCollator> m_collator;
    QLocale m_locale;
    QHash<const Game*, Entry> m_entries;
    bool m_ranked = true;
};

// The column's games in the order their cards are shown: a stable sort by
// `columnGameOrder`, ties keeping the order in which the column lists its games.
// `titleKeys`, when given, keeps the title keys of a column sorted by name.
QList<Game*> orderedColumnGames(const BoardColumn& column, const QSet<QUuid>& matchedGames,
                                TitleSortKeys* titleKeys = nullptr);

// The card order of one column view, kept between computations. The order by the column's
// sort option alone changes only with the column's games, its sort option or a game's sort
// field, so a new search or filter only brings the matched games forward, keeping their
// order: the same as sorting by `columnGameOrder`, without sorting again.
class ColumnCardOrder
{
public:
    QList<Game*> ordered(const BoardColumn& column, const QSet<QUuid>& matchedGames);
    // A game of the column changed a field a sort reads (title, dates, position).
    void forget() { m_sorted.reset(); }

private:
    struct Sorted
    {
        QList<Game*> games; // as the column listed them
        SortOption option;
        QLocale locale;
        QList<Game*> byOption;
    };
    std::optional<Sorted> m_sorted;
    TitleSortKeys m_titleKeys;
};

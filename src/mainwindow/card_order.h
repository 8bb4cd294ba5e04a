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
    QUuid id;
    // The title's collation key (case-insensitive, the user's locale); only taken when the
    // column sorts by name.
    std::optional<QCollatorSortKey> titleKey;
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

// Keeps each game's title key from one ordering to the next, so a column sorted by name
// collates only the titles that changed. A key follows its title and the user's locale.
class TitleSortKeys
{
public:
    TitleSortKeys();
    ~TitleSortKeys();

    QCollatorSortKey key(const Game& game);
    // Forgets the games that are not in the list any more.
    void keepOnly(const QList<Game*>& games);

private:
    struct Entry
    {
        QString title;
        QCollatorSortKey key;
    };
    std::unique_ptr<CaseInsensitiveCollator> m_collator;
    QLocale m_locale;
    QHash<const Game*, Entry> m_entries;
};

// The column's games in the order their cards are shown: a stable sort by
// `columnGameOrder`, ties keeping the order in which the column lists its games.
// `titleKeys`, when given, keeps the title keys of a column sorted by name.
QList<Game*> orderedColumnGames(const BoardColumn& column, const QSet<QUuid>& matchedGames,
                                TitleSortKeys* titleKeys = nullptr);

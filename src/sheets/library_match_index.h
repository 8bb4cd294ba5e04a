#pragma once

#include "services/service_records.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>
#include <vector>

class Game;

// Which library game a search result already stands for: the first game in library
// order whose service id equals the result's id, or whose title equals the result's
// name but for letter case (accents and spaces count, nothing is trimmed).
//
// Built once from the library and asked once per listed result, so a library of tens
// of thousands of games answers every row without a scan. The owner builds it anew when
// the library changes.
class LibraryMatchIndex
{
public:
    LibraryMatchIndex() = default;
    // The games in library order; the index keeps pointers to them.
    explicit LibraryMatchIndex(const QList<Game*>& games);

    // Games whose `id` is `skipped` are passed over, so a game being re-matched is never
    // reported as present because of itself.
    Game* existingGame(const RAWGGameItem& result, const std::optional<QUuid>& skipped = std::nullopt) const;

    // The text two titles share when they compare equal.
    static QString titleKey(const QString& title);

private:
    // The first position in a chain that is not skipped and passes `accepts`, or -1.
    int firstInChain(int position, const std::vector<int>& next, const std::optional<QUuid>& skipped,
                     const std::function<bool(const Game&)>& accepts) const;

    QList<Game*> m_games;
    // Per key its first position; per position the next one with the same key, or -1.
    // Titles are keyed by a hash of their title key, so a chain may hold another title
    // with the same hash; lookups compare the keys themselves.
    QHash<qint64, int> m_firstByServiceID;
    QHash<size_t, int> m_firstByTitleHash;
    std::vector<int> m_nextByServiceID;
    std::vector<int> m_nextByTitleHash;
};

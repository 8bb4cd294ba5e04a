#pragma once

#include "exports/export_snapshot.h"
#include "exports/poster_statistics.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

// A snapshot built by hand, column by column; each game starts from the defaults, titled
// "Game <n>" by its place in the library.
class SnapshotBuilder
{
public:
    using Fill = std::function<void(ExportGame&)>;

    SnapshotBuilder& column(ColumnCategory category, std::initializer_list<Fill> games = {})
    {
        startColumn(category);
        for (const Fill& fill : games)
            fill(addGame());
        return *this;
    }

    // `count` games, each made by `fill` with its number in the column.
    SnapshotBuilder& columnOf(ColumnCategory category, int count, const std::function<void(ExportGame&, int)>& fill)
    {
        startColumn(category);
        for (int i = 0; i < count; ++i)
            fill(addGame(), i);
        return *this;
    }

    const ExportSnapshot& snapshot() const { return m_snapshot; }

private:
    void startColumn(ColumnCategory category)
    {
        ExportColumn& column = m_snapshot.columns.emplace_back();
        column.name = QStringLiteral("Column %1").arg(m_snapshot.columns.size());
        column.colorHex = QStringLiteral("#5E5CE6");
        column.category = category;
        column.firstGame = qsizetype(m_snapshot.games.size());
    }

    ExportGame& addGame()
    {
        ExportColumn& column = m_snapshot.columns.last();
        ExportGame& game = m_snapshot.games.emplace_back();
        game.title = QStringLiteral("Game %1").arg(m_snapshot.games.size());
        game.category = column.category;
        game.column = m_snapshot.columns.size() - 1;
        ++column.gameCount;
        return game;
    }

    ExportSnapshot m_snapshot;
};

// A generation breakdown from names and counts.
inline QList<StatCount> breakdownOf(const QList<std::pair<QString, qint64>>& entries)
{
    QList<StatCount> counts;
    for (const auto& [name, count] : entries)
        counts.append({QUuid::createUuid(), name, count});
    return counts;
}

#pragma once

#include "insights/insights_figures.h"
#include "model/column_category.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>
#include <span>
#include <vector>

class BoardColumn;

// The library as plain values, taken when an export starts: the exports paint and count
// from these, so a game that is deleted or changed while covers load changes nothing,
// and the work may move to any thread.

// One game. The figures' fields come from GameFacts: finite times to beat only, the
// collection value, the category of the game's column.
struct ExportGame : GameFacts
{
    QUuid id;
    QString title;
    // The game's poster cover (posterCoverURL: markers already removed); may be empty.
    QString coverText;
    qint64 sortIndex = 999;
    // The calendar year of the release date in the user's time zone.
    std::optional<int> releaseYear;
    qsizetype column = 0; // its column's position in ExportSnapshot::columns
};

struct ExportColumn
{
    QString name;
    QString colorHex;
    ColumnCategory category = ColumnCategory::Uncategorized;
    // The column's games are ExportSnapshot::games from `firstGame` on, `gameCount` of them.
    qsizetype firstGame = 0;
    qsizetype gameCount = 0;
};

struct ExportSnapshot
{
    QList<ExportColumn> columns;
    // The games of all columns, column after column, each column's in its own order.
    std::vector<ExportGame> games;

    std::span<const ExportGame> gamesOf(const ExportColumn& column) const
    {
        return std::span<const ExportGame>(games).subspan(size_t(column.firstGame), size_t(column.gameCount));
    }
};

// The columns in the given order with their games; a column without games is kept.
// Main thread, like every read of the records.
ExportSnapshot takeExportSnapshot(const QList<BoardColumn*>& columns);

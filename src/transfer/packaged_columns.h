#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class BoardColumn;
class ModelContext;

// The board's columns as a backup package carries them, so a restore brings back the
// columns the table alone can't name (an empty one has no row) and the look the user
// gave them. They travel in a file of their own beside "board.csv", which readers that
// know only the table ignore; the table itself is unchanged.
inline constexpr const char* BackupColumnsFileName = "columns.json";

struct PackagedColumn
{
    QString name;
    QString colorHex;
    QString categoryRaw;
    qint64 order = 0;
    std::optional<bool> isCollapsed; // none when a package gives it unreadably
    QString sortOptionRaw;

    bool operator==(const PackagedColumn&) const = default;
};

// The columns in board order.
QList<PackagedColumn> packagedColumns(const QList<BoardColumn*>& columns);

// {"columns": [{"name", "color", "category", "order", "collapsed", "sortOrder"}, ...]}
QByteArray encodePackagedColumns(const QList<PackagedColumn>& columns);
// Absent when the bytes are not such a file. An entry without a name is left out; the
// other entries still count. A setting given unreadably (of the wrong kind, or an order
// beyond the integers' range) reads as unreadable on its own, and an unreadable order as
// the order of the entry before, so the entry keeps its place. Names come back exactly.
std::optional<QList<PackagedColumn>> decodePackagedColumns(const QByteArray& bytes);

// Recreates, before a package's rows are imported, the packaged columns the board lacks
// (no column has exactly the name: "shelf" is not "Shelf", nor "Backlog" "PC Backlog"), so
// that each row finds the column of its own name; with the packaged colour, category,
// collapsed state and sort order. Each comes after the column that precedes it in the
// package, or first when none does, and the board is numbered anew; existing columns
// keep everything else. Unknown categories and sort orders read as the defaults, a
// colour that is no hexadecimal colour as the colour a new column of that name gets.
//
// A library without games (a fresh home, whose columns are the starter ones) takes the
// package's board as it was: a column of a packaged name also gets the packaged colour,
// category, collapsed state and sort order (a value the package gives unreadably stays
// as it is) and moves to its packaged place, so the restored board is the one backed up.
// Columns the package does not name stay, in their order among themselves.
void recreateMissingColumns(ModelContext& context, const QList<PackagedColumn>& columns);

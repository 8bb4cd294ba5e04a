#pragma once

#include "services/service_records.h"

#include <QColor>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

class LibraryMatchIndex;

// What a result row shows at its end: the "Added" mark for a result added while the
// sheet is open; else, when the library already holds the game in a column, a badge
// with that column's name in its colour before the action button; else the button alone.
struct SearchRowTrailing
{
    enum class Kind { AddedMark, InLibrary, ActionOnly };
    Kind kind = Kind::ActionOnly;
    QString columnName;
    QColor columnColor;

    friend bool operator==(const SearchRowTrailing&, const SearchRowTrailing&) = default;
};

SearchRowTrailing searchRowTrailing(const RAWGGameItem& result, const QSet<qint64>& added,
                                    const LibraryMatchIndex& library, const std::optional<QUuid>& skippedGame);

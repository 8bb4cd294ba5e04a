#pragma once

#include "transfer/csv_game_item.h"

#include <QList>
#include <QSet>
#include <QString>

class Game;

// What tells an imported row that the library has its game already: the service ids
// and the normalised titles (lower-cased, trimmed of white space and line breaks) of
// every game, whatever its column.
class LibraryKeys
{
public:
    explicit LibraryKeys(const QList<Game*>& games);

    static QString normalisedTitle(const QString& title);

    // The row's id when it has one, else its title. Rows are never compared with each
    // other: two equal new rows are both new.
    bool isDuplicate(const CSVGameItem& row) const;
    // The rows that are not duplicates, in their order.
    QList<CSVGameItem> newRows(const QList<CSVGameItem>& rows) const;

private:
    QSet<QString> m_titles;
    QSet<qint64> m_ids;
};

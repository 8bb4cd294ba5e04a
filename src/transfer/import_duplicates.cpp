/*
 * Gathers the service ids and normalised titles of every library game into two sets once, then
 * checks each imported row against them by lookup.
 */
#include "transfer/import_duplicates.h"

#include "model/game.h"

LibraryKeys::LibraryKeys(const QList<Game*>& games)
{
    m_titles.reserve(games.size());
    for (const Game* game : games) {
        m_titles.insert(normalisedTitle(game->title()));
        if (game->rawgID())
            m_ids.insert(*game->rawgID());
    }
}

QString LibraryKeys::normalisedTitle(const QString& title)
{
    return title.toLower().trimmed();
}

bool LibraryKeys::isDuplicate(const CSVGameItem& row) const
{
    // Either key is enough: a row whose id is unknown still counts as a duplicate when its title
    // matches.
    return (row.rawgID && m_ids.contains(*row.rawgID)) || m_titles.contains(normalisedTitle(row.title));
}

QList<CSVGameItem> LibraryKeys::newRows(const QList<CSVGameItem>& rows) const
{
    QList<CSVGameItem> kept;
    for (const CSVGameItem& row : rows)
        if (!isDuplicate(row))
            kept << row;
    return kept;
}

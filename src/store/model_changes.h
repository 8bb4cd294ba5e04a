#pragma once

#include <QHash>
#include <QMetaType>
#include <QSet>

class Game;
class BoardColumn;

// What one turn of the event loop (or one undo or redo) changed, announced at once, so
// that views and caches react to a bulk operation as one batch.
struct ModelChanges
{
    QSet<Game*> insertedGames;
    QSet<Game*> removedGames;
    // Per updated game, a bit per Game::Field that changed.
    QHash<Game*, quint32> updatedGames;

    QSet<BoardColumn*> insertedColumns;
    QSet<BoardColumn*> removedColumns;
    // Per updated column, a bit per BoardColumn::Field (the Games bit: membership).
    QHash<BoardColumn*, quint32> updatedColumns;

    bool isEmpty() const
    {
        return insertedGames.isEmpty() && removedGames.isEmpty() && updatedGames.isEmpty()
            && insertedColumns.isEmpty() && removedColumns.isEmpty() && updatedColumns.isEmpty();
    }
    // True when games were added or removed, as opposed to edited.
    bool gameSetChanged() const { return !insertedGames.isEmpty() || !removedGames.isEmpty(); }
    bool columnSetChanged() const { return !insertedColumns.isEmpty() || !removedColumns.isEmpty(); }
    // True when any game changed the given field.
    bool anyGameChanged(int field) const;
    bool anyColumnChanged(int field) const;
};

Q_DECLARE_METATYPE(ModelChanges)

#pragma once

#include "model/board_column.h"
#include "services/service_environment.h"
#include "services/service_records.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

class Game;

// The two ways the add-game sheet puts a game into a column. Neither holds on to the
// sheet: an add whose lookups are still under way when the sheet closes completes on
// its own.

// Looks the result up (its details first, then, once they are in, HowLongToBeat, each on
// a facade of its own) and creates the game at the end of the column under the undo
// name "Add Game", the details winning over the result's own fields. Nothing is created
// when the column has left the library by then (deleted, or its creation undone).
// Returns the new game, or null.
QCoro::Task<Game*> addSearchResult(ServiceEnvironment services, QPointer<BoardColumn> column, RAWGGameItem result);

// Creates a game from a typed title alone, untrimmed, at the end of the column, under
// the undo name "Add Custom Game". No service is asked.
Game* addCustomGame(BoardColumn& column, const QString& title);

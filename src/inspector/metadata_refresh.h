#pragma once

#include <QPointer>

#include <qcoro/qcorotask.h>

class Game;
class ModelContext;
struct ServiceEnvironment;

// The inspector's metadata refresh of one game: the details, HowLongToBeat hours and
// IGDB vertical cover, merged under the metadata merge rule that the board's refreshes
// share, with the inspector's own parameters (blank genres of the search fallback stay
// "", the undo step is named "Refresh Game Metadata" before the first write). It writes
// only into a game that still exists when the answers arrive.
QCoro::Task<> refreshGameMetadata(QPointer<Game> game, ServiceEnvironment environment, ModelContext* undoManager);

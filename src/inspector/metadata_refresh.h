#pragma once

#include "mainwindow/game_metadata_refresh.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

class Game;
class ModelContext;
struct ServiceEnvironment;

// The inspector's metadata refresh of one game, on a facade of its own: the window's
// shared refresh and merge rule, with the inspector's parameters. Its changes are one
// undo step named "Refresh Game Metadata" (unnamed without an undo manager), and in the
// search fallback a hit without details leaves blank genres empty. A game deleted before
// the answers are in gets nothing.
QCoro::Task<RefreshOutcome> refreshGameMetadata(QPointer<Game> game, ServiceEnvironment environment,
                                                ModelContext* undoManager);

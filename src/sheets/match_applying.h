#pragma once

#include "services/service_environment.h"
#include "services/service_records.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>

class Game;

// Points a library game at another service entry: looks the result up as adding it
// would (details, then HowLongToBeat), then overwrites the game's title, service id,
// cover (only when the user has not chosen or locked it), critic score, platforms,
// description, release date and time to beat, in that order, as one unnamed undo step.
// The user's own fields and what the old match brought besides (genres, companies,
// vertical cover and the like) stay as they are.
//
// A failed details lookup keeps the game's description; the other fields fall back to
// the result's own. Nothing is written when, by the time the lookups have answered, the
// game has left the library or `isWithdrawn` says the user no longer wants the match.
// Returns whether the game was written.
QCoro::Task<bool> applyMatch(ServiceEnvironment services, QPointer<Game> game, RAWGGameItem result,
                             std::function<bool()> isWithdrawn = {});

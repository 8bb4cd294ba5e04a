/*
 * Runs the shared one-game refresh on a network facade built from `environment`, with the
 * inspector's undo name and genre rule, and returns its outcome.
 */
#include "inspector/metadata_refresh.h"

#include "mainwindow/game_metadata_refresh.h"
#include "services/network_manager.h"
#include "services/service_environment.h"

QCoro::Task<RefreshOutcome> refreshGameMetadata(QPointer<Game> game, ServiceEnvironment environment,
                                                ModelContext* undoManager)
{
    NetworkManager facade(environment);
    // The undo name is passed only when there is an undo manager; otherwise the name is empty.
    co_return co_await refreshGame(facade, std::move(game),
                                   undoManager ? QStringLiteral("Refresh Game Metadata") : QString(),
                                   HitGenresWithoutDetails::Empty);
}

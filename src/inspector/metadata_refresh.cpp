#include "inspector/metadata_refresh.h"

#include "services/service_environment.h"

QCoro::Task<> refreshGameMetadata(QPointer<Game> game, ServiceEnvironment environment, ModelContext* undoManager)
{
    // The lookups and the merge come with the window's shared metadata merge; until it
    // is in place the refresh leaves the game as it is.
    Q_UNUSED(game);
    Q_UNUSED(environment);
    Q_UNUSED(undoManager);
    co_return;
}

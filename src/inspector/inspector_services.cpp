/*
 * Fills InspectorServices with lookups that each start a free coroutine. That coroutine builds its
 * own NetworkManager over a by-value copy of the service environment, for that single call. The
 * metadata refresh instead passes the game and the undo context on to refreshGameMetadata,
 * together with the same environment.
 */
#include "inspector/inspector_services.h"

#include "inspector/metadata_refresh.h"
#include "services/network_manager.h"
#include "services/service_environment.h"

namespace {

// Free coroutines taking their arguments by value: a lambda's captures would not outlive
// the lambda, while a coroutine's parameters live in its frame.
QCoro::Task<std::optional<QList<RAWGScreenshot>>> screenshotsFromFreshFacade(ServiceEnvironment environment, qint64 gameID)
{
    // The facade lives in the coroutine frame, so it stays alive across the suspension until
    // co_return.
    NetworkManager facade(environment);
    co_return co_await facade.fetchScreenshots(gameID);
}

QCoro::Task<QStringList> imagesFromFreshFacade(ServiceEnvironment environment, QString title, std::optional<qint64> igdbID)
{
    NetworkManager facade(environment);
    co_return co_await facade.fetchIGDBImages(title, igdbID, false);
}

QCoro::Task<std::optional<QString>> verticalCoverFromFreshFacade(ServiceEnvironment environment, QString title)
{
    NetworkManager facade(environment);
    co_return co_await facade.fetchIGDBVerticalCover(title, false);
}

} // namespace

InspectorServices InspectorServices::over(const ServiceEnvironment& environment)
{
    InspectorServices services;
    // Each lambda holds its own copy of the environment, so the returned services don't depend on
    // the caller's object outliving them.
    services.fetchScreenshots = [environment](qint64 gameID) { return screenshotsFromFreshFacade(environment, gameID); };
    services.fetchIGDBImages = [environment](QString title, std::optional<qint64> igdbID) {
        return imagesFromFreshFacade(environment, std::move(title), igdbID);
    };
    services.fetchIGDBVerticalCover = [environment](QString title) {
        return verticalCoverFromFreshFacade(environment, std::move(title));
    };
    // A QPointer turns null if the game is destroyed, so the refresh can tell whether the game is
    // gone while it waits.
    services.refreshMetadata = [environment](QPointer<Game> game, ModelContext* undoManager) {
        return refreshGameMetadata(std::move(game), environment, undoManager);
    };
    return services;
}

#include "mainwindow/game_metadata_refresh.h"

#include "model/game.h"
#include "services/network_manager.h"
#include "store/model_context.h"

QCoro::Task<MetadataAnswers> fetchMetadata(NetworkManager& facade, QString title, std::optional<qint64> rawgID)
{
    // The tasks start as they are made, so the three requests are in flight together.
    QCoro::Task<std::optional<RAWGGameDetails>> details = facade.fetchGameDetails(rawgID.value_or(0), title);
    QCoro::Task<std::optional<double>> hours = facade.fetchHowLongToBeat(title);
    QCoro::Task<std::optional<QString>> verticalCover = facade.fetchIGDBVerticalCover(title, false);

    MetadataAnswers answers;
    answers.details = co_await details;
    answers.hours = co_await hours;
    answers.verticalCover = co_await verticalCover;
    if (answers.details)
        co_return answers;

    // A search that sends nothing (an empty title, no key) or fails leaves the results
    // alone, and they may be another game's.
    facade.setSearchResults({});
    co_await facade.search(title, false);
    if (facade.searchResults().isEmpty())
        co_return answers;
    const RAWGGameItem hit = facade.searchResults().first();
    std::optional<RAWGGameDetails> hitDetails = co_await facade.fetchGameDetails(hit.id, title);
    answers.searchHit = MetadataSearchHit{hit, std::move(hitDetails)};
    co_return answers;
}

QCoro::Task<RefreshOutcome> refreshGame(NetworkManager& facade, QPointer<Game> game, QString undoName,
                                        HitGenresWithoutDetails hitGenres)
{
    if (!game || !game->isLive())
        co_return RefreshOutcome{};
    const auto requests = std::make_shared<RequestTrace>();
    facade.setTrace(requests);
    const MetadataAnswers answers = co_await fetchMetadata(facade, game->title(), game->rawgID());
    // Deleted meanwhile, on its own or with its column: the store no longer holds it.
    if (!game || !game->isLive())
        co_return RefreshOutcome{false, std::nullopt, requests->reachedService()};
    const RefreshOutcome outcome{!answers.details && !answers.hours && !answers.verticalCover && !answers.searchHit,
                                 requests->problem(), requests->reachedService()};

    const GameMetadata current = metadataOf(*game);
    const GameMetadata merged = mergeMetadata(current, coverLocksOf(*game), answers, hitGenres);
    if (merged == current)
        co_return outcome;
    // The context groups a turn's changes into one undo step; closing the turn before
    // and after keeps changes made elsewhere in this turn out of the game's step.
    ModelContext* context = game->context();
    context->processPendingChanges();
    context->setActionName(undoName);
    applyMetadata(*game, merged);
    context->processPendingChanges();
    co_return outcome;
}

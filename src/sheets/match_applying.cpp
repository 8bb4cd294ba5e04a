#include "sheets/match_applying.h"

#include "model/game.h"
#include "sheets/matched_game_values.h"
#include "store/model_context.h"

QCoro::Task<bool> applyMatch(ServiceEnvironment services, QPointer<Game> game, RAWGGameItem result,
                             std::function<bool()> isWithdrawn)
{
    const MatchedGameValues values = co_await lookUpMatchedGameValues(std::move(services), std::move(result));
    // A game deleted meanwhile (alone, with its column, or by undoing its addition) is
    // no longer in the store and gets nothing.
    if (!game || !game->isLive() || (isWithdrawn && isWithdrawn()))
        co_return false;

    // Closing the turn before and after keeps changes made elsewhere in this turn out of
    // the match's step, and the match's writes out of theirs.
    ModelContext* context = game->context();
    context->processPendingChanges();
    game->setTitle(values.title);
    game->setRawgID(values.rawgID);
    if (!game->isCustomMainCoverLocked())
        game->setCoverURL(values.coverURL);
    game->setMetascore(values.metascore);
    game->setPlatforms(values.platforms);
    if (values.aboutGame)
        game->setAboutGame(*values.aboutGame);
    game->setReleaseDate(values.releaseDate);
    game->setTimeToBeat(values.timeToBeat);
    context->processPendingChanges();
    co_return true;
}

#include "sheets/game_adding.h"

#include "model/board_column.h"
#include "model/game.h"
#include "services/network_manager.h"
#include "sheets/matched_game_values.h"
#include "store/model_context.h"

#include <QCoreApplication>

namespace {

// The game goes last in the column, counted when it is created; the rest of the fields
// keep the initial values of a new game (no rating, lock flags present and false).
Game* insertGame(BoardColumn& column, Game::Init init, const char* actionName)
{
    ModelContext& context = *column.context();
    context.setActionName(QCoreApplication::translate("GameAdding", actionName));
    init.order = column.games().size();
    init.dateAdded = QDateTime::currentDateTime();
    init.column = &column;
    auto* game = new Game(init);
    game->setIsCustomMainCoverLockedRaw(false);
    game->setIsCustomVerticalCoverLockedRaw(false);
    context.insert(game);
    return game;
}

} // namespace

QCoro::Task<Game*> addSearchResult(ServiceEnvironment services, QPointer<BoardColumn> column, RAWGGameItem result)
{
    const std::optional<RAWGGameDetails> details =
        co_await NetworkManager(services).fetchGameDetails(result.id, std::nullopt);
    const std::optional<double> hours = co_await NetworkManager(services).fetchHowLongToBeat(result.name);
    if (!column || !column->isLive())
        co_return nullptr;

    const MatchedGameValues values = matchedGameValues(result, details, hours);
    Game::Init init;
    init.rawgID = values.rawgID;
    init.title = values.title;
    init.coverURL = values.coverURL;
    init.aboutGame = values.aboutGame;
    init.metascore = values.metascore;
    init.platforms = values.platforms;
    init.releaseDate = values.releaseDate;
    init.timeToBeat = values.timeToBeat;
    co_return insertGame(*column, init, QT_TRANSLATE_NOOP("GameAdding", "Add Game"));
}

Game* addCustomGame(BoardColumn& column, const QString& title)
{
    Game::Init init;
    init.title = title;
    init.platforms = QStringLiteral("Custom");
    return insertGame(column, init, QT_TRANSLATE_NOOP("GameAdding", "Add Custom Game"));
}

#include "sheets/game_adding.h"

#include "model/board_column.h"
#include "model/game.h"
#include "sheets/matched_game_values.h"
#include "store/model_context.h"

#include <QCoreApplication>

namespace {

// The game goes last in the column, at its end when the game is created; the rest of the
// fields keep the initial values of a new game (no rating, lock flags present and false).
Game* insertGame(BoardColumn& column, Game::Init init, const char* actionName)
{
    ModelContext& context = *column.context();
    context.setActionName(QCoreApplication::translate("GameAdding", actionName));
    init.order = column.endOrder();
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
    const MatchedGameValues values = co_await lookUpMatchedGameValues(std::move(services), std::move(result));
    if (!column || !column->isLive())
        co_return nullptr;

    Game::Init init;
    init.rawgID = values.rawgID;
    init.title = values.title;
    init.coverURL = values.coverURL;
    init.aboutGame = values.aboutGame.value_or(QString());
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

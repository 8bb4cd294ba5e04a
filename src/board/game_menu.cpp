/*
 * Builds a game's context menu. Every action holds a guarded pointer to the game and acts only if
 * the game still exists and `isLive()` holds when the entry is chosen. The two move factories wrap
 * `moveGame` with different rules for when the goose callback fires: the board's follows
 * `moveGame`'s result, the grid's follows the column names before and after.
 */
#include "board/game_menu.h"

#include "board/board_hooks.h"
#include "board/board_style.h"
#include "board/card_actions.h"
#include "mainwindow/column_choice_menu.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "model/game.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

void populateGameMenu(QMenu& menu, Game& game, ContentViewState& state, const BoardHooks& hooks,
                      const MoveGameAction& move)
{
    // Read once so every icon is tinted for the menu's own palette.
    const QPalette palette = menu.palette();
    // The game may leave the library before an entry is chosen (an undo in between).
    const QPointer<Game> target(&game);

    QMenu* moveMenu = menu.addMenu(QCoreApplication::translate("GameMenu", "Move to..."));
    // The game's current column goes along with the choices; the callback receives only the chosen
    // destination.
    fillColumnChoiceMenu(*moveMenu, state.columns(), game.column(), [target, move](BoardColumn& destination) {
        if (target && target->isLive())
            move(*target, destination);
    });

    QMenu* rateMenu = menu.addMenu(QCoreApplication::translate("GameMenu", "Quick Rate"));
    for (int stars = 1; stars <= 5; ++stars) {
        const QString title = stars == 1 ? QCoreApplication::translate("GameMenu", "%1 Star").arg(stars)
                                         : QCoreApplication::translate("GameMenu", "%1 Stars").arg(stars);
        // Ratings run in steps of 20 per star: a rating of 60 fills stars 1 to 3, and the fourth
        // needs 80.
        const bool filled = game.myRating() >= stars * 20;
        QAction* action = rateMenu->addAction(
            BoardStyle::symbolIcon(filled ? QStringLiteral("star.fill") : QStringLiteral("star"), palette), title);
        // The menu is the context object, so the connection ends when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, &menu, [target, stars] {
            if (target && target->isLive())
                rateGame(*target, stars);
        });
    }

    if (hooks.refreshSingleGame) {
        QAction* refresh = menu.addAction(BoardStyle::symbolIcon(QStringLiteral("arrow.clockwise"), palette),
                                          QCoreApplication::translate("GameMenu", "Refresh Metadata"));
        // Copied because `hooks` is only borrowed and may be a temporary, as it is when the poster
        // grid passes `BoardHooks()`.
        const auto refreshGame = hooks.refreshSingleGame;
        QObject::connect(refresh, &QAction::triggered, &menu, [target, refreshGame] {
            if (target && target->isLive())
                refreshGame(target);
        });
    }

    menu.addSeparator();
    QAction* remove = menu.addAction(BoardStyle::symbolIcon(QStringLiteral("trash"), palette),
                                     QCoreApplication::translate("GameMenu", "Delete Game"));
    // `state` is captured by reference and must outlive the menu.
    QObject::connect(remove, &QAction::triggered, &menu, [target, &state] {
        if (target && target->isLive())
            deleteGame(state, *target);
    });
}

MoveGameAction boardMoveAction(const BoardHooks& hooks)
{
    // Copied out of the borrowed hooks for the same reason as the refresh hook.
    const auto triggerGoose = hooks.triggerGoose;
    return [triggerGoose](Game& game, BoardColumn& target) {
        // The goose fires only when `moveGame` reports true.
        if (moveGame(game, target) && triggerGoose)
            triggerGoose();
    };
}

MoveGameAction collectionMoveAction(std::function<void()> triggerGoose)
{
    return [triggerGoose = std::move(triggerGoose)](Game& game, BoardColumn& target) {
        // Read before the move, since afterwards the game's column is the target.
        const bool wasCompleted = isNamedCompleted(game.column());
        // Choosing the game's own column neither moves it nor fires the goose.
        if (game.column() == &target)
            return;
        // Its result is ignored here; only the names before and after decide the goose.
        moveGame(game, target);
        if (!wasCompleted && isNamedCompleted(&target) && triggerGoose)
            triggerGoose();
    };
}

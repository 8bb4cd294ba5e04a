#pragma once

#include <functional>

class BoardColumn;
class ContentViewState;
class Game;
class QMenu;
struct BoardHooks;

// Moves a game into a column from the menu, with the caller's goose rule.
using MoveGameAction = std::function<void(Game& game, BoardColumn& target)>;

// The context menu of a game, on a card and on a poster: "Move to..." (the game's own
// column disabled), "Quick Rate", "Refresh Metadata" (only while a refresh is wired), a
// divider and "Delete Game".
void populateGameMenu(QMenu& menu, Game& game, ContentViewState& state, const BoardHooks& hooks,
                      const MoveGameAction& move);

// The board's move: the goose pops in when the game enters a finished column from one
// that was not.
MoveGameAction boardMoveAction(const BoardHooks& hooks);
// The poster grid's move: the goose goes by name, as for a drop, popping in when the game
// enters a column named "Completed" from one that is not.
MoveGameAction collectionMoveAction(std::function<void()> triggerGoose);

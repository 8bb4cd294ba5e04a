#pragma once

#include <QSet>
#include <QUuid>

class ContentViewState;
class Game;
class TitleSortKeys;

// The keys of the window's detail area (the board or the poster grid):
// - Up and Down select the card above or below the selected one in its column, as the
//   board orders that column, without wrapping at either end;
// - Space shows the inspector when it is hidden and a game is selected;
// - Escape hides the inspector, or else clears the selection.

// The game `direction` places after `game` (-1 the card above, +1 the one below) in its
// column ordered with `matchedGames` passing the filter; none past either end or for a
// game without a column. `titleKeys`, when given, keeps title keys between calls.
Game* columnNeighbour(Game& game, const QSet<QUuid>& matchedGames, int direction,
                      TitleSortKeys* titleKeys = nullptr);

// Selects the neighbour of the selected game with the window's matched games; the
// inspector's visibility stays as it is.
void moveSelection(ContentViewState& state, int direction, TitleSortKeys* titleKeys = nullptr);

// Acts on `key` (a Qt::Key) while the state says the board holds the keyboard focus;
// returns whether the key was handled. Up and Down are handled even at an end of the
// column, so they never reach anything behind the board.
bool handleBoardKey(ContentViewState& state, int key, TitleSortKeys* titleKeys = nullptr);

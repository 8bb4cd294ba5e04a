#pragma once

class BoardColumn;
class ContentViewState;
class Game;
class QString;

// What a click and the context menu of a card do to the library and the window. Each
// change is recorded with the context's undo stack; an action names its step first.

// Whether the column is named "Completed" (letter case ignored, the user's locale): the
// card's trophy and fade and the goose of a drop go by this name, not by the category.
bool isNamedCompleted(const BoardColumn* column);
// The same test on a column's name.
bool isCompletedName(const QString& name);

// What a click on a poster does, and a click on a card outside select mode: the game
// becomes the single selection, the inspector shows, the way back to the insights sheet
// is forgotten and the board takes the keyboard.
void showGameInInspector(ContentViewState& state, Game& game);

// A click on a card: outside select mode `showGameInInspector`; in select mode it only
// adds the game to the multi-selection or takes it out.
void handleCardTap(ContentViewState& state, Game& game);

// "Move to...": puts the game after every game of the target column ("Move Game"), as
// `appendToColumn` does; the column it left keeps its gaps. A move into the game's own
// column does nothing and names nothing.
// Returns whether the move asks for the goose pop-in: the game left no finished column
// (or had none) and the target is finished.
bool moveGame(Game& game, BoardColumn& target);

// Moves the game into the column (when it is elsewhere) as the column's last game, naming
// no step: its order is the column's end once it joined, above every other game's order
// and at least the count with it, so three games ordered 0, 1, 2 give it 4.
void appendToColumn(Game& game, BoardColumn& column);

// "Quick Rate": 1 to 5 stars give a rating of 20 to 100 ("Rate Game").
void rateGame(Game& game, int stars);

// "Delete Game", without confirmation: the game leaves the library, and the selection
// when it shows a game of the same id.
void deleteGame(ContentViewState& state, Game& game);

// How a card is drawn over its background.
struct CardLook
{
    double opacity = 1;
    bool greyscale = false;

    friend bool operator==(const CardLook&, const CardLook&) = default;
};

// A card the search or filter leaves out is faint and grey, selected or not; a selected
// card is opaque; a card in "Completed" fades while no search or filter is active.
CardLook cardLook(bool isDimmed, bool isSelected, bool isCompleted, bool isFilterActive);

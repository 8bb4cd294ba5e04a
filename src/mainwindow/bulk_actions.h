#pragma once

#include <functional>

class BoardColumn;
class ContentViewState;

// The bulk actions of select mode. Both work on the games whose ids are selected
// (ids of games that no longer exist are ignored), form one undo step, and end select
// mode with an empty selection.

// "Move Games": appends each selected game to `target`, in the order the selection
// yields them, each after every game there (the columns they left keep their gaps).
// Games already in the target stay as they are. When at least one game comes into a
// Finished column from a column that is not Finished, `showGoose` runs once at the end.
void moveSelectedGames(ContentViewState& state, BoardColumn* target, const std::function<void()>& showGoose);

// "Delete Games": deletes the selected games without asking (undo brings them back);
// the single selection is cleared when it was among them.
void deleteSelectedGames(ContentViewState& state);

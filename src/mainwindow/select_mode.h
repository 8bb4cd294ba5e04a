#pragma once

#include <QList>

class ContentViewState;
class Game;

// The toolbar's "Select Games" / "Cancel Selection". Entering select mode closes the
// inspector and clears the single selection; leaving it empties the set of selected games.
void toggleSelectMode(ContentViewState& state);

// "Select All Visible": the selection becomes exactly the games that pass the current
// search and filter (every game when neither is active).
void selectAllVisible(ContentViewState& state);

// The games whose ids are selected, in library order; ids of games that no longer exist
// are passed over.
QList<Game*> selectedGames(const ContentViewState& state);

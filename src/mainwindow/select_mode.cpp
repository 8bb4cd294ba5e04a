/*
 * Free functions that switch select mode in ContentViewState and fill or read its set of selected
 * game ids. They walk allGames, so results keep library order.
 */
#include "mainwindow/select_mode.h"

#include "mainwindow/content_view_state.h"
#include "model/game.h"

void toggleSelectMode(ContentViewState& state)
{
    const bool active = !state.isSelectModeActive();
    state.setSelectModeActive(active);
    if (active) {
        state.setSelectedGame(nullptr);
        state.setInspectorVisible(false);
    } else {
        state.setSelectedGameIDs({});
    }
}

void selectAllVisible(ContentViewState& state)
{
    // Only ids of games in allGames are taken, so ids in the matched cache that no longer have a
    // game stay out of the selection.
    const QSet<QUuid>& matched = state.cachedMatchedGames();
    QSet<QUuid> ids;
    for (const Game* game : state.allGames()) {
        if (matched.contains(game->id()))
            ids.insert(game->id());
    }
    state.setSelectedGameIDs(ids);
}

QList<Game*> selectedGames(const ContentViewState& state)
{
    QList<Game*> games;
    const QSet<QUuid>& ids = state.selectedGameIDs();
    for (Game* game : state.allGames()) {
        if (ids.contains(game->id()))
            games << game;
    }
    return games;
}

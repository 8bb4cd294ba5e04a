/*
 * Names undo steps for inspector rows: a watcher follows whichever game the panel shows and, on
 * each change that game reports to the row's field, passes the row's name to the panel.
 */
#include "inspector/undo_naming.h"

#include "inspector/game_details_panel_state.h"
#include "store/model_context.h"

void nameUndoAction(ModelContext* undoManager, const QString& name)
{
    if (undoManager)
        undoManager->setActionName(name);
}

UndoNameOnChange::UndoNameOnChange(GameDetailsPanelState& panel, Game::Field field, QString name, QObject* parent)
    : QObject(parent)
    , m_panel(&panel)
    , m_field(field)
    , m_name(std::move(name))
{
    connect(&panel, &GameDetailsPanelState::gameChanged, this, &UndoNameOnChange::watch);
    watch(panel.game());
}

void UndoNameOnChange::watch(Game* game)
{
    // The old game's link is dropped first, so a game switched away from names nothing.
    disconnect(m_connection);
    if (!game)
        return;
    m_connection = connect(game, &Game::changed, this, [this](Game::Field field) {
        if (field == m_field && m_panel)
            m_panel->nameUndoAction(m_name);
    });
}

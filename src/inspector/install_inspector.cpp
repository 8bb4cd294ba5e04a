#include "inspector/install_inspector.h"

#include "inspector/game_details_panel.h"
#include "mainwindow/content_view.h"
#include "mainwindow/inspector_slot.h"

void installInspector(ContentView& view, InspectorEnvironment environment)
{
    view.setCustomMediaResolver([media = environment.media](const QString& stored) { return media.resolveCustomMediaURL(stored); });
    InspectorSlot* slot = view.detail()->inspectorSlot();
    view.setInspectorFactory([slot, environment](Game* game, ContentViewState& state) -> QWidget* {
        // The slot keeps the panel it shows (also while it slides out); that panel takes
        // the new game, and the slot keeps it.
        if (auto* panel = qobject_cast<GameDetailsPanel*>(slot->inspector())) {
            panel->setGame(game);
            return panel;
        }
        return new GameDetailsPanel(game, state, environment);
    });
}

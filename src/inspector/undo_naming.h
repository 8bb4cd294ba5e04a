#pragma once

#include "model/game.h"

#include <QObject>
#include <QPointer>
#include <QString>

class GameDetailsPanelState;
class ModelContext;

// Names the undo step being recorded; nothing without an undo manager.
void nameUndoAction(ModelContext* undoManager, const QString& name);

// What a row of the inspector does to name its edits: whenever the stored value of its
// field changes while the row exists, whoever changed it (typing, a sheet, a metadata
// refresh), the current undo step takes the row's name. Showing a value, or showing
// another game, names nothing. Lives as long as its parent, the row.
class UndoNameOnChange : public QObject
{
    Q_OBJECT

public:
    UndoNameOnChange(GameDetailsPanelState& panel, Game::Field field, QString name, QObject* parent);

private:
    void watch(Game* game);

    QPointer<GameDetailsPanelState> m_panel;
    Game::Field m_field;
    QString m_name;
    QMetaObject::Connection m_connection;
};

#pragma once

#include "model/game.h"

#include <QWidget>

class BoundTextEditor;
class GameDetailsPanelState;
class QPushButton;
class SymbolButton;

// The end of the inspector: the "About This Game" and "Personal Notes" editors, each with
// a button that opens it in the large text sheet, and "Delete Game". The editors write
// each burst of typing into the shown game and follow changes made elsewhere; the about
// editor names its undo steps "Edit Description", the notes editor names none.
class InspectorNotesBlock : public QWidget
{
    Q_OBJECT

public:
    static constexpr int AboutMinimumHeight = 60;
    static constexpr int AboutMaximumHeight = 120;
    static constexpr int NotesHeight = 90;

    InspectorNotesBlock(GameDetailsPanelState& state, QWidget* parent);

    // Everything here is laid out this wide.
    void setRowWidth(int width);

    BoundTextEditor* aboutEditor() const { return m_aboutEditor; }
    BoundTextEditor* notesEditor() const { return m_notesEditor; }
    SymbolButton* aboutExpandButton() const { return m_aboutExpand; }
    SymbolButton* notesExpandButton() const { return m_notesExpand; }
    QPushButton* deleteButton() const { return m_delete; }

private:
    BoundTextEditor* makeEditor(Game::Field field);
    QWidget* makeSection(const QString& symbol, const QString& heading, SymbolButton* expand, QWidget* editor);
    void watch(Game* game);
    void fitAboutEditor();

    GameDetailsPanelState& m_state;
    BoundTextEditor* m_aboutEditor;
    BoundTextEditor* m_notesEditor;
    QWidget* m_aboutFrame;
    SymbolButton* m_aboutExpand;
    SymbolButton* m_notesExpand;
    QPushButton* m_delete;
    QMetaObject::Connection m_gameConnection;
};

#pragma once

#include "model/game.h"
#include "widgets/bound_text_editor.h"

#include <memory>

class GameDetailsPanelState;
class GameTextTyping;

// A text row of the inspector bound to one text property of the shown game: what is
// typed is written untrimmed (see BoundTextEditor and GameTextTyping); changes made
// elsewhere and another game are shown as they come. It wraps and grows downwards with its text, and Return adds no
// line (the row has no submit step). Until the user goes into it, it shows no more than
// its first lines: a text far longer costs no more than they do.
class InspectorTextField : public BoundTextEditor
{
    Q_OBJECT

public:
    // The lines a row shows at most while it is not being edited.
    static constexpr int UnfocusedLines = 8;

    // `padding` is the space around the text on every side.
    InspectorTextField(GameDetailsPanelState& panel, Game::Field field, const QString& placeholder, int padding,
                       QWidget* parent = nullptr);

    Game::Field field() const { return m_field; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    InspectorTextField(GameDetailsPanelState& panel, std::shared_ptr<GameTextTyping> typing, Game::Field field,
                       const QString& placeholder, int padding, QWidget* parent);

    void watch(Game* game);
    void fitHeight();

    Game::Field m_field;
    QMetaObject::Connection m_gameConnection;
};

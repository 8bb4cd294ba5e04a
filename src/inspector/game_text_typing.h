#pragma once

#include "model/game.h"
#include "store/model_context.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// One text field of a game as an editor types into it: the field of whichever game
// `game` gives when asked (none: nothing to read, and a write goes nowhere). An editor
// writes a text of ordinary length at every key, so that the board follows the typing;
// each burst of its typing is one step to undo all the same, however many writes it took.
class GameTextTyping
{
public:
    GameTextTyping(std::function<Game*()> game, Game::Field field);

    QString text() const;
    void write(const QString& text);
    // The burst of typing ended: the next write starts a step of its own.
    void endTyping();

private:
    std::function<Game*()> m_game;
    Game::Field m_field;
    std::optional<ModelContext::StepAcrossTurns> m_step;
    // The game the step writes to.
    QPointer<Game> m_stepGame;
};

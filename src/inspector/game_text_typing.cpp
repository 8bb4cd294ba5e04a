/*
 * Writes one text field of whichever game the function returns. Consecutive writes to one game
 * share a single undo step, held in m_step until endTyping; a game without a context gets direct
 * writes with no step.
 */
#include "inspector/game_text_typing.h"

#include <utility>

GameTextTyping::GameTextTyping(std::function<Game*()> game, Game::Field field)
    : m_game(std::move(game))
    , m_field(field)
{
}

QString GameTextTyping::text() const
{
    const Game* game = m_game();
    return game ? game->value(m_field).toString() : QString();
}

void GameTextTyping::write(const QString& text)
{
    Game* game = m_game();
    if (!game)
        return;
    // A write to another game ends the open step first, so one step never spans two games.
    if (m_stepGame != game)
        endTyping();
    if (!m_step && game->context()) {
        m_step.emplace(*game->context());
        m_stepGame = game;
    }
    if (m_step)
        m_step->record([&] { game->setValue(m_field, text); });
    else
        game->setValue(m_field, text);
}

void GameTextTyping::endTyping()
{
    m_step.reset();
    m_stepGame = nullptr;
}

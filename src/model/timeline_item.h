#pragma once

#include "model/console_launches.h"

#include <variant>

class Game;

// An entry of the release timeline: a game dated by its release date, or a launch.
class TimelineItem
{
public:
    explicit TimelineItem(Game* game) : m_item(game) {}
    explicit TimelineItem(const ConsoleEvent& event) : m_item(event) {}

    bool isGame() const { return std::holds_alternative<Game*>(m_item); }
    Game* game() const; // null for a launch
    const ConsoleEvent* console() const; // null for a game

    // The game's id or the event's id, as upper-case 36-character text.
    QString id() const;
    // The release date or launch date; a game without one has the distant past.
    QDateTime date() const;
    // date() as milliseconds since the epoch, the distant past as the smallest value:
    // the key to sort on.
    qint64 dateKey() const;

private:
    std::variant<Game*, ConsoleEvent> m_item;
};

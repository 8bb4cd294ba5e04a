#pragma once

#include "model/console_launches.h"

#include <QDate>
#include <QDateTime>
#include <QList>

#include <optional>

class BoardColumn;
class Game;

// What the history sheet lists for a day: the library's games and the consoles that came
// out on that month and day in an earlier year, each with the years since, the oldest
// first (equal years keep their order).

struct GameAnniversary
{
    Game* game;
    int years;
};

struct LaunchAnniversary
{
    ConsoleEvent console;
    int years;
};

// The years from `date` to `today` when `date`'s local day falls on today's month and
// day in an earlier year; none otherwise (29 February matches only 29 February).
std::optional<int> anniversaryYears(const QDateTime& date, const QDate& today);

// Over the columns in the order given, each column's games in their own order; games
// without a release date are left out.
QList<GameAnniversary> gamesReleasedToday(const QList<BoardColumn*>& columns, const QDateTime& now);
// Over the launches in table order.
QList<LaunchAnniversary> consolesLaunchedToday(const QList<ConsoleEvent>& launches, const QDateTime& now);

/*
 * Finds which dated items fall on today's local month and day in an earlier year. anniversaryYears
 * does the match for one date. The two list builders apply it to games and to console launches,
 * then order the matches by years, most first.
 */
#include "extras/history_anniversaries.h"

#include "insights/insights_figures.h"
#include "model/game.h"

#include <algorithm>

namespace {

template <class Anniversary>
void sortOldestFirst(QList<Anniversary>& anniversaries)
{
    // stable_sort with a greater-than comparison puts the most years first and keeps the input
    // order among equal years.
    std::stable_sort(anniversaries.begin(), anniversaries.end(),
                     [](const Anniversary& a, const Anniversary& b) { return a.years > b.years; });
}

} // namespace

std::optional<int> anniversaryYears(const QDateTime& date, const QDate& today)
{
    const QDate day = date.toLocalTime().date();
    if (day.month() != today.month() || day.day() != today.day())
        return std::nullopt;
    // A release on 5 March 1990, checked on 5 March 2024, gives 34. A date earlier today in this
    // same year gives 0, and a future year gives a negative count; the check below drops both.
    const int years = today.year() - day.year();
    if (years < 1)
        return std::nullopt;
    return years;
}

QList<GameAnniversary> gamesReleasedToday(const QList<BoardColumn*>& columns, const QDateTime& now)
{
    const QDate today = now.toLocalTime().date();
    QList<GameAnniversary> anniversaries;
    for (Game* game : gamesOfColumns(columns)) {
        const std::optional<QDateTime> released = game->releaseDate();
        if (!released)
            continue;
        if (const std::optional<int> years = anniversaryYears(*released, today))
            anniversaries.append({game, *years});
    }
    sortOldestFirst(anniversaries);
    return anniversaries;
}

QList<LaunchAnniversary> consolesLaunchedToday(const QList<ConsoleEvent>& launches, const QDateTime& now)
{
    const QDate today = now.toLocalTime().date();
    QList<LaunchAnniversary> anniversaries;
    for (const ConsoleEvent& launch : launches) {
        if (const std::optional<int> years = anniversaryYears(launch.date, today))
            anniversaries.append({launch, *years});
    }
    sortOldestFirst(anniversaries);
    return anniversaries;
}

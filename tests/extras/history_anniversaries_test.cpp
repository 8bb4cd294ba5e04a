/*
 * Checks which games and console launches have their anniversary on a given local day, and how a
 * month and day are written per locale. The fixture opens a store in a temporary directory with
 * two columns. released adds a game with an optional release date, and listed turns
 * gamesReleasedToday into title and years pairs for comparison. consolesLaunchedToday is tested
 * against a handmade table and the built-in consoleLaunches table, and monthDayText against six
 * locales.
 */
#include "extras/history_anniversaries.h"
#include "extras/month_day_text.h"
#include "model/game.h"
#include "support/library_fixture.h"
#include "support/local_time_zone.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

class HistoryAnniversariesTest : public ::testing::Test
{
protected:
    // A date is stored as the start of that local day; nullopt leaves the game without a release
    // date.
    Game* released(BoardColumn* column, const QString& title, std::optional<QDate> day)
    {
        Game* game = addGame(*library, column, title);
        if (day)
            game->setReleaseDate(day->startOfDay());
        return game;
    }

    QList<std::pair<QString, int>> listed(const QDateTime& now) const
    {
        QList<std::pair<QString, int>> titles;
        for (const GameAnniversary& anniversary : gamesReleasedToday(library->columns(), now))
            titles.append({anniversary.game->title(), anniversary.years});
        return titles;
    }

    // Members are initialised in this order, so the directory exists before the store is opened in
    // it, and the store before its columns are added.
    TempDir dir;
    std::unique_ptr<ModelContext> library = openLibrary(dir.filePath(QStringLiteral("default.store")));
    // Backlog gets the higher position but is added first, so store order and position order
    // disagree on purpose.
    BoardColumn* backlog = addColumn(*library, QStringLiteral("Backlog"), 1);
    BoardColumn* playing = addColumn(*library, QStringLiteral("Playing"), 0);
};

using Listed = QList<std::pair<QString, int>>;

// Noon in local time keeps the date clear of midnight.
QDateTime noon(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0));
}

} // namespace

// Columns in the store's order (not by position), each column's games in its order; the
// oldest release first, equal years in that order.
TEST_F(HistoryAnniversariesTest, EarlierYearsOfTodayOldestFirstWithTiesInLibraryOrder)
{
    released(backlog, QStringLiteral("One year"), QDate(2024, 7, 23));
    released(backlog, QStringLiteral("Five years, first"), QDate(2020, 7, 23));
    released(playing, QStringLiteral("Five years, second"), QDate(2020, 7, 23));
    released(playing, QStringLiteral("This year"), QDate(2025, 7, 23));
    released(playing, QStringLiteral("Next year"), QDate(2026, 7, 23));
    released(backlog, QStringLiteral("Another day"), QDate(2020, 7, 24));
    released(backlog, QStringLiteral("Never released"), std::nullopt);

    // 2025 - 2020 = 5 and 2025 - 2024 = 1. The 2025 release would be zero years old and the 2026
    // one lies ahead, so neither is listed; nor are the 24 July game and the undated one. The two
    // five-year games keep backlog before playing, although playing has position 0.
    EXPECT_EQ(listed(noon(2025, 7, 23)),
              (Listed{{"Five years, first", 5}, {"Five years, second", 5}, {"One year", 1}}));
    EXPECT_EQ(listed(noon(2025, 7, 22)), Listed{});
}

TEST_F(HistoryAnniversariesTest, TheTwentyNinthOfFebruaryComesOnlyOnTheTwentyNinth)
{
    released(backlog, QStringLiteral("Leap"), QDate(2020, 2, 29));
    EXPECT_EQ(listed(noon(2024, 2, 29)), (Listed{{"Leap", 4}}));
    // In a year without 29 February, the anniversary moves to neither neighbouring day.
    EXPECT_EQ(listed(noon(2025, 2, 28)), Listed{});
    EXPECT_EQ(listed(noon(2025, 3, 1)), Listed{});
}

TEST_F(HistoryAnniversariesTest, JustAfterLocalMidnightIsTheNewDay)
{
    // POSIX TZ string for UTC+9 with no daylight saving.
    const LocalTimeZone tokyo("JST-9");
    released(backlog, QStringLiteral("Tokyo release"), QDate(2015, 7, 23));
    // 00:00:30 on the 23rd in Tokyo, still the 22nd in UTC.
    const QDateTime midnight(QDate(2025, 7, 22), QTime(15, 0), QTimeZone::utc());
    // 15:00:30 UTC on the 22nd is 00:00:30 on the 23rd in Tokyo, giving 2025 - 2015 = 10 years; 30
    // s before midnight gives nothing.
    EXPECT_EQ(listed(midnight.addSecs(30)), (Listed{{"Tokyo release", 10}}));
    EXPECT_EQ(listed(midnight.addSecs(-30)), Listed{});
}

TEST(ConsoleAnniversaries, LaunchesOfTheDayOldestFirstWithTiesInTableOrder)
{
    const auto launch = [](const char* name, int year) {
        return ConsoleEvent{QUuid::createUuid(), QString::fromLatin1(name), launchDate(year, 6, 1), Qt::red, {}};
    };
    const QList<ConsoleEvent> table = {launch("Later", 2010), launch("Earlier", 2000), launch("Also later", 2010),
                                       launch("This year", 2025)};
    QStringList names;
    QList<int> years;
    for (const LaunchAnniversary& anniversary : consolesLaunchedToday(table, noon(2025, 6, 1))) {
        names << anniversary.console.name;
        years << anniversary.years;
    }
    // Earlier (2000) gives 25 years and comes first. The two 2010 launches give 15 each, in table
    // order, and the 2025 launch, zero years old, is left out.
    EXPECT_EQ(names, (QStringList{"Earlier", "Later", "Also later"}));
    EXPECT_EQ(years, (QList<int>{25, 15, 15}));

    // The built-in table: two launches on 9 September.
    names.clear();
    for (const LaunchAnniversary& anniversary : consolesLaunchedToday(consoleLaunches(), noon(2025, 9, 9)))
        names << anniversary.console.name + u' ' + QString::number(anniversary.years);
    EXPECT_EQ(names, (QStringList{"PlayStation 30", "Dreamcast 26"}));
    // A day with no launch in the built-in table gives an empty list.
    EXPECT_TRUE(consolesLaunchedToday(consoleLaunches(), noon(2025, 3, 15)).isEmpty());
}

// The month's name and the day in the locale's own order and words, without weekday or year.
TEST(MonthDayText, TheLocalesLongDateWithoutWeekdayAndYear)
{
    const QDate day(2024, 12, 13);
    // The same date is checked in locales that put day and month in different orders and join them
    // with different words.
    EXPECT_EQ(monthDayText(day, QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("December 13"));
    EXPECT_EQ(monthDayText(day, QLocale(QLocale::English, QLocale::UnitedKingdom)), QStringLiteral("13 December"));
    EXPECT_EQ(monthDayText(day, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("13. Dezember"));
    EXPECT_EQ(monthDayText(day, QLocale(QLocale::Spanish, QLocale::Spain)), QStringLiteral("13 de diciembre"));
    EXPECT_EQ(monthDayText(day, QLocale(QLocale::Japanese, QLocale::Japan)), QStringLiteral("12月13日"));
    EXPECT_EQ(monthDayText(day, QLocale(QLocale::Korean, QLocale::SouthKorea)), QStringLiteral("12월 13일"));
}

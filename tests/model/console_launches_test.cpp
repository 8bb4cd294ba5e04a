/*
 * Checks the fixed table of console launches and the TimelineItem that places games and launches
 * on one timeline. consoleLaunches returns the same list object on every call, and its ids are
 * drawn once. launchDate gives local midnight of the given day, or the current moment when the day
 * does not exist. A TimelineItem holds either a game pointer or a launch and takes its id, date
 * and sort key from whichever it holds. An undated game sorts before everything else.
 */
#include "model/console_launches.h"
#include "model/game.h"
#include "model/timeline_item.h"
#include "support/local_time_zone.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>

namespace {

// Filled member by member: GCC 12 warns about designated initializers that skip fields.
Game::Init gameInit(const QString& title, std::optional<QDateTime> releaseDate = std::nullopt)
{
    // Only the title and release date are set; everything else keeps its Init default.
    Game::Init init;
    init.title = title;
    init.releaseDate = releaseDate;
    return init;
}

} // namespace

TEST(ConsoleLaunches, HoldsTheLaunchesInTableOrder)
{
    const QList<ConsoleEvent>& launches = consoleLaunches();
    // The indices below and the count of distinct names further down both rely on the table
    // holding exactly 47 rows.
    ASSERT_EQ(launches.size(), 47);

    struct Entry
    {
        int index;
        const char* name;
        QDate day;
        const char* imageName;
    };
    // Sampled rows: the first, the last two, and the rows on both sides of the two out-of-order
    // pairs. The image name may differ from the display name, as with GB and Xbox Series SX.
    const Entry entries[] = {
        {0, "Arcade Cabinet", QDate(1971, 11, 1), "Arcade"},
        {7, "Commodore / Amiga", QDate(1985, 7, 23), "Commodore Amiga"},
        {12, "Game Boy", QDate(1989, 4, 21), "GB"},
        // Two pairs stand out of date order: PlayStation before Saturn, GameCube before Xbox.
        {21, "PlayStation", QDate(1995, 9, 9), "PlayStation"},
        {22, "Sega Saturn", QDate(1995, 5, 11), "Sega Saturn"},
        {29, "GameCube", QDate(2001, 11, 18), "GameCube"},
        {30, "Xbox", QDate(2001, 11, 15), "Xbox"},
        {45, "Series X/S", QDate(2020, 11, 10), "Xbox Series SX"},
        {46, "PlayStation 5", QDate(2020, 11, 12), "PlayStation 5"},
    };
    for (const Entry& e : entries) {
        const ConsoleEvent& event = launches.at(e.index);
        EXPECT_EQ(event.name, QString::fromUtf8(e.name)) << e.index;
        EXPECT_EQ(event.date.date(), e.day) << e.name;
        EXPECT_EQ(event.imageName, QString::fromUtf8(e.imageName)) << e.name;
    }

    // Apart from those two pairs the table runs forward in time.
    for (int i = 1; i < launches.size(); ++i)
        if (i != 22 && i != 30) {
            // Skipping i equal to 22 and 30 leaves out only the Saturn-after-PlayStation and
            // Xbox-after-GameCube comparisons.
            EXPECT_LE(launches.at(i - 1).date, launches.at(i).date) << launches.at(i).name.toStdString();
        }

    QSet<QString> names;
    for (const ConsoleEvent& event : launches) {
        names.insert(event.name);
        EXPECT_TRUE(event.color.isValid()) << event.name.toStdString();
        EXPECT_FALSE(event.imageName.isEmpty()) << event.name.toStdString();
    }
    // All 47 names are distinct, so a name identifies one launch.
    EXPECT_EQ(names.size(), 47);
    // One shade per named colour: the three Xbox-green entries share it, red and blue differ.
    EXPECT_EQ(launches.at(30).color, launches.at(34).color);
    EXPECT_NE(launches.at(8).color, launches.at(9).color);
}

TEST(ConsoleLaunches, DatesAreLocalMidnightOfTheLaunchDay)
{
    for (const ConsoleEvent& event : consoleLaunches()) {
        // A LocalTime spec means the moment follows the process time zone, which the two blocks
        // below rely on.
        EXPECT_EQ(event.date.timeSpec(), Qt::LocalTime) << event.name.toStdString();
        EXPECT_EQ(event.date.time(), QTime(0, 0)) << event.name.toStdString();
    }

    // Another time zone moves the moment, not the calendar day.
    qint64 utcMoment = 0;
    qint64 tokyoMoment = 0;
    {
        LocalTimeZone tz("UTC0");
        utcMoment = launchDate(2020, 11, 10).toMSecsSinceEpoch();
    }
    {
        LocalTimeZone tz("JST-9");
        const QDateTime inTokyo = launchDate(2020, 11, 10);
        EXPECT_EQ(inTokyo.date(), QDate(2020, 11, 10));
        EXPECT_EQ(inTokyo.time(), QTime(0, 0));
        tokyoMoment = inTokyo.toMSecsSinceEpoch();
    }
    // Midnight in Tokyo comes nine hours before midnight UTC, so the UTC moment is 9 * 3600 * 1000
    // ms later.
    EXPECT_EQ(utcMoment - tokyoMoment, 9 * 3600 * 1000);
}

TEST(ConsoleLaunches, ImpossibleDayGivesTheCurrentMoment)
{
    // Month 13, 29 February 2021 and month 0 are not valid dates. 2020 is a leap year, so 29
    // February 2020 is kept, as the last check shows.
    const std::array<std::array<int, 3>, 3> days{{{2020, 13, 1}, {2021, 2, 29}, {2020, 0, 10}}};
    for (const auto& [year, month, day] : days) {
        // Clock reads on both sides of the call show that the result is the current moment without
        // needing its exact value.
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime date = launchDate(year, month, day);
        const QDateTime after = QDateTime::currentDateTime();
        EXPECT_TRUE(date.isValid());
        EXPECT_GE(date, before) << year << "-" << month << "-" << day;
        EXPECT_LE(date, after) << year << "-" << month << "-" << day;
    }
    EXPECT_EQ(launchDate(2020, 2, 29).date(), QDate(2020, 2, 29));
}

TEST(ConsoleLaunches, IdsAreDrawnOnceAndDiffer)
{
    // first is a copy and second a reference. The address check shows that every call returns one
    // shared list, and the equal ids show that the ids are not drawn again.
    const QList<ConsoleEvent> first = consoleLaunches();
    const QList<ConsoleEvent>& second = consoleLaunches();
    EXPECT_EQ(&consoleLaunches(), &second);
    QSet<QUuid> ids;
    for (int i = 0; i < first.size(); ++i) {
        EXPECT_FALSE(first.at(i).id.isNull());
        EXPECT_EQ(first.at(i).id, second.at(i).id);
        ids.insert(first.at(i).id);
    }
    // No two launches share an id.
    EXPECT_EQ(ids.size(), first.size());
}

TEST(TimelineItem, IdIsTheUpperCaseUuidTextOfGameOrLaunch)
{
    Game game(gameInit(QStringLiteral("Chrono Trigger")));
    const TimelineItem gameItem(&game);
    EXPECT_TRUE(gameItem.isGame());
    EXPECT_EQ(gameItem.game(), &game);
    EXPECT_EQ(gameItem.console(), nullptr);
    // 36 characters is the hyphenated UUID text without braces. It equals its upper-case form and
    // parses back to the game's id.
    EXPECT_EQ(gameItem.id().size(), 36);
    EXPECT_EQ(gameItem.id(), gameItem.id().toUpper());
    EXPECT_EQ(QUuid::fromString(gameItem.id()), game.id());

    // Row 18 of the table is the SNES launch.
    const ConsoleEvent& launch = consoleLaunches().at(18);
    const TimelineItem launchItem(launch);
    EXPECT_FALSE(launchItem.isGame());
    EXPECT_EQ(launchItem.game(), nullptr);
    ASSERT_NE(launchItem.console(), nullptr);
    EXPECT_EQ(launchItem.console()->name, QStringLiteral("SNES"));
    EXPECT_EQ(launchItem.id().size(), 36);
    EXPECT_EQ(launchItem.id(), launch.id.toString(QUuid::WithoutBraces).toUpper());

    // No launch id equals the game's id, so both kinds of item can share one id space.
    for (const ConsoleEvent& event : consoleLaunches())
        EXPECT_NE(TimelineItem(event).id(), gameItem.id());
}

TEST(TimelineItem, DatesAGameByReleaseAndAnUndatedGameInTheDistantPast)
{
    // Constructed without a time zone, so it is a local-time value like the launch dates.
    const QDateTime released(QDate(1995, 3, 11), QTime(0, 0));
    Game dated(gameInit(QStringLiteral("Dated"), released));
    Game undated(gameInit(QStringLiteral("Undated")));

    EXPECT_EQ(TimelineItem(&dated).date(), released);
    EXPECT_EQ(TimelineItem(&dated).dateKey(), released.toMSecsSinceEpoch());
    const ConsoleEvent& launch = consoleLaunches().front();
    EXPECT_EQ(TimelineItem(launch).date(), launch.date);
    EXPECT_EQ(TimelineItem(launch).dateKey(), launch.date.toMSecsSinceEpoch());

    const TimelineItem undatedItem(&undated);
    EXPECT_TRUE(undatedItem.date().isValid());
    EXPECT_TRUE(undatedItem.date().toLocalTime().isValid());
    // The key is the smallest qint64, while date() still returns a valid moment; the loop below
    // checks that this moment is earlier than every other item's date.
    EXPECT_EQ(undatedItem.dateKey(), std::numeric_limits<qint64>::min());

    // The undated game sorts before every launch and every dated game, by either key.
    std::vector<TimelineItem> items{TimelineItem(&dated)};
    for (const ConsoleEvent& event : consoleLaunches())
        items.emplace_back(event);
    items.emplace_back(&undated);
    // stable_sort keeps items with equal keys in insertion order, so only the key can move the
    // undated game, added last, to the front.
    std::stable_sort(items.begin(), items.end(),
                     [](const TimelineItem& a, const TimelineItem& b) { return a.dateKey() < b.dateKey(); });
    EXPECT_EQ(items.front().game(), &undated);
    for (const TimelineItem& item : items)
        if (item.game() != &undated) {
            EXPECT_LT(undatedItem.date(), item.date()) << item.id().toStdString();
        }
}

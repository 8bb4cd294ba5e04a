/*
 * Checks how a platform text is sorted into a console generation and what a Game derives from it:
 * whether it is a handheld, an estimated launch price and a collection value. Each generation also
 * has a raw text that must read back exactly, and the list keeps declaration order. Classification
 * takes the first matching rule, so a comma-separated list gets the generation of the earliest
 * rule, not of the first name. The price estimate uses the release year, taken in the local time
 * zone, when there is one, and the generation otherwise.
 */
#include "model/console_generation.h"
#include "model/game.h"
#include "support/local_time_zone.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

using G = ConsoleGeneration;

// Builds a Game from platforms, release date and purchase price alone; every other field keeps its
// Game::Init default.
Game makeGame(const QString& platforms, std::optional<QDateTime> releaseDate = std::nullopt,
              std::optional<double> purchasePrice = std::nullopt)
{
    // Filled member by member: GCC 12 warns about designated initializers that skip fields.
    Game::Init init;
    init.title = QStringLiteral("Test Game");
    init.platforms = platforms;
    init.releaseDate = releaseDate;
    init.purchasePrice = purchasePrice;
    return Game(init);
}

// Local midnight on 15 June falls in the same year in any time zone, so only the year reaches the
// price rules.
QDateTime midYear(int year) { return QDate(year, 6, 15).startOfDay(); }

} // namespace

TEST(ConsoleGeneration, RawTextsInDeclarationOrderReadBackExactly)
{
    const std::pair<G, const char*> expected[] = {
        {G::Gen1, "1st Gen (1972-1983)"},
        {G::Gen2, "2nd Gen (1976-1992)"},
        {G::Gen3, "3rd Gen / 8-Bit (1983-2003)"},
        {G::Gen4, "4th Gen / 16-Bit (1987-2004)"},
        {G::Gen5, "5th Gen / 32-64 Bit (1993-2006)"},
        {G::Gen6, "6th Gen / 128-Bit (1998-2013)"},
        {G::Gen7, "7th Gen / HD Era (2005-2017)"},
        {G::Gen8, "8th Gen / 4K & Hybrid (2012-Pres.)"},
        {G::Gen9, "9th Gen / Modern (2020-Pres.)"},
        {G::PC, "PC / Computer Systems"},
        {G::Unknown, "Other / Unmapped"},
    };
    // Checking the size first lets the loop below index both arrays at every i.
    ASSERT_EQ(allConsoleGenerations().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& [generation, text] = expected[i];
        EXPECT_EQ(allConsoleGenerations()[i], generation) << i;
        EXPECT_EQ(rawValue(generation), QString::fromUtf8(text));
        EXPECT_EQ(consoleGenerationFromRawValue(QString::fromUtf8(text)), generation) << text;
        if (i > 0) {
            // Declaration order is also the enum's ordering, so each generation compares greater
            // than the one before it.
            EXPECT_LT(allConsoleGenerations()[i - 1], generation);
        }
    }
    // Lookup is exact: a lower-case text, a short name or an empty text gives no generation.
    EXPECT_EQ(consoleGenerationFromRawValue(QStringLiteral("pc / computer systems")), std::nullopt);
    EXPECT_EQ(consoleGenerationFromRawValue(QStringLiteral("PC")), std::nullopt);
    EXPECT_EQ(consoleGenerationFromRawValue(QString()), std::nullopt);
}

TEST(ConsoleGeneration, ClassifiesPlatformTextByFirstMatchingRule)
{
    // Matching ignores case, as PLAYSTATION shows, but relies on short names: the spelled-out
    // Nintendo Entertainment System matches no rule, and Game Boy alone stays Unknown while Game
    // Boy Advance is Gen6.
    const std::pair<const char*, G> cases[] = {
        {"SNES", G::Gen4},
        {"Sega Genesis", G::Gen4},
        {"Sega Mega Drive/Genesis", G::Gen4},
        {"Sega Mega Drive", G::Gen4},
        {"TurboGrafx-16", G::Gen4},
        {"NES", G::Gen3},
        {"Famicom", G::Gen3},
        {"Sega Master System", G::Gen3},
        {"Atari 7800", G::Gen3},
        {"Nintendo Entertainment System", G::Unknown},
        {"PlayStation", G::Gen5},
        {"PLAYSTATION", G::Gen5},
        {"Nintendo 64", G::Gen5},
        {"N64", G::Gen5},
        {"Sega Saturn", G::Gen5},
        {"PS1", G::Gen5},
        {"PlayStation 2", G::Gen6},
        {"PlayStation, PlayStation 2", G::Gen6},
        {"PS2", G::Gen6},
        {"GameCube", G::Gen6},
        {"Xbox", G::Gen6},
        {"Dreamcast", G::Gen6},
        {"GBA", G::Gen6},
        {"Game Boy Advance", G::Gen6},
        {"Xbox 360", G::Gen7},
        {"PlayStation 3", G::Gen7},
        {"PS3", G::Gen7},
        {"Wii", G::Gen7},
        {"Nintendo DS", G::Gen7},
        {"Nintendo Switch", G::Gen8},
        {"PlayStation 4", G::Gen8},
        {"PlayStation 4, PlayStation 5", G::Gen8},
        {"PS4", G::Gen8},
        {"Xbox One", G::Gen8},
        {"Wii U", G::Gen8},
        {"Nintendo 3DS", G::Gen8},
        {"PS Vita", G::Gen8},
        {"PlayStation 5", G::Gen9},
        {"PS5", G::Gen9},
        {"Xbox Series S/X", G::Gen9},
        {"Xbox Series X", G::Gen9},
        {"PC", G::PC},
        {"macOS", G::PC},
        {"Linux", G::PC},
        {"Windows", G::PC},
        {"Android", G::Unknown},
        {"iOS", G::Unknown},
        {"Game Boy", G::Unknown},
        {"", G::Unknown},
        // A digit of another platform's name is enough to skip the plain PlayStation rule.
        {"PlayStation, Xbox 360", G::Gen7},
        {"PlayStation, Nintendo 3DS", G::Gen8},
        // The earliest rule wins across a comma-separated list.
        {"PC, Nintendo Switch", G::Gen8},
        {"Linux, PlayStation 3", G::Gen7},
    };
    for (const auto& [platforms, expected] : cases) {
        const QString text = QString::fromUtf8(platforms);
        // The free function and the Game member must agree for every case; the second check shows
        // that a Game classifies the platforms it was built with.
        EXPECT_EQ(rawValue(consoleGenerationOf(text)), rawValue(expected)) << platforms;
        EXPECT_EQ(makeGame(text).consoleGeneration(), expected) << platforms;
    }
}

TEST(ConsoleGeneration, NamesHandheldsUnlessASwitchIsNamed)
{
    // A Switch anywhere in the list outweighs a handheld: Nintendo 3DS alone is a handheld, and
    // Nintendo 3DS together with Nintendo Switch is not.
    const std::pair<const char*, bool> cases[] = {
        {"Nintendo Switch", false},
        {"Game Boy", true},
        {"PSP", true},
        {"Nintendo 3DS, Nintendo Switch", false},
        {"Nintendo 3DS", true},
        {"Nintendo DS", true},
        {"GBA", true},
        {"Game Boy Advance", true},
        {"PS Vita", true},
        {"Sega Game Gear", true},
        {"Atari Lynx", true},
        {"WonderSwan Color", true},
        {"Neo Geo Pocket Color", true},
        {"PlayStation 4", false},
        {"PC", false},
        {"", false},
    };
    for (const auto& [platforms, expected] : cases)
        EXPECT_EQ(makeGame(QString::fromUtf8(platforms)).isHandheld(), expected) << platforms;
}

TEST(ConsoleGeneration, EstimatesLaunchPriceFromReleaseYearAtTheBounds)
{
    struct Case
    {
        const char* platforms;
        int year;
        double expected;
    };
    // Each pair of neighbouring rows marks a year bound. Handhelds are 25 up to 1995, 30 from
    // 1996, 35 from 2005 and 40 from 2013. Home consoles are 30 up to 1984, 50 from 1985, 60 from
    // 2005 and 70 from 2020.
    const Case cases[] = {
        {"Game Boy", 1995, 25}, {"Game Boy", 1996, 30},  {"Game Boy", 2004, 30},  {"PSP", 2005, 35},
        {"PS Vita", 2012, 35},  {"PS Vita", 2013, 40},   {"PlayStation", 1984, 30}, {"PlayStation", 1985, 50},
        {"PS2", 2004, 50},      {"Xbox 360", 2005, 60},  {"PS4", 2019, 60},       {"PS5", 2020, 70},
        // A handheld named together with a Switch is priced as a home console.
        {"Nintendo 3DS, Nintendo Switch", 2012, 60},
        // The year wins over the generation.
        {"PS5", 1990, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(makeGame(QString::fromUtf8(c.platforms), midYear(c.year)).estimatedMSRP(), c.expected)
            << c.platforms << " " << c.year;
}

TEST(ConsoleGeneration, TakesTheReleaseYearInTheLocalTimeZone)
{
    // New Year's Eve evening in New York is already New Year's Day in Tokyo.
    const QDateTime moment(QDate(1995, 12, 31), QTime(20, 0), QTimeZone::utc());
    // The moment is 20:00 UTC on 31 December 1995. In EST5 that is 15:00 the same day, so the year
    // is 1995 and the price 25. In JST-9 it is 05:00 on 1 January 1996, so the price is 30.
    const Game game = makeGame(QStringLiteral("Game Boy"), moment);
    {
        // Each zone is set inside its own block, so the two checks run under different zones.
        LocalTimeZone tz("EST5");
        EXPECT_EQ(game.estimatedMSRP(), 25);
    }
    {
        LocalTimeZone tz("JST-9");
        EXPECT_EQ(game.estimatedMSRP(), 30);
    }
}

TEST(ConsoleGeneration, EstimatesLaunchPriceFromGenerationWithoutReleaseDate)
{
    // Without a release date, generations 3 to 6 and unmapped platforms give 50, generations 7 and
    // 8 and PC give 60, and generation 9 gives 70. An undated Game Boy is unmapped and also gets
    // 50, not a handheld price.
    const std::pair<const char*, double> cases[] = {
        {"NES", 50},          {"SNES", 50},  {"PlayStation", 50}, {"PS2", 50}, {"Xbox 360", 60},
        {"Nintendo Switch", 60}, {"PS5", 70}, {"PC", 60},          {"", 50},    {"Game Boy", 50},
    };
    for (const auto& [platforms, expected] : cases)
        EXPECT_EQ(makeGame(QString::fromUtf8(platforms)).estimatedMSRP(), expected) << platforms;
}

TEST(ConsoleGeneration, CollectionValueIsThePurchasePriceWhenSetEvenZero)
{
    // A purchase price that is set wins even at 0. Only a missing price falls back to the
    // estimate: 70 for a PS5 from 2021 and 60 for an undated PC.
    EXPECT_EQ(makeGame(QStringLiteral("PS5"), midYear(2021), 0.0).collectionValue(), 0);
    EXPECT_EQ(makeGame(QStringLiteral("PS5"), midYear(2021), 19.99).collectionValue(), 19.99);
    EXPECT_EQ(makeGame(QStringLiteral("PS5"), midYear(2021)).collectionValue(), 70);
    EXPECT_EQ(makeGame(QStringLiteral("PC")).collectionValue(), 60);
}

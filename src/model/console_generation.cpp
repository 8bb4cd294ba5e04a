/*
 * Guesses a game's console generation, whether it is handheld, and its launch price from its
 * free-form platform text and release date. Classification lower-cases the text and takes the
 * first rule whose needle occurs and none of whose exclusions do. The price comes from a year
 * table when a release date is known, else from a flat price per generation. collectionValue
 * prefers a recorded purchase price over that estimate.
 */
#include "model/console_generation.h"

#include "model/game.h"


const std::array<ConsoleGeneration, 11>& allConsoleGenerations()
{
    static constexpr std::array<ConsoleGeneration, 11> cases{
        ConsoleGeneration::Gen1, ConsoleGeneration::Gen2, ConsoleGeneration::Gen3, ConsoleGeneration::Gen4,
        ConsoleGeneration::Gen5, ConsoleGeneration::Gen6, ConsoleGeneration::Gen7, ConsoleGeneration::Gen8,
        ConsoleGeneration::Gen9, ConsoleGeneration::PC,   ConsoleGeneration::Unknown};
    return cases;
}

QString rawValue(ConsoleGeneration generation)
{
    switch (generation) {
    case ConsoleGeneration::Gen1: return QStringLiteral("1st Gen (1972-1983)");
    case ConsoleGeneration::Gen2: return QStringLiteral("2nd Gen (1976-1992)");
    case ConsoleGeneration::Gen3: return QStringLiteral("3rd Gen / 8-Bit (1983-2003)");
    case ConsoleGeneration::Gen4: return QStringLiteral("4th Gen / 16-Bit (1987-2004)");
    case ConsoleGeneration::Gen5: return QStringLiteral("5th Gen / 32-64 Bit (1993-2006)");
    case ConsoleGeneration::Gen6: return QStringLiteral("6th Gen / 128-Bit (1998-2013)");
    case ConsoleGeneration::Gen7: return QStringLiteral("7th Gen / HD Era (2005-2017)");
    case ConsoleGeneration::Gen8: return QStringLiteral("8th Gen / 4K & Hybrid (2012-Pres.)");
    case ConsoleGeneration::Gen9: return QStringLiteral("9th Gen / Modern (2020-Pres.)");
    case ConsoleGeneration::PC: return QStringLiteral("PC / Computer Systems");
    case ConsoleGeneration::Unknown: return QStringLiteral("Other / Unmapped");
    }
    return {};
}

std::optional<ConsoleGeneration> consoleGenerationFromRawValue(const QString& text)
{
    for (ConsoleGeneration generation : allConsoleGenerations())
        if (rawValue(generation) == text)
            return generation;
    return std::nullopt;
}

namespace {

template <class Needles>
bool containsAny(const QString& text, const Needles& needles)
{
    // Unused exclusion slots in the rule table are null, so null entries are skipped.
    for (const char* needle : needles)
        if (needle && text.contains(QLatin1String(needle)))
            return true;
    return false;
}

// One classification rule: the text must contain `needle` and none of `unless`.
struct GenerationRule
{
    const char* needle;
    // Up to four exclusions; a rule written with {} leaves all four null.
    std::array<const char*, 4> unless;
    ConsoleGeneration generation;
};

double launchPriceForYear(int year, bool handheld)
{
    // A handheld from 2004 falls in the second band and gives 30; a home console from the same
    // year gives 50.
    if (handheld) {
        if (year < 1996)
            return 25;
        if (year < 2005)
            return 30;
        if (year < 2013)
            return 35;
        return 40;
    }
    if (year < 1985)
        return 30;
    if (year < 2005)
        return 50;
    if (year < 2020)
        return 60;
    return 70;
}

// Used only for undated games: 60 for the 7th and 8th generations and PC, 70 for the 9th, and 50
// for older or unknown ones.
double launchPriceForGeneration(ConsoleGeneration generation)
{
    switch (generation) {
    case ConsoleGeneration::Gen7:
    case ConsoleGeneration::Gen8:
    case ConsoleGeneration::PC: return 60;
    case ConsoleGeneration::Gen9: return 70;
    case ConsoleGeneration::Gen1:
    case ConsoleGeneration::Gen2:
    case ConsoleGeneration::Gen3:
    case ConsoleGeneration::Gen4:
    case ConsoleGeneration::Gen5:
    case ConsoleGeneration::Gen6:
    case ConsoleGeneration::Unknown: return 50;
    }
    // Reached only for a value outside the enumeration.
    return 50;
}

} // namespace

ConsoleGeneration consoleGenerationOf(const QString& platforms)
{
    using G = ConsoleGeneration;
    // Plain substring tests in this order, so the order decides overlaps: "snes" before
    // "nes", a PlayStation with any digit 2-5 anywhere in the text skips the first
    // PlayStation rule, and "playstation 4" wins over "playstation 5".
    static const GenerationRule rules[] = {
        {"snes", {}, G::Gen4},
        {"genesis", {}, G::Gen4},
        {"nes", {}, G::Gen3},
        {"famicom", {}, G::Gen3},
        {"master system", {}, G::Gen3},
        {"atari 7800", {}, G::Gen3},
        {"mega drive", {}, G::Gen4},
        {"turbografx", {}, G::Gen4},
        {"playstation", {"2", "3", "4", "5"}, G::Gen5},
        {"nintendo 64", {}, G::Gen5},
        {"n64", {}, G::Gen5},
        {"saturn", {}, G::Gen5},
        {"ps1", {}, G::Gen5},
        {"playstation 2", {}, G::Gen6},
        {"ps2", {}, G::Gen6},
        {"gamecube", {}, G::Gen6},
        {"xbox", {"360", "one", "series"}, G::Gen6},
        {"dreamcast", {}, G::Gen6},
        {"gba", {}, G::Gen6},
        {"game boy advance", {}, G::Gen6},
        {"xbox 360", {}, G::Gen7},
        {"playstation 3", {}, G::Gen7},
        {"ps3", {}, G::Gen7},
        {"wii", {"u"}, G::Gen7},
        {"ds", {"3ds"}, G::Gen7},
        {"switch", {}, G::Gen8},
        {"playstation 4", {}, G::Gen8},
        {"ps4", {}, G::Gen8},
        {"xbox one", {}, G::Gen8},
        {"wii u", {}, G::Gen8},
        {"3ds", {}, G::Gen8},
        {"vita", {}, G::Gen8},
        {"playstation 5", {}, G::Gen9},
        {"ps5", {}, G::Gen9},
        {"series x", {}, G::Gen9},
        {"series s", {}, G::Gen9},
        {"pc", {}, G::PC},
        {"mac", {}, G::PC},
        {"linux", {}, G::PC},
        {"windows", {}, G::PC},
    };
    const QString text = platforms.toLower();
    // For example, "Super Nintendo (SNES)" lowers to text containing "snes" and stops at the first
    // rule as Gen4. "PlayStation 4" skips the first PlayStation rule because of its digit, passes
    // over the 2 and 3 rules, and stops at "playstation 4" as Gen8.
    for (const GenerationRule& rule : rules)
        if (text.contains(QLatin1String(rule.needle)) && !containsAny(text, rule.unless))
            return rule.generation;
    // Text that matches no needle, an empty text included, gives Unknown.
    return G::Unknown;
}

bool isHandheldPlatform(const QString& platforms)
{
    const QString text = platforms.toLower();
    // A text that names a Switch beside a handheld counts as a home console.
    if (text.contains(QLatin1String("switch")))
        return false;
    // These are plain substring tests, so a handheld name inside a longer word also counts.
    static constexpr std::array handhelds{"game boy", "gba",        "nintendo ds", "3ds",
                                          "psp",      "vita",       "game gear",   "atari lynx",
                                          "wonderswan", "neo geo pocket"};
    return containsAny(text, handhelds);
}

ConsoleGeneration Game::consoleGeneration() const { return consoleGenerationOf(platforms()); }

bool Game::isHandheld() const { return isHandheldPlatform(platforms()); }

double Game::estimatedMSRP() const
{
    // The release year, read in local time, picks the price band. For example, a handheld released
    // in 2010 gives 35, while an undated PlayStation 5 game falls through to Gen9 and gives 70.
    if (const std::optional<QDateTime> released = releaseDate())
        return launchPriceForYear(released->toLocalTime().date().year(), isHandheld());
    return launchPriceForGeneration(consoleGeneration());
}

double Game::collectionValue() const
{
    const std::optional<double> price = purchasePrice();
    // A recorded purchase price, even zero, takes precedence over the estimate.
    return price ? *price : estimatedMSRP();
}

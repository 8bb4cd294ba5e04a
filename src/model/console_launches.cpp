/*
 * Builds the process-wide list of launch events from a fixed compile-time table. Each row holds a
 * name, a calendar day, a named shade and an image key. consoleLaunches turns the rows into
 * ConsoleEvent values once, mapping the shade through colorOf and the day through launchDate. The
 * list keeps the table's row order and is never rebuilt, so each event's id stays the same for the
 * rest of the run.
 */
#include "model/console_launches.h"

namespace {

// The named colours the launch table uses, as the usual system shades.
enum class Shade { Yellow, Gray, Orange, Brown, Red, Blue, Black, Cyan, Purple, Indigo, Green };

// Gives each shade one fixed RGB colour. The switch has a case for every enumerator, so the return
// after it is not reached for a declared shade.
QColor colorOf(Shade shade)
{
    switch (shade) {
    case Shade::Yellow: return QColor(255, 204, 0);
    case Shade::Gray: return QColor(142, 142, 147);
    case Shade::Orange: return QColor(255, 149, 0);
    case Shade::Brown: return QColor(162, 132, 94);
    case Shade::Red: return QColor(255, 59, 48);
    case Shade::Blue: return QColor(0, 122, 255);
    case Shade::Black: return QColor(0, 0, 0);
    case Shade::Cyan: return QColor(50, 173, 230);
    case Shade::Purple: return QColor(175, 82, 222);
    case Shade::Indigo: return QColor(88, 86, 214);
    case Shade::Green: return QColor(52, 199, 89);
    }
    // Reached only for a value outside the enumeration, such as one cast from an integer; it also
    // gives every path a return value.
    return QColor(0, 0, 0);
}

// One table row kept as plain literals, so the whole table can be constexpr; conversion to Qt
// types happens only in consoleLaunches.
struct Launch
{
    // UTF-8 text; becomes ConsoleEvent::name unchanged.
    const char* name;
    // One-based month. The combination is checked only later, by launchDate, so a day the calendar
    // cannot form gives the current time rather than an error.
    int year, month, day;
    Shade shade;
    // Resource key of the image. It may differ from the display name, since some rows use a
    // shorter form.
    const char* imageName;
};

// Kept in its historical order, which is not strictly by date.
constexpr Launch launchTable[] = {
    {"Arcade Cabinet", 1971, 11, 1, Shade::Yellow, "Arcade"},
    {"Apple II", 1977, 6, 5, Shade::Gray, "Apple II"},
    {"Atari 2600", 1977, 9, 11, Shade::Orange, "Atari2600"},
    {"Atari 8-bit", 1979, 11, 1, Shade::Orange, "Atari 8-bit"},
    {"PC", 1981, 8, 12, Shade::Gray, "PC"},
    {"Classic Macintosh", 1984, 1, 24, Shade::Gray, "Classic Macintosh"},
    {"Atari ST", 1985, 6, 1, Shade::Orange, "Atari ST"},
    {"Commodore / Amiga", 1985, 7, 23, Shade::Brown, "Commodore Amiga"},
    {"NES", 1985, 10, 18, Shade::Red, "NES"},
    {"Sega Master System", 1985, 10, 20, Shade::Blue, "Sega Master System"},
    {"Atari 7800", 1986, 5, 1, Shade::Orange, "Atari7800"},
    {"Atari XEGS", 1987, 1, 1, Shade::Orange, "Atari XEGS"},
    {"Game Boy", 1989, 4, 21, Shade::Gray, "GB"},
    {"Genesis", 1989, 8, 14, Shade::Black, "Genesis"},
    {"Atari Lynx", 1989, 9, 1, Shade::Orange, "Atari Lynx"},
    {"Neo Geo", 1990, 4, 26, Shade::Red, "Neo Geo"},
    {"Game Gear", 1990, 10, 6, Shade::Black, "Game Gear"},
    {"Web", 1990, 12, 25, Shade::Cyan, "Web"},
    {"SNES", 1991, 8, 23, Shade::Red, "SNES"},
    {"Linux", 1991, 9, 17, Shade::Yellow, "Linux"},
    {"3DO", 1993, 10, 4, Shade::Gray, "3DO"},
    {"PlayStation", 1995, 9, 9, Shade::Blue, "PlayStation"},
    {"Sega Saturn", 1995, 5, 11, Shade::Black, "Sega Saturn"},
    {"Nintendo 64", 1996, 9, 29, Shade::Red, "Nintendo 64"},
    {"Game Boy Color", 1998, 10, 21, Shade::Purple, "GBC"},
    {"Dreamcast", 1999, 9, 9, Shade::Orange, "Dreamcast"},
    {"PlayStation 2", 2000, 10, 26, Shade::Blue, "PlayStation 2"},
    {"macOS", 2001, 3, 24, Shade::Gray, "macOS"},
    {"Game Boy Advance", 2001, 6, 11, Shade::Purple, "GBA"},
    {"GameCube", 2001, 11, 18, Shade::Indigo, "GameCube"},
    {"Xbox", 2001, 11, 15, Shade::Green, "Xbox"},
    {"Atari Flashback", 2004, 11, 1, Shade::Orange, "Atari Flashback"},
    {"Nintendo DS", 2004, 11, 21, Shade::Gray, "Nintendo DS"},
    {"PSP", 2005, 3, 24, Shade::Black, "PSP"},
    {"Xbox 360", 2005, 11, 22, Shade::Green, "Xbox 360"},
    {"PlayStation 3", 2006, 11, 17, Shade::Blue, "PlayStation 3"},
    {"Wii", 2006, 11, 19, Shade::Cyan, "Wii"},
    {"iOS", 2007, 6, 29, Shade::Gray, "iOS"},
    {"Android", 2008, 9, 23, Shade::Green, "Android"},
    {"Nintendo 3DS", 2011, 3, 27, Shade::Red, "Nintendo 3DS"},
    {"PS Vita", 2012, 2, 15, Shade::Blue, "PS Vita"},
    {"Wii U", 2012, 11, 18, Shade::Cyan, "Wii U"},
    {"PlayStation 4", 2013, 11, 15, Shade::Blue, "PlayStation 4"},
    {"Xbox One", 2013, 11, 22, Shade::Green, "Xbox One"},
    {"Nintendo Switch", 2017, 3, 3, Shade::Red, "Nintendo Switch"},
    {"Series X/S", 2020, 11, 10, Shade::Green, "Xbox Series SX"},
    {"PlayStation 5", 2020, 11, 12, Shade::Blue, "PlayStation 5"},
};

} // namespace

// Every caller gets a reference to the same const list, so anyone who needs a changed or re-sorted
// list must copy it first.
const QList<ConsoleEvent>& consoleLaunches()
{
    // A function-local static: built once on first use, safely when threads race to it.
    static const QList<ConsoleEvent> launches = [] {
        // Sized to the table up front, so the appends below never reallocate.
        QList<ConsoleEvent> events;
        events.reserve(std::size(launchTable));
        // One event per row in table order. A fresh random id is drawn per row, so ids differ from
        // one run to the next but stay fixed within a run.
        for (const Launch& launch : launchTable)
            events.append(ConsoleEvent{QUuid::createUuid(), QString::fromUtf8(launch.name),
                                       launchDate(launch.year, launch.month, launch.day), colorOf(launch.shade),
                                       QString::fromUtf8(launch.imageName)});
        return events;
    }();
    return launches;
}

// Example: launchDate(2000, 2, 30) forms no valid QDate and returns QDateTime::currentDateTime();
// a valid day returns the start of that day in local time.
QDateTime launchDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    // startOfDay gives the first valid moment of the day in the local zone, which is midnight
    // unless a clock change skips it.
    return date.isValid() ? date.startOfDay() : QDateTime::currentDateTime();
}

/*
 * Keeps the built-in "On This Day" texts as one flat table sorted by key. historyDays groups the
 * rows of each day into a single HistoryDay, and factsByDay indexes those groups in a hash by key.
 * historicalFacts turns a moment into its local day's key and looks that key up. Both tables are
 * function-local statics, built on first use and shared after that. factsByDay builds its hash
 * from historyDays, so asking for a fact also builds the grouped list.
 */
#include "extras/history_facts.h"

#include <QHash>

namespace {

// One row of the table: key is the "MM-dd" day and text is one UTF-8 fact, both pointing to string
// literals that live for the whole run.
struct DayText
{
    const char* key;
    const char* text;
};

// One row per text, in ascending key order; the texts of one day stand together in the
// order the sheet shows them.
constexpr DayText dayTexts[] = {
    {"01-21", "In 1999, Super Smash Bros. debuted on the N64 in Japan, spawning one of the biggest crossover fighting franchises in gaming history."},
    {"01-26", "In 2010, BioWare's Mass Effect 2 was released in North America, carrying players' choices over from the first game."},
    {"01-31", "In 2001, Sega announced it would stop making the Dreamcast and leave the console business to publish games for other systems."},
    {"02-04", "In 2004, Facebook was founded. Five years later, FarmVille made it home to one of the biggest social games of its day."},
    {"02-21", "In 1986, The Legend of Zelda was released in Japan for the Famicom Disk System, setting Link off on his first adventure."},
    {"02-25", "In 2022, FromSoftware released Elden Ring, an open-world action RPG that sold over 12 million copies in its first weeks."},
    {"02-27", "In 1996, Pokémon Red and Green were released in Japan for the Game Boy, beginning the highest-grossing media franchise of all time."},
    {"03-04", "In 2000, Sony launched the PlayStation 2 in Japan. It went on to become the best-selling video game console in history."},
    {"03-20", "In 2020, Animal Crossing: New Horizons and Doom Eternal were both released, giving players islands to tend and demons to fight."},
    {"04-01", "In 2003, Square and Enix completed their merger, forming Square Enix, home of both Final Fantasy and Dragon Quest."},
    {"04-21", "In 1989, Nintendo released the Game Boy in Japan. The handheld and its successor sold over 118 million units."},
    {"04-28", "In 2017, Mario Kart 8 Deluxe was released on the Nintendo Switch and went on to become the console's best-selling game."},
    {"05-01", "Today is National Mother Goose Day, a celebration dedicated to nursery rhymes, classic folklore, and centuries of goose-inspired storytelling."},
    {"05-22", "In 1980, Namco released Pac-Man in Japanese arcades. The hungry yellow circle became one of gaming's first mascots."},
    {"05-24", "In 2016, Blizzard released Overwatch, a team-based hero shooter that drew millions of players in its first weeks."},
    {"06-06", "In 1984, the first version of Tetris was completed on an Elektronika 60 computer at a research centre in Moscow."},
    {"06-23", "In 1991, Sega released Sonic the Hedgehog for the Genesis in North America, giving Mario a speedy blue rival."},
    {"06-23", "In 1996, Nintendo launched the Nintendo 64 in Japan alongside Super Mario 64, which set the rules for 3D platformers."},
    {"06-27", "In 1972, Atari was incorporated in California. Five months later it shipped Pong, its first hit arcade game."},
    {"07-06", "In 2016, Pokémon Go was released, sending millions of players outdoors to catch creatures on their phones."},
    {"07-09", "In 1982, Disney released the film Tron, whose hero is pulled inside a computer, alongside a tie-in arcade game."},
    {"07-15", "In 1983, Nintendo released the Family Computer, or Famicom, in Japan. It reached the West two years later as the NES."},
    {"07-23", "In 2020, the Xbox Games Showcase premiered the campaign of Halo Infinite, the first look at Master Chief's next adventure."},
    {"07-23", "In 2001, Max Payne was released, introducing 'bullet time' to video games."},
    {"07-23", "In 1985, the Commodore Amiga 1000 was introduced at the Lincoln Center in NY."},
    {"07-25", "In 2003, F-Zero GX, made by Sega's Amusement Vision for Nintendo, was released in Japan for the GameCube."},
    {"08-01", "In 1981, MTV began broadcasting in the United States, the first television channel devoted to music videos."},
    {"08-23", "In 1991, the Super Nintendo Entertainment System was released in North America with Super Mario World."},
    {"09-09", "In 1995, Sony launched the PlayStation in North America for $299, $100 below the price of Sega's Saturn."},
    {"09-12", "In 2003, Valve launched Steam, first as a way to update its own games. It became the largest PC game store."},
    {"09-13", "In 1985, Super Mario Bros. was released in Japan for the Famicom, making Mario a household name."},
    {"09-17", "In 2013, Grand Theft Auto V was released and earned $800 million on its first day, and a billion within three days."},
    {"09-20", "In 2019, House House released Untitled Goose Game. Millions of players embraced stealth, chaos, and a dedicated honk button."},
    {"09-29", "Today is National Goose Day. It falls on Michaelmas, a feast on which a roast goose was long said to bring a year of good luck."},
    {"10-02", "In 2020, Crash Bandicoot 4: It's About Time was released, the first new main Crash game in more than a decade."},
    {"10-04", "In 2011, Dark Souls was released in North America, winning fans with its punishing difficulty and cryptic world."},
    {"10-13", "In 2016, Sony released PlayStation VR, a virtual reality headset that plugged into the PlayStation 4."},
    {"10-18", "In 1985, Nintendo began selling the NES in New York, a test launch that helped revive the home video game market."},
    {"10-27", "In 2017, Super Mario Odyssey was released on the Nintendo Switch, sending Mario around the world with his hat, Cappy."},
    {"10-30", "In 2012, Disney agreed to buy Lucasfilm, owner of LucasArts, the studio behind Monkey Island and many Star Wars games."},
    {"11-15", "In 2001, Microsoft launched the Xbox in North America, with Halo: Combat Evolved among its first games."},
    {"11-18", "In 2001, Nintendo launched the GameCube in North America, with Luigi's Mansion as its launch title starring Mario's brother."},
    {"11-18", "In 2011, Minecraft 1.0 was released at MineCon in Las Vegas, ending more than two years of public testing."},
    {"11-19", "In 2006, Nintendo launched the Wii in North America. Its motion controls brought many new players to video games."},
    {"11-21", "In 1990, Nintendo released the Super Famicom in Japan. Its first shipment of 300,000 consoles sold out within hours."},
    {"11-23", "In 1998, The Legend of Zelda: Ocarina of Time was released in North America and is often named the best game ever made."},
    {"11-23", "In 2004, Blizzard released World of Warcraft, which grew into the most popular online role-playing game of its time."},
    {"11-29", "In 1972, Atari shipped its first Pong arcade cabinets, the first commercially successful video game."},
    {"12-03", "In 1994, Sony released the PlayStation in Japan, the start of its long run as a maker of home consoles."},
    {"12-10", "In 1993, id Software released 'Doom', a seminal title that popularized the FPS genre and online multiplayer gaming."},
};

// The table grouped by day, built once.
const QHash<QString, QStringList>& factsByDay()
{
    // A function-local static: built once, safely when two first uses race to it.
    static const QHash<QString, QStringList> byDay = [] {
        // Built from historyDays rather than the raw rows, so each key maps to its texts already
        // grouped. insert keeps one value per key, the last one given for that key.
        QHash<QString, QStringList> map;
        for (const HistoryDay& day : historyDays())
            map.insert(day.key, day.texts);
        return map;
    }();
    // Returned by reference, since the hash lives until the program exits.
    return byDay;
}

} // namespace

// Turns the flat table into one entry per day, in table order, so callers can list every day with
// its texts.
const QList<HistoryDay>& historyDays()
{
    // Initialised on the first call only; later calls return the same list without walking the
    // table again.
    static const QList<HistoryDay> days = [] {
        QList<HistoryDay> grouped;
        for (const DayText& row : dayTexts) {
            // The keys are plain ASCII digits and a dash, so Latin-1 decoding gives them exactly.
            const QString key = QString::fromLatin1(row.key);
            // A new group starts whenever a row's key differs from the last group's key, so the
            // rows of one day must stand next to each other; the table's ascending order keeps
            // them together.
            if (grouped.isEmpty() || grouped.last().key != key)
                grouped.append(HistoryDay{key, {}});
            // For example, the three "07-23" rows become one HistoryDay with three texts in table
            // order. UTF-8 decoding keeps accented letters that some texts contain.
            grouped.last().texts.append(QString::fromUtf8(row.text));
        }
        return grouped;
    }();
    return days;
}

// %02d pads single digits with a zero: 5 July gives "07-05", which matches the table's keys.
QString historyDayKey(const QDate& date)
{
    // Gregorian month and day in ASCII digits, whatever calendar or digits the locale uses.
    return QString::asprintf("%02d-%02d", date.month(), date.day());
}

// The day is taken in local time. A moment at 23:30 UTC on 22 July is already 23 July in a zone
// two hours ahead, so it yields the three facts of 23 July.
QStringList historicalFacts(const QDateTime& moment)
{
    // QHash::value returns an empty list for a key it does not hold, so a day without facts needs
    // no special case.
    return factsByDay().value(historyDayKey(moment.toLocalTime().date()));
}

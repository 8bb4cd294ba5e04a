/*
 * Checks computeFilterCaches, which takes the games (as a list or through a FilterIndex), the
 * search text, an optional SmartFilter and the current time. It returns the matched game ids, the
 * duplicate ids, the sorted platform and genre name lists, and whether any filter is active. The
 * Library helper owns games built from Game::Init, keeps them in the order they were added, and
 * turns game pointers into id sets, so each expectation reads as a set of games. The tests cover
 * SmartFilter equality and hashing, the active flag, the search rules, how name lists are cleaned
 * and sorted, how those lists follow an index through edits, duplicate detection, the edge values
 * of each filter kind and the recently-added cut-off.
 */
#include "mainwindow/filter_caches.h"
#include "mainwindow/filter_index.h"
#include "model/game.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <memory>
#include <vector>

namespace {

// The fixed "now" that compute passes by default, so the recently-added filter gives the same
// answer on every run; it carries no zone, so it is local time.
const QDateTime kNow(QDate(2025, 3, 31), QTime(12, 0));

// A library of loose games (no store needed: the rules read fields only).
class Library
{
public:
    // Adds a game whose fields the function fills in.
    template <class Fill>
    Game* add(Fill fill)
    {
        Game::Init init;
        // Every game starts with an added date long before kNow, so none counts as recently added
        // unless a test sets dateAdded itself.
        init.dateAdded = QDateTime(QDate(2020, 1, 1), QTime(9, 0));
        // The fill runs after the defaults, so it can replace the added date as well as set the
        // other fields.
        fill(init);
        // The unique_ptr owns the game; the vector may move its pointers as it grows but never the
        // games, so the raw pointers in m_list and those handed to tests stay valid.
        m_games.push_back(std::make_unique<Game>(init));
        // m_list keeps the order the games were added in, which is the order computeFilterCaches
        // sees them in.
        m_list.append(m_games.back().get());
        return m_games.back().get();
    }
    // Without a rawgID, only the title can make such a game a duplicate of another.
    Game* titled(const QString& title, std::optional<qint64> rawgID = std::nullopt)
    {
        return add([&](Game::Init& game) {
            game.title = title;
            game.rawgID = rawgID;
        });
    }
    const QList<Game*>& games() const { return m_list; }
    // The arguments come in a different order from computeFilterCaches so that a test can pass
    // just a filter; a plain SmartFilter::Kind converts to the optional filter, as the calls with
    // Kind values rely on.
    FilterCaches compute(const std::optional<SmartFilter>& filter, const QString& search = {},
                         const QDateTime& now = kNow) const
    {
        return computeFilterCaches(m_list, search, filter, now);
    }
    // Expectations are id sets, so they compare with matchedGames and dupIDs whatever order the
    // games were added in.
    QSet<QUuid> ids(std::initializer_list<const Game*> games) const
    {
        QSet<QUuid> ids;
        for (const Game* game : games)
            ids.insert(game->id());
        return ids;
    }

private:
    std::vector<std::unique_ptr<Game>> m_games;
    QList<Game*> m_list;
};

// The All filter lets every game through and, with a blank search, leaves the active flag off.
const SmartFilter kAll(SmartFilter::Kind::All);

} // namespace

TEST(SmartFilter, EqualityAndHashIncludeTheName)
{
    // Two filters are equal only when both kind and name match, and names compare with letter
    // case, so "PC" and "pc" differ.
    EXPECT_EQ(SmartFilter::platform(QStringLiteral("PC")), SmartFilter::platform(QStringLiteral("PC")));
    EXPECT_NE(SmartFilter::platform(QStringLiteral("PC")), SmartFilter::platform(QStringLiteral("pc")));
    EXPECT_NE(SmartFilter::platform(QStringLiteral("RPG")), SmartFilter::genre(QStringLiteral("RPG")));
    EXPECT_NE(SmartFilter(SmartFilter::Kind::All), SmartFilter(SmartFilter::Kind::Favorites));

    // Five values go in, but kAll given twice collapses to one, and a genre named like a platform
    // stays a separate entry, which leaves four.
    const QSet<SmartFilter> set{SmartFilter::platform(QStringLiteral("PC")),
                                SmartFilter::platform(QStringLiteral("Wii")), SmartFilter::genre(QStringLiteral("PC")),
                                kAll, kAll};
    EXPECT_EQ(set.size(), 4);
    EXPECT_TRUE(set.contains(SmartFilter::platform(QStringLiteral("Wii"))));
    // Same name, other kind: hash and equality together keep a genre from being found where a
    // platform was stored.
    EXPECT_FALSE(set.contains(SmartFilter::genre(QStringLiteral("Wii"))));
}

TEST(FilterCaches, EmptyLibraryStillComputesTheFlag)
{
    const Library library;
    // Favorites on an empty library: every list and set is empty, yet the flag is set, since it
    // depends on the filter and the search alone and not on what they match.
    const FilterCaches caches = library.compute(SmartFilter::Kind::Favorites);
    EXPECT_EQ(caches, (FilterCaches{{}, {}, {}, {}, true}));
}

TEST(FilterCaches, FlagTestsTheRawSearchTextAndAnyFilterButAll)
{
    Library library;
    Game* a = library.titled(QStringLiteral("Alpha"));
    Game* b = library.titled(QStringLiteral("Beta"));
    struct Case
    {
        std::optional<SmartFilter> filter;
        QString search;
        bool active;
    };
    // The flag reads the search text before any trimming, so a lone newline sets it, and every
    // filter kind other than All sets it too.
    const Case cases[] = {
        {std::nullopt, QString(), false},
        {kAll, QString(), false},
        {kAll, QStringLiteral("   "), true}, // blanks: active, yet the query is empty
        {std::nullopt, QStringLiteral("\n"), true},
        {SmartFilter::Kind::Duplicates, QString(), true},
        {SmartFilter::genre(QStringLiteral("RPG")), QString(), true},
    };
    for (const Case& c : cases) {
        const FilterCaches caches = library.compute(c.filter, c.search);
        EXPECT_EQ(caches.isFilterActive, c.active) << c.search.toStdString();
        // Every case with no filter or with All also has a blank search, so this also shows that a
        // search made only of blanks narrows nothing.
        if (!c.filter || c.filter == kAll) { // every game passes
            EXPECT_EQ(caches.matchedGames, library.ids({a, b})) << c.search.toStdString();
        }
    }
}

TEST(FilterCaches, SearchIsALowerCasedSubstringOfTitlePlatformsOrGenres)
{
    Library library;
    // Four games whose titles, platform texts, genre texts and developer text give each search
    // below exactly one place to hit.
    Game* z = library.add([](Game::Init& g) {
        g.title = QStringLiteral("The Legend of Zelda");
        g.platforms = QStringLiteral("NES");
    });
    Game* m = library.add([](Game::Init& g) {
        g.title = QStringLiteral("Super Mario Odyssey");
        g.platforms = QStringLiteral("Nintendo Switch");
    });
    Game* h = library.add([](Game::Init& g) {
        g.title = QStringLiteral("Hades");
        g.platforms = QStringLiteral("PC");
        g.genres = QStringLiteral("Roguelike, Action");
    });
    Game* p = library.add([](Game::Init& g) {
        g.title = QStringLiteral("Pokémon Red");
        g.developer = QStringLiteral("Game Freak");
    });
    struct Case
    {
        QString search;
        QSet<QUuid> matched;
    };
    // The query is trimmed and compared in lower case against the title, the platform text and the
    // genre text; accents are not folded, so the plain spelling misses the accented title, and the
    // developer is never searched.
    const Case cases[] = {
        {QStringLiteral("zelda"), library.ids({z})},
        {QStringLiteral(" MARIO "), library.ids({m})},
        {QStringLiteral("ROGUE"), library.ids({h})},       // through the genre text
        {QStringLiteral("switch"), library.ids({m})},      // through the platform text
        {QStringLiteral("pokemon"), {}},                   // diacritics count
        {QStringLiteral("pokémon"), library.ids({p})},
        {QStringLiteral("game freak"), {}},                // other fields are not searched
        {QStringLiteral("e, a"), library.ids({h})},        // a literal substring, separators included
        {QStringLiteral("   "), library.ids({z, m, h, p})},
    };
    // Each case runs under the All filter, so only the search decides the result.
    for (const Case& c : cases)
        EXPECT_EQ(library.compute(kAll, c.search).matchedGames, c.matched) << c.search.toStdString();
    // Search and filter both apply.
    EXPECT_EQ(library.compute(SmartFilter::platform(QStringLiteral("pc")), QStringLiteral("a")).matchedGames,
              library.ids({h}));
}

TEST(FilterCaches, NameListsAreTrimmedDeduplicatedAndInCodePointOrder)
{
    Library library;
    // Platform pieces are split on commas and trimmed, and empty pieces are dropped; the name
    // custom, in any letter case, appears in neither list.
    library.add([](Game::Init& g) { g.platforms = QStringLiteral("PC, Custom"); });
    library.add([](Game::Init& g) { g.platforms = QStringLiteral("custom,CUSTOM , ,,"); });
    // Tabs and the no-break space are trimmed from the ends of a piece, while a semicolon stays
    // part of the name.
    library.add([](Game::Init& g) { g.platforms = QStringLiteral("Xbox One,  PlayStation 4"); });
    library.add([](Game::Init& g) { g.platforms = QStringLiteral("PlayStation 4;PS4, iOS,\tPlayStation 5\u00a0"); });
    library.add([](Game::Init& g) { g.genres = QStringLiteral("Custom, RPG, rpg"); });
    // A newline is not trimmed from a piece; only the comma separates.
    library.add([](Game::Init& g) { g.genres = QStringLiteral("Action\n, Puzzle"); });
    // Code points beyond the BMP sort after U+FF21, and names are compared composed.
    library.add([](Game::Init& g) {
        g.genres = QString::fromUtf8("\U0001F3AE Party, \uFF21rcade, Poke\u0301mon, Pokf");
    });

    // The name lists are built from the whole library here; with All and an empty search nothing
    // is narrowed.
    const FilterCaches caches = library.compute(kAll);
    // Code-point order puts every name that starts with an upper-case letter before the one name
    // that starts with a lower-case letter; a name repeated in the same letter case appears once.
    EXPECT_EQ(caches.uniquePlatforms, (QStringList{QStringLiteral("PC"), QStringLiteral("PlayStation 4"),
                                                   QStringLiteral("PlayStation 4;PS4"), QStringLiteral("PlayStation 5"),
                                                   QStringLiteral("Xbox One"), QStringLiteral("iOS")}));
    // "RPG" and "rpg" both stay, so only repeats with the same letter case are removed. The name
    // with a combining accent is listed as written, yet it sorts after the four-letter name, as
    // its composed form would; compared as written it would sort before.
    EXPECT_EQ(caches.uniqueGenres,
              (QStringList{QStringLiteral("Action\n"), QStringLiteral("Custom"), QStringLiteral("Pokf"),
                           QString::fromUtf8("Poke\u0301mon"), QStringLiteral("Puzzle"), QStringLiteral("RPG"),
                           QStringLiteral("rpg"), QString::fromUtf8("\uFF21rcade"),
                           QString::fromUtf8("\U0001F3AE Party")}));
}

// The window's index follows the library's edits, and its name lists with it: a name no
// game has any more leaves, a new one joins.
TEST(FilterCaches, NameListsFollowTheIndexAsGamesChange)
{
    Library library;
    Game* first = library.add([](Game::Init& g) {
        g.platforms = QStringLiteral("PC, Switch");
        g.genres = QStringLiteral("RPG");
    });
    Game* second = library.add([](Game::Init& g) { g.platforms = QStringLiteral("PC"); });
    // The index is built once from the library's list; after that it changes only through refresh
    // and remove, and computeFilterCaches reads the names from it.
    FilterIndex index(library.games());
    const auto lists = [&index] {
        const FilterCaches caches = computeFilterCaches(index, {}, kAll, kNow);
        return std::pair(caches.uniquePlatforms, caches.uniqueGenres);
    };
    EXPECT_EQ(lists(), std::pair(QStringList{QStringLiteral("PC"), QStringLiteral("Switch")}, QStringList{QStringLiteral("RPG")}));

    // The game's platforms change first; refresh then makes the index drop the old platform name,
    // which no other game has, and take the new one.
    first->setPlatforms(QStringLiteral("Wii"));
    index.refresh(first);
    EXPECT_EQ(lists().first, (QStringList{QStringLiteral("PC"), QStringLiteral("Wii")}));
    // With the second game gone, "PC" leaves, because the first game no longer carries it.
    index.remove(second);
    EXPECT_EQ(lists().first, QStringList{QStringLiteral("Wii")});
    // Once both games are gone, both lists are empty, the genre list included.
    index.remove(first);
    EXPECT_EQ(lists(), std::pair(QStringList(), QStringList()));
    // Refreshing a game the index no longer holds adds it back, and its platform returns.
    index.refresh(second);
    EXPECT_EQ(lists().first, QStringList{QStringLiteral("PC")});
}

TEST(FilterCaches, DuplicatesShareAServiceIdOrATitleKey)
{
    Library library;
    // Titles are trimmed and lower-cased before they are compared, so this title and the next, and
    // the all-capitals one below, share one key.
    Game* hades1 = library.titled(QStringLiteral("Hades"));
    Game* hades2 = library.titled(QStringLiteral(" hades\n"));
    // An empty title and a blank one share the empty key, so they count as duplicates of each
    // other.
    Game* empty1 = library.titled(QString());
    Game* empty2 = library.titled(QStringLiteral("   "));
    // A shared rawgID makes duplicates whatever the titles.
    Game* doom1 = library.titled(QStringLiteral("Doom"), 42);
    Game* doom2 = library.titled(QStringLiteral("DOOM (2016)"), 42);
    Game* uniqueId = library.titled(QStringLiteral("HADES"), 7); // its id is unique, its title is not
    // The titles differ and the id 8 belongs to one game only, so neither this game nor the next
    // is a duplicate.
    library.titled(QStringLiteral("Celeste"));
    library.titled(QStringLiteral("Celeste 64"), 8);
    library.titled(QStringLiteral("Tunic"), -8); // IGDB ids are negated: -8 is not 8

    // Under the Duplicates filter, the matched games are exactly the duplicate ids.
    const FilterCaches caches = library.compute(SmartFilter::Kind::Duplicates);
    const QSet<QUuid> expected = library.ids({hades1, hades2, empty1, empty2, doom1, doom2, uniqueId});
    EXPECT_EQ(caches.dupIDs, expected);
    EXPECT_EQ(caches.matchedGames, expected);
}

TEST(FilterCaches, EachFilterAtItsBoundaries)
{
    Library library;
    // Each game sits on one side of a filter's edge: ratings of 80 against 79 and 1 against 0, a
    // cover made of one blank, a score of zero, a release date with no time, and playtimes of 0.5,
    // zero, none and minus one.
    Game* rated80 = library.add([](Game::Init& g) {
        g.title = QStringLiteral("a");
        g.coverURL = QStringLiteral(" ");
        g.metascore = 0;
        g.platforms = QStringLiteral("PlayStation 4 Pro");
        g.myRating = 80;
        g.releaseDate = QDateTime(QDate(2017, 1, 1), QTime());
        g.timeToBeat = 0.5;
    });
    Game* rated79 = library.add([](Game::Init& g) {
        g.title = QStringLiteral("b");
        g.platforms = QStringLiteral("PC Engine");
        g.genres = QStringLiteral("Action RPG");
        g.myRating = 79;
        g.timeToBeat = 0.0;
    });
    Game* rated1 = library.add([](Game::Init& g) {
        g.title = QStringLiteral("c");
        g.coverURL = QStringLiteral("https://x/c.jpg");
        g.metascore = 90;
        g.platforms = QStringLiteral("PC");
        g.genres = QStringLiteral("rpg");
        g.myRating = 1;
        g.releaseDate = QDateTime(QDate(2020, 5, 5), QTime());
    });
    Game* unrated = library.add([](Game::Init& g) {
        g.title = QStringLiteral("d");
        g.coverURL = QStringLiteral("file:///c.png");
        g.metascore = 50;
        g.myRating = 0;
        g.timeToBeat = -1.0;
    });
    struct Case
    {
        SmartFilter filter;
        QSet<QUuid> matched;
    };
    // Favorites takes 80 but not 79, and Unrated takes only the rating 0. A one-blank cover and a
    // score of zero count as present, and only games with no release date count as missing one.
    // Playtime counts as missing when it is zero or unset, but not at 0.5 or at minus one.
    const Case cases[] = {
        {SmartFilter::Kind::All, library.ids({rated80, rated79, rated1, unrated})},
        {SmartFilter::Kind::Favorites, library.ids({rated80})},
        {SmartFilter::Kind::Unrated, library.ids({unrated})},
        {SmartFilter::Kind::MissingCover, library.ids({rated79})},
        {SmartFilter::Kind::MissingScore, library.ids({rated79})},
        {SmartFilter::Kind::MissingDate, library.ids({rated79, unrated})},
        {SmartFilter::Kind::MissingPlaytime, library.ids({rated79, rated1})},
        {SmartFilter::platform(QStringLiteral("playstation 4")), library.ids({rated80})},
        {SmartFilter::platform(QStringLiteral("PC")), library.ids({rated79, rated1})},
        {SmartFilter::genre(QStringLiteral("RPG")), library.ids({rated79, rated1})},
        {SmartFilter::genre(QStringLiteral("Custom")), {}},
    };
    // Platform and genre filters match any game whose text contains the name, whatever the letter
    // case, so "PC" also matches a longer platform text that begins with it; a name that no game
    // has matches nothing. The kind number and the name identify a failing case.
    for (const Case& c : cases)
        EXPECT_EQ(library.compute(c.filter).matchedGames, c.matched)
            << int(c.filter.kind()) << ' ' << c.filter.name().toStdString();
}

TEST(FilterCaches, RecentlyAddedCutOffIsThirtyCalendarDaysToTheSecond)
{
    // Europe's clocks go forward on 30 March 2025: thirty calendar days before noon of
    // 15 April is noon of 16 March, 719 hours earlier.
    const QTimeZone berlin("Europe/Berlin");
    // Without this zone in the system's zone data the test stops here, since the cut-off has to
    // fall across the clock change.
    ASSERT_TRUE(berlin.isValid());
    const QDateTime now(QDate(2025, 4, 15), QTime(12, 0), berlin);
    const QDateTime cutOff(QDate(2025, 3, 16), QTime(12, 0), berlin);

    Library library;
    // addedAt builds a game whose only set field is its added date.
    const auto addedAt = [&library](const QDateTime& date) {
        return library.add([&date](Game::Init& g) { g.dateAdded = date; });
    };
    // The cut-off itself passes, while one second earlier does not.
    Game* exactly = addedAt(cutOff);
    addedAt(cutOff.addSecs(-1));
    // A date after now still passes, so the window has no upper bound.
    Game* later = addedAt(now.addSecs(3600));
    // The same instant written in UTC also passes, so dates compare as instants and not as clock
    // readings.
    Game* utc = addedAt(cutOff.toUTC());

    EXPECT_EQ(library.compute(SmartFilter::Kind::RecentlyAdded, {}, now).matchedGames,
              library.ids({exactly, later, utc}));
}

/*
 * Shared fixtures for the poster tests: a US English locale and three libraries of rising size.
 * Each library is built with SnapshotBuilder, and its columns are then given fixed names and
 * colours by index. The setters passed to column and columnOf each fill one ExportGame; columnOf
 * also hands over the game's index within its column.
 */
#pragma once

#include "snapshot_fixture.h"

#include <QLocale>
#include <QStringList>

// The locale of the poster's texts in the tests: US English.
inline QLocale usEnglish()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// Libraries the poster is drawn from in the tests: a board without games, a small
// hand-made library with ties and awkward texts, and a large one whose every name is
// long.

// The three columns a new board gets, without games.
inline ExportSnapshot emptyBoardSnapshot()
{
    // Names and colours are assigned by index after building, so the order of the three column
    // calls decides which column gets which.
    ExportSnapshot snapshot = SnapshotBuilder()
                                  .column(ColumnCategory::Backlog)
                                  .column(ColumnCategory::Playing)
                                  .column(ColumnCategory::Finished)
                                  .snapshot();
    const QStringList names{QStringLiteral("Backlog"), QStringLiteral("Playing"), QStringLiteral("Completed")};
    const QStringList colors{QStringLiteral("#FF9F0A"), QStringLiteral("#0A84FF"), QStringLiteral("#30D158")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        snapshot.columns[i].name = names[i];
        snapshot.columns[i].colorHex = colors[i];
    }
    return snapshot;
}

// A column per category and an empty one; ties of rating, time and genre count; the
// platform texts " PS5 ,, PC," and "Custom, PC".
inline ExportSnapshot smallPosterSnapshot()
{
    // game() captures its arguments by value and returns a setter. A metascore is set only for
    // rated games, 4 below the rating (Elden Ring 100 gives 96); unrated games get none.
    const auto game = [](const char* title, const char* genres, const char* platforms, qint64 rating,
                         std::optional<double> hours, double value) {
        return [=](ExportGame& g) {
            g.title = QString::fromUtf8(title);
            g.genres = QString::fromUtf8(genres);
            g.platforms = QString::fromUtf8(platforms);
            g.myRating = rating;
            g.metascore = rating > 0 ? std::optional<qint64>(rating - 4) : std::nullopt;
            g.timeToBeat = hours;
            g.collectionValue = value;
        };
    };
    using C = ColumnCategory;
    // Ties are built in: Elden Ring and Celeste are both rated 100, Elden Ring and Death Stranding
    // both take 58.5 hours, and Celeste and Portal 2 both take 8. Tetris Effect has 0 hours and
    // Outer Wilds none, Chrono Trigger is worth 0, and the Wishlist column stays empty.
    return SnapshotBuilder()
        .column(C::Playing, {game("Elden Ring", "Action, RPG", " PS5 ,, PC,", 100, 58.5, 59.99),
                             game("Hades", "Action, Roguelike", "Custom, PC", 95, 22, 24.99)})
        .column(C::Backlog, {game("Disco Elysium", "RPG, Adventure", "PC", 0, 21.9, 39.99),
                             game("Outer Wilds", "Adventure, Puzzle", "Xbox One", 0, std::nullopt, 24.99),
                             game("Tetris Effect", "Puzzle", "PS4", 0, 0, 39.99)})
        .column(C::Finished, {game("Celeste", "Platformer", "Nintendo Switch", 100, 8, 19.99),
                              game("Chrono Trigger", "RPG", "SNES", 98, 23.5, 0),
                              game("Portal 2", "Puzzle, Action", "PC, Xbox 360", 90, 8, 9.99)})
        .column(C::Abandoned, {game("Death Stranding", "Action, Adventure", "PS4", 60, 58.5, 59.99)})
        .column(C::Wishlist)
        .snapshot();
}

// 1,000 games in six columns with long names: long titles, genres and platforms, many
// perfect scores, big times to beat and big prices.
inline ExportSnapshot longNamesSnapshot(int gameCount = 1000)
{
    const QStringList genres{
        QStringLiteral("Massively Multiplayer Online Role-Playing, Action-Adventure Open World Survival"),
        QStringLiteral("Turn-Based Tactical Strategy Simulation, Grand Strategy Wargame"),
        QStringLiteral("Precision Platformer Metroidvania, Roguelite Dungeon Crawler"),
        QStringLiteral("Narrative Adventure Visual Novel, Psychological Horror Survival"),
        QStringLiteral("Competitive Multiplayer Party Rhythm, Family Music Karaoke"),
        QStringLiteral("Arcade Racing Sports Simulation, Beat 'em Up Fighting"),
        QStringLiteral("Puzzle Board Game Casual, Story Rich Point-and-Click"),
    };
    const QStringList platforms{
        QStringLiteral("PlayStation 5 Digital Edition, Xbox Series X|S Game Pass Ultimate"),
        QStringLiteral("Nintendo Entertainment System (NES) Classic Edition, Super Nintendo"),
        QStringLiteral("PC (Microsoft Windows), Steam Deck Verified Handheld"),
        QStringLiteral("Nintendo Switch OLED Model Handheld, Nintendo 3DS XL"),
        QStringLiteral("Sega Mega Drive / Genesis Mini, Sega Saturn, Dreamcast"),
    };
    const QStringList columnNames{
        QStringLiteral("Currently Playing On The Living Room Couch With Friends"),
        QStringLiteral("Backlog Of Shame That Will Outlive Us All, Sorted By Regret"),
        QStringLiteral("Completed, Rolled The Credits, And Saw The Secret Ending"),
        QStringLiteral("Abandoned Somewhere Around The Second Dungeon"),
        QStringLiteral("Wishlist For When The Summer Sale Finally Arrives"),
        QStringLiteral("Uncategorised Odds, Ends, Demos And Mysteries"),
    };
    const QStringList colors{QStringLiteral("#0A84FF"), QStringLiteral("#FF9F0A"), QStringLiteral("#30D158"),
                             QStringLiteral("#FF453A"), QStringLiteral("#BF5AF2"), QStringLiteral("#8E8E93")};
    using C = ColumnCategory;
    const C categories[] = {C::Playing, C::Backlog, C::Finished, C::Abandoned, C::Wishlist, C::Uncategorized};
    // Shares are per thousand games. With 1000 games the first five columns get 120, 380, 260, 90
    // and 110.
    const int shares[] = {120, 380, 260, 90, 110, 40};

    SnapshotBuilder builder;
    int made = 0;
    for (int c = 0; c < 6; ++c) {
        // Integer division drops fractions, so the sixth column takes whatever is left: 40 for
        // 1000 games, and for gameCount 10 the counts are 1, 3, 2, 0, 1 and then 3. min keeps a
        // column from taking more games than remain.
        const int count = c == 5 ? gameCount - made : std::min(gameCount - made, gameCount * shares[c] / 1000);
        builder.columnOf(categories[c], count, [&](ExportGame& g, int i) {
            // n numbers the games across the whole board by adding the games of earlier columns,
            // counted in made.
            const int n = made + i;
            g.title = QStringLiteral("The Extraordinarily Long Chronicles of the Forgotten Kingdom, Volume %1: "
                                     "The Definitive Remastered Collector's Edition")
                          .arg(n + 1);
            g.genres = genres[n % genres.size()];
            g.platforms = platforms[n % platforms.size()];
            // One game in five is rated 100. Of the rest, multiples of 3 are unrated and the
            // others get 55 + n % 45. That runs from 56 to 99, because a multiple of 45 is already
            // caught as a multiple of 5.
            g.myRating = n % 5 == 0 ? 100 : (n % 3 == 0 ? 0 : 55 + n % 45);
            g.metascore = 60 + n % 40;
            // Every fourth game has no time. The others rise in steps of 12.9 from 0.5, the
            // largest being 0.5 + 96 × 12.9 = 1238.9.
            g.timeToBeat = n % 4 == 0 ? std::nullopt : std::optional<double>(0.5 + double(n % 97) * 12.9);
            // Values run from 1999.99 to 13999.99 in steps of 1000.
            g.collectionValue = 1999.99 + double(n % 13) * 1000;
            // The release key and year both repeat every 300 games. The year is 1970 + (n % 300) /
            // 9, so it runs from 1970 to 2003.
            g.releaseKey = qint64(n % 300) * 86400000LL * 40;
            g.releaseYear = 1970 + n % 300 / 9;
            // Perfect games (n = 0, 5, 10 …) get sortIndex 1, 2, 3 … in board order; all other
            // games share 999.
            g.sortIndex = n % 5 == 0 ? n / 5 + 1 : 999;
        });
        made += count;
    }
    ExportSnapshot snapshot = builder.snapshot();
    // Names and colours are assigned by column index, which follows the order of categories above.
    for (qsizetype i = 0; i < snapshot.columns.size(); ++i) {
        snapshot.columns[i].name = columnNames[i];
        snapshot.columns[i].colorHex = colors[i];
    }
    return snapshot;
}

/*
 * Tests LibraryMatchIndex, which finds the library game that a search result already stands for,
 * and searchRowTrailing, which decides what the end of a search row shows. The fixture opens a
 * store in a temporary directory with one Backlog column. Each match builds a new index from the
 * library's current games, optionally skipping one game's id. The cases pin down the rules: a
 * match is a shared service id or a title equal up to letter case, the earliest game wins, and a
 * skipped game never matches itself.
 */
#include "sheet_test_support.h"

#include "model/game.h"
#include "sheets/library_match_index.h"
#include "sheets/search_row_trailing.h"

#include <gtest/gtest.h>

namespace {

class LibraryMatchTest : public ::testing::Test
{
protected:
    // Members initialise in declaration order: the directory must exist before the store opened in
    // it, and the store must exist before its column.
    TempDir dir;
    std::unique_ptr<ModelContext> library = openLibrary(dir.filePath(QStringLiteral("default.store")));
    BoardColumn* backlog = addColumn(*library, QStringLiteral("Backlog"));

    // Games go to Backlog unless a column is given; a null serviceID leaves the game with no id to
    // match on.
    Game* add(const QString& title, std::optional<qint64> serviceID = std::nullopt, BoardColumn* column = nullptr)
    {
        Game* game = addGame(*library, column ? column : backlog, title);
        game->setRawgID(serviceID);
        return game;
    }

    // The index is rebuilt on every call so that games added since the last call are seen.
    Game* match(const RAWGGameItem& result, const std::optional<QUuid>& skipped = std::nullopt) const
    {
        return LibraryMatchIndex(library->games()).existingGame(result, skipped);
    }
};

TEST_F(LibraryMatchTest, ServiceIdOrTitleButForLetterCase)
{
    // The id -5 on Portal checks that the sign is part of the id: searching for 5 finds nothing,
    // while searching for -5 finds Portal.
    Game* halo = add("Halo: Combat Evolved", 74);
    Game* custom = add("My Fan Game");
    Game* pokemon = add(QString::fromUtf8("Pokémon Red"));
    Game* igdb = add("Portal", -5);

    struct Case
    {
        const char* name;
        RAWGGameItem result;
        Game* expected;
    };
    // A decomposed capital E with a combining accent still matches the stored precomposed é, while
    // a plain e does not. So composed and decomposed accents compare equal, but accents are never
    // dropped; a trailing space also breaks the match.
    const QList<Case> cases{
        {"id, other title", searchResult(74, "Halo CE"), halo},
        {"custom game by title", searchResult(9, "My Fan Game"), custom},
        {"letter case", searchResult(9, "MY FAN GAME"), custom},
        {"accent counts", searchResult(9, "Pokemon Red"), nullptr},
        {"accent as a combining mark", searchResult(9, QString::fromUtf8("POKE\u0301MON RED")), pokemon},
        {"spaces count", searchResult(9, "My Fan Game "), nullptr},
        {"signed ids", searchResult(5, "Other"), nullptr},
        {"negative id", searchResult(-5, "Other"), igdb},
        {"no match", searchResult(1, "Tetris"), nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(match(c.result), c.expected) << c.name;
    EXPECT_EQ(LibraryMatchIndex().existingGame(searchResult(74, "Halo")), nullptr) << "empty library";
}

TEST_F(LibraryMatchTest, FirstGameInLibraryOrderWinsByEitherRule)
{
    Game* byTitle = add("Halo", 1);
    Game* byID = add("Halo 2", 74);
    add("Another", 74);
    // Both games match, Halo by title and Halo 2 by id; Halo was added first, so it wins.
    EXPECT_EQ(match(searchResult(74, "halo")), byTitle);
    EXPECT_EQ(match(searchResult(74, "Nothing")), byID) << "the earlier of two games with the id";
}

TEST_F(LibraryMatchTest, SkippedGameIsNeverItsOwnMatch)
{
    Game* fixing = add("Halo", 74);
    // Halo would match itself by both id and title, so skipping its own id leaves nothing.
    EXPECT_EQ(match(searchResult(74, "Halo"), fixing->id()), nullptr);

    Game* duplicate = add("HALO");
    Game* sameID = add("Other", 74);
    // With Halo skipped, HALO matches by title ahead of Other by id, because HALO was added
    // earlier.
    EXPECT_EQ(match(searchResult(74, "Halo"), fixing->id()), duplicate);
    EXPECT_EQ(match(searchResult(74, "Nothing"), fixing->id()), sameID);
    EXPECT_EQ(match(searchResult(74, "Halo")), fixing);
}

TEST_F(LibraryMatchTest, TrailingPartOfARow)
{
    BoardColumn* playing = addColumn(*library, "Now Playing", 1);
    playing->setColorHex("#FF9500");
    add("Halo", 74, playing);
    Game* loose = add("Loose");
    // The game keeps its title but loses its column, so a title match on it has no column for a
    // badge.
    loose->setColumn(nullptr);
    const LibraryMatchIndex index(library->games());

    using Kind = SearchRowTrailing::Kind;
    // The empty set holds the ids already added; with none, the matched game's column name and
    // colour make the badge.
    const SearchRowTrailing badge = searchRowTrailing(searchResult(74, "x"), {}, index, std::nullopt);
    EXPECT_EQ(badge.kind, Kind::InLibrary);
    EXPECT_EQ(badge.columnName, "Now Playing");
    EXPECT_EQ(badge.columnColor, QColor(0xFF, 0x95, 0x00));
    EXPECT_EQ(searchRowTrailing(searchResult(74, "x"), {74}, index, std::nullopt).kind, Kind::AddedMark)
        << "added wins over the badge";
    EXPECT_EQ(searchRowTrailing(searchResult(3, "Loose"), {}, index, std::nullopt).kind, Kind::ActionOnly)
        << "a game without a column gives no badge";
    EXPECT_EQ(searchRowTrailing(searchResult(3, "Tetris"), {}, index, std::nullopt).kind, Kind::ActionOnly);
}

} // namespace

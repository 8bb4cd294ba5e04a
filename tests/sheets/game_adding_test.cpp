/*
 * Calls addSearchResult and addCustomGame directly to add games to a board column. Tests check the
 * order of the lookups, which source each of the new game's fields comes from, its position in the
 * column and the undo step each call makes. The fixture starts with a Backlog column holding two
 * games at orders 0 and 5, so the highest order differs from the game count. addSearchResult is a
 * coroutine awaited for its Game*, or null when nothing is added. addCustomGame returns the game
 * at once without any request.
 */
#include "sheet_test_support.h"

#include "model/game.h"
#include "sheets/game_adding.h"
#include "support/column_ends.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include <functional>

namespace {

// IGDB details with two platforms, a rating of 96.6 and a release date, but no cover.
constexpr const char* HaloDetails = R"([{"id": 74, "name": "Halo: Combat Evolved", "summary": "Master Chief.",
    "platforms": [{"name": "Xbox"}, {"name": "PC"}], "genres": [{"name": "Shooter"}],
    "aggregated_rating": 96.6, "first_release_date": 1005696000}])";

class GameAddingTest : public SheetTest
{
protected:
    // Members start in declaration order, so the column exists when SetUp fills it.
    BoardColumn* backlog = addColumn(*library, QStringLiteral("Backlog"));

    void SetUp() override
    {
        // Orders 0 and 5 leave a gap: the count is 2 while the highest order is 5.
        addGame(*library, backlog, "One", 0);
        addGame(*library, backlog, "Two", 5);
        library->processPendingChanges();
    }

    // The index of the first request to a path that starts with `prefix`, or -1.
    qsizetype firstRequest(const QString& prefix) const
    {
        for (qsizetype i = 0; i < server.requests().size(); ++i) {
            if (server.requests()[i].path.startsWith(prefix))
                return i;
        }
        return -1;
    }
    qsizetype lastRequest(const QString& prefix) const
    {
        for (qsizetype i = server.requests().size() - 1; i >= 0; --i) {
            if (server.requests()[i].path.startsWith(prefix))
                return i;
        }
        return -1;
    }
};

TEST_F(GameAddingTest, DetailsThenHowLongToBeatThenOneNamedStep)
{
    server.route("/v4/games", FakeResponse::json(HaloDetails));
    server.route("/api/search", FakeResponse::json(R"({"data": [{"game_name": "Halo", "comp_main": 36000}]})"));
    RAWGGameItem result = searchResult(-74, "Halo", {"Xbox One"});
    result.backgroundImage = "https://img.example/result.jpg";
    result.playtime = 40;

    const QDateTime before = QDateTime::currentDateTime();
    Game* game = await(addSearchResult(environment, backlog, result));
    ASSERT_TRUE(game);

    ASSERT_GE(firstRequest("/api/search"), 0);
    // The last details request comes before the first HowLongToBeat search.
    EXPECT_LT(lastRequest("/v4/games"), firstRequest("/api/search")) << "details first, then HowLongToBeat";
    EXPECT_LT(lastRequest("/game/"), firstRequest("/api/search"));
    EXPECT_EQ(server.requests("/api/search").size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(server.requests("/api/search").first().body)["searchTerms"][0], "Halo")
        << "looked up by the result's name";

    EXPECT_TRUE(game->isLive());
    EXPECT_EQ(game->column(), backlog);
    // The highest order is 5, so the new game takes 6, not the count of 2.
    EXPECT_EQ(game->order(), 6) << "after the highest position, not at the column's game count";
    EXPECT_EQ(game->rawgID(), -74);
    EXPECT_EQ(game->title(), "Halo");
    // The result had an image but the details had none, and the cover stays empty.
    EXPECT_EQ(game->coverURL(), "") << "details without a picture never take the result's";
    EXPECT_EQ(game->aboutGame(), "Master Chief.");
    // 96.6 rounds to 97.
    EXPECT_EQ(game->metascore(), 97);
    // Platforms come from the details, not the result's "Xbox One".
    EXPECT_EQ(game->platforms(), "Xbox, PC");
    EXPECT_TRUE(game->releaseDate());
    // comp_main 36000 divided by 3600 gives 10.0.
    EXPECT_EQ(game->timeToBeat(), 10.0);
    EXPECT_EQ(game->genres(), "");
    EXPECT_EQ(game->developer(), "");
    EXPECT_EQ(game->myRating(), 0);
    EXPECT_EQ(game->sortIndex(), 999);
    EXPECT_EQ(game->isCustomMainCoverLockedRaw(), std::optional<bool>(false));
    EXPECT_EQ(game->isCustomVerticalCoverLockedRaw(), std::optional<bool>(false));
    EXPECT_GE(game->dateAdded(), before);

    library->processPendingChanges();
    EXPECT_EQ(library->undoStack()->undoText(), "Add Game");
    // Undoing the one "Add Game" step removes the game again.
    library->undo();
    EXPECT_FALSE(game->isLive());
    EXPECT_EQ(backlog->games().size(), 2);
}

TEST_F(GameAddingTest, FailedLookupsStillAddTheResult)
{
    // With the IGDB lookup failing, the result's own cover, metascore and platforms are kept.
    withoutIGDB();
    RAWGGameItem result = searchResult(3498, "Grand Theft Auto V", {"PC"});
    result.backgroundImage = "https://img.example/gta.jpg";
    result.metacritic = 92;
    result.playtime = 0;

    Game* game = await(addSearchResult(environment, backlog, result));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->coverURL(), "https://img.example/gta.jpg");
    EXPECT_EQ(game->metascore(), 92);
    EXPECT_EQ(game->platforms(), "PC");
    EXPECT_EQ(game->aboutGame(), "");
    EXPECT_FALSE(game->timeToBeat());
}

TEST_F(GameAddingTest, NothingIsCreatedWhenTheColumnLeftMeanwhile)
{
    server.route("/v4/games", FakeResponse::json(HaloDetails));
    const qsizetype gamesBefore = library->games().size();
    // The add starts before the column is removed and finishes afterwards.
    QCoro::Task<Game*> adding = addSearchResult(environment, backlog, searchResult(-74, "Halo"));
    library->remove(backlog);
    library->processPendingChanges();

    EXPECT_EQ(await(std::move(adding)), nullptr);
    // Only the column's two earlier games went with it; nothing was added.
    EXPECT_EQ(library->games().size(), gamesBefore - 2) << "only the column's own games went";
    library->undo();
    EXPECT_EQ(backlog->games().size(), 2) << "undoing the delete brings back no added game";
}

TEST_F(GameAddingTest, CustomGameAsTypedWithoutAnyRequest)
{
    Game* game = addCustomGame(*backlog, "  Zelda  ");
    // The title is kept as typed, spaces included.
    EXPECT_EQ(game->title(), "  Zelda  ");
    EXPECT_EQ(game->platforms(), "Custom");
    EXPECT_FALSE(game->rawgID());
    EXPECT_EQ(game->coverURL(), "");
    EXPECT_FALSE(game->releaseDate());
    EXPECT_FALSE(game->timeToBeat());
    EXPECT_EQ(game->order(), 6);
    EXPECT_EQ(game->sortIndex(), 999);
    EXPECT_EQ(game->isCustomMainCoverLockedRaw(), std::optional<bool>(false));
    EXPECT_EQ(game->column(), backlog);
    EXPECT_TRUE(server.requests().isEmpty());

    Game* again = addCustomGame(*backlog, "  Zelda  ");
    EXPECT_NE(again, game) << "nothing checks for duplicates";
    // Each custom game goes one past the previous highest order: 6, then 7.
    EXPECT_EQ(again->order(), 7);
    library->processPendingChanges();
    EXPECT_EQ(library->undoStack()->undoText(), "Add Custom Game");
}

// Orders have gaps where cards left: an added game goes above every order of its column,
// not to the column's count, which another card may hold.
TEST_F(GameAddingTest, AnAddedGameGoesAfterEveryGameOfTheColumnWhateverItsGaps)
{
    withoutIGDB(); // the result is added as it is, its lookups failing at once
    const struct
    {
        const char* name;
        std::function<Game*(BoardColumn&)> add;
    } paths[] = {
        {"Add Game", [&](BoardColumn& column) { return await(addSearchResult(environment, &column, searchResult(3498, "Found"))); }},
        {"Add Custom Game", [](BoardColumn& column) { return addCustomGame(column, "Typed"); }},
    };
    // Each case gives the column's orders and the order an added game must take.
    for (const ColumnEndCase& c : columnEndCases()) {
        for (const auto& path : paths) {
            SCOPED_TRACE(std::string(c.name) + ", " + path.name);
            BoardColumn* column = addColumn(*library, QStringLiteral("Target"));
            fillColumn(*library, column, c.orders);
            Game* game = path.add(*column);
            ASSERT_TRUE(game);
            EXPECT_EQ(game->order(), c.madeIn);
            EXPECT_TRUE(isAtColumnEnd(*game));
            // Removes the column so each case starts on a fresh one.
            library->remove(column);
        }
    }
}

} // namespace

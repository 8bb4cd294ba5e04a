/*
 * Tests applyMatch, which fetches details and hours for a chosen search result and writes them
 * into an existing game. A fake server answers /v4/games with a details array and /api/search with
 * hours. The details, the hours and the raw result decide the written values, but a cover the user
 * chose is kept. Each case snapshots every field of a fully filled game, awaits the coroutine and
 * checks the eight written fields. It then checks that every other field is unchanged and that one
 * unnamed undo step restores the snapshot. A second test shows that a withdrawn request, or a game
 * deleted while waiting, gets nothing written.
 */
#include "sheet_test_support.h"

#include "model/game.h"
#include "services/igdb_mappers.h"
#include "sheets/match_applying.h"

#include <gtest/gtest.h>

namespace {

// A protocol-relative image address as it appears in the details; igdbImageAddress turns it into
// the cover that the unlocked case expects.
constexpr const char* CoverArt = "//images.igdb.com/igdb/image/upload/t_thumb/co1.jpg";
// Differs from DetailsWithoutArt only in its cover object; the aggregated rating of 96.6 is
// expected back as a metascore of 97.
constexpr const char* DetailsWithArt = R"([{"id": 74, "name": "Halo: Combat Evolved", "summary": "Master Chief.",
    "cover": {"id": 1, "url": "//images.igdb.com/igdb/image/upload/t_thumb/co1.jpg"},
    "platforms": [{"name": "Xbox"}, {"name": "PC"}], "aggregated_rating": 96.6, "first_release_date": 1005696000}])";
constexpr const char* DetailsWithoutArt = R"([{"id": 74, "name": "Halo: Combat Evolved", "summary": "Master Chief.",
    "platforms": [{"name": "Xbox"}, {"name": "PC"}], "aggregated_rating": 96.6, "first_release_date": 1005696000}])";
// An empty array means no details, so the result's own values fill in.
constexpr const char* NoDetails = "[]";
// A comp_main of 36000 is expected back as a time to beat of 10.0; an empty data list gives no
// hours.
constexpr const char* TenHours = R"({"data": [{"game_name": "Halo", "comp_main": 36000}]})";
constexpr const char* NoHours = R"({"data": []})";

// Every field a match may touch, and the user's own, set to something of the old match.
Game* oldMatch(ModelContext& library, BoardColumn* column, const QString& cover, bool lockFlag)
{
    Game* game = addGame(library, column, "Old Title", 4);
    game->setRawgID(1);
    game->setCoverURL(cover);
    // Sets the stored lock flag directly; the cases below show that a cover can also count as
    // locked by the form of its address.
    game->setIsCustomMainCoverLockedRaw(lockFlag);
    game->setVerticalCoverURL(QStringLiteral("https://old.example/vertical.jpg"));
    game->setPersonalNotes(QStringLiteral("Finish the campaign."));
    game->setAboutGame(QStringLiteral("The old story."));
    game->setMetascore(55);
    game->setPlatforms(QStringLiteral("PlayStation 2"));
    game->setGenres(QStringLiteral("RPG"));
    game->setDeveloper(QStringLiteral("Old Studio"));
    game->setPublisher(QStringLiteral("Old Publisher"));
    game->setAgeRating(QStringLiteral("Teen"));
    game->setGameModes(QStringLiteral("Single player"));
    game->setFranchise(QStringLiteral("Old Saga"));
    game->setMyRating(80);
    game->setReleaseDate(QDate(1999, 1, 1).startOfDay());
    game->setTimeToBeat(20.0);
    game->setPurchasePrice(19.99);
    game->setSortIndex(3);
    game->setCustomMemories({QStringLiteral("file:///memory.png")});
    game->setCustomCovers({QStringLiteral("file:///cover.png#custom")});
    game->setCustomVerticalCovers({QStringLiteral("file:///vertical.png")});
    return game;
}

QList<QVariant> fieldsOf(const Game& game)
{
    QList<QVariant> values;
    // Reads each field by index up to Game::FieldCount, so the snapshot covers every field the
    // Game knows, in index order.
    for (int field = 0; field < Game::FieldCount; ++field)
        values.append(game.value(field));
    return values;
}

class MatchApplyingTest : public SheetTest
{
protected:
    BoardColumn* backlog = addColumn(*library, QStringLiteral("Backlog"));
};

TEST_F(MatchApplyingTest, WritesTheMatchKeepingWhatTheUserChose)
{
    using Field = Game::Field;
    const QString art = *igdbImageAddress(CoverArt);
    const QString oldCover = "https://old.example/cover.jpg";
    // Two dates one day apart tell a value taken from the details apart from one taken from the
    // result.
    const std::optional<QDateTime> detailsDate = NetworkManager::parseReleaseDate("2001-11-14");
    const std::optional<QDateTime> resultDate = NetworkManager::parseReleaseDate("2001-11-15");
    struct Case
    {
        const char* name;
        QString coverBefore;
        bool lockFlag;
        const char* details;
        const char* hours;
        bool bareResult;
        QString cover;
        std::optional<qint64> metascore;
        QString platforms;
        QString about;
        std::optional<QDateTime> released;
        std::optional<double> timeToBeat;
    };
    const QList<Case> cases{
        {"unlocked: the details win", oldCover, false, DetailsWithArt, TenHours, false, art, 97, "Xbox, PC",
         "Master Chief.", detailsDate, 10.0},
        {"locked by its flag", oldCover, true, DetailsWithArt, TenHours, false, oldCover, 97, "Xbox, PC",
         "Master Chief.", detailsDate, 10.0},
        {"locked as a local file", "file:///media/halo.png", false, DetailsWithArt, TenHours, false,
         "file:///media/halo.png", 97, "Xbox, PC", "Master Chief.", detailsDate, 10.0},
        {"locked as chosen", oldCover + "#custom", false, DetailsWithArt, TenHours, false, oldCover + "#custom", 97,
         "Xbox, PC", "Master Chief.", detailsDate, 10.0},
        {"details without art empty the cover", oldCover, false, DetailsWithoutArt, TenHours, false, "", 97,
         "Xbox, PC", "Master Chief.", detailsDate, 10.0},
        {"no details: the result fills in, the description stays", oldCover, false, NoDetails, NoHours, false,
         "https://img.example/result.jpg", 80, "Xbox One", "The old story.", resultDate, 9.0},
        {"absent values clear the old ones", oldCover, false, NoDetails, NoHours, true, "", std::nullopt, "",
         "The old story.", std::nullopt, std::nullopt},
    };
    // What a match writes; every other field must survive.
    const QSet<Field> written{Field::Title,      Field::RawgID,    Field::CoverURL,    Field::Metascore,
                              Field::Platforms,  Field::AboutGame, Field::ReleaseDate, Field::TimeToBeat};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Found hours are remembered by title for the run: each case starts afresh.
        APICache caseCache;
        // Only the cache is swapped; the copied environment still reaches the same fake server.
        ServiceEnvironment services = environment;
        services.cache = &caseCache;
        // The routes are set again in each case so that the served details and hours follow the
        // case.
        server.route("/v4/games", FakeResponse::json(c.details));
        server.route("/api/search", FakeResponse::json(c.hours));
        Game* game = oldMatch(*library, backlog, c.coverBefore, c.lockFlag);
        // Settles the game's creation before the baseline is taken, so the match is the only new
        // undo step.
        library->processPendingChanges();
        const QList<QVariant> before = fieldsOf(*game);
        const int steps = library->undoStack()->count();

        // Both results carry id -74; the bare one brings no cover, score, platforms, date or
        // playtime, which is why those fields are cleared in its case.
        const RAWGGameItem result = c.bareResult ? searchResult(-74, "Halo") : haloResult("Xbox One");
        ASSERT_TRUE(await(applyMatch(services, game, result)));

        EXPECT_EQ(game->title(), "Halo");
        EXPECT_EQ(game->rawgID(), -74);
        EXPECT_EQ(game->coverURL(), c.cover);
        EXPECT_EQ(game->metascore(), c.metascore);
        EXPECT_EQ(game->platforms(), c.platforms);
        EXPECT_EQ(game->aboutGame(), c.about);
        EXPECT_EQ(game->releaseDate(), c.released);
        EXPECT_EQ(game->timeToBeat(), c.timeToBeat);
        const QList<QVariant> after = fieldsOf(*game);
        for (int field = 0; field < Game::FieldCount; ++field) {
            // Field(field) turns the index back into the enum so it can be looked up in the
            // written set.
            if (!written.contains(Field(field))) {
                EXPECT_EQ(after[field], before[field]) << "untouched: " << field;
            }
        }

        // Processing again folds the match's edits into the stack before counting, so all eight
        // edits must form a single step.
        library->processPendingChanges();
        EXPECT_EQ(library->undoStack()->count(), steps + 1) << "one step";
        EXPECT_EQ(library->undoStack()->undoText(), "") << "unnamed";
        library->undo();
        EXPECT_EQ(fieldsOf(*game), before) << "one undo restores every field";
    }
}

TEST_F(MatchApplyingTest, WithdrawnOrDeletedMeanwhileGetsNothing)
{
    server.route("/v4/games", FakeResponse::json(DetailsWithArt));
    server.route("/api/search", FakeResponse::json(TenHours));
    Game* game = oldMatch(*library, backlog, "https://old.example/cover.jpg", false);
    library->processPendingChanges();
    const QList<QVariant> before = fieldsOf(*game);
    const int steps = library->undoStack()->count();

    bool withdrawn = false;
    // The fourth argument is asked whether the request was withdrawn; setting it after the call
    // but before the await withdraws it while the lookups are still running.
    QCoro::Task<bool> applying = applyMatch(environment, game, haloResult("Xbox One"), [&withdrawn] { return withdrawn; });
    withdrawn = true;
    EXPECT_FALSE(await(std::move(applying)));
    // A withdrawn request writes no field and adds no undo step, even though the hours lookup was
    // still made once.
    EXPECT_EQ(fieldsOf(*game), before);
    EXPECT_EQ(library->undoStack()->count(), steps);
    EXPECT_EQ(server.requests("/api/search").size(), 1) << "the lookups ran to their end";

    applying = applyMatch(environment, game, haloResult("Xbox One"));
    // The game is removed before the task is awaited, so there is no live game left to write into.
    library->remove(game);
    library->processPendingChanges();
    EXPECT_FALSE(await(std::move(applying)));
    // Undoing the removal brings the same game back; its fields still equal the snapshot, showing
    // that nothing landed on it while it was deleted.
    library->undo();
    ASSERT_TRUE(game->isLive());
    EXPECT_EQ(fieldsOf(*game), before) << "the deleted game was not written";
}

} // namespace

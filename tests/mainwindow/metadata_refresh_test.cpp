/*
 * Tests MetadataRefresher, which fills a game's descriptive fields from faked game services,
 * either for one game or as a bulk run over the selection held in ContentViewState. The fixture
 * opens a library in a temporary directory with one column. It hands the refresher a pause
 * function that only records each rest it is asked for and finishes at once, so bulk runs go at
 * full speed and their rests can be compared. Each test stages credentials, server routes and the
 * response cache, then starts a refresh. It waits on the fake server's request count or on the
 * state's bulk flag, then checks fields, undo steps, counts and the gotNothing message.
 */
#include "mainwindow/content_view_state.h"
#include "mainwindow/metadata_refresher.h"
#include "services/lookup_test_support.h"
#include "support/hang_guard.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The vertical cover cache is keyed by this title, so only a game with exactly this title finds
// the cached cover.
const QString Title = "Grand Theft Auto V";
const QString CachedVerticalCover = "https://images.example/t_cover_big/gta.jpg";

// Served for the RAWG ID 3498 once answerAsRAWG routes it; it carries no game modes or franchise,
// so those fields are left as they were.
constexpr const char* RawgDetails = R"({"id": 3498, "name": "Grand Theft Auto V", "metacritic": 92,
    "background_image": "https://media.example/gta.jpg", "description_raw": "Los Santos.", "released": "2013-09-17",
    "playtime": 10, "platforms": [{"platform": {"id": 4, "name": "PC"}}], "genres": [{"id": 4, "name": "Action"}],
    "developers": [{"name": "Rockstar North"}], "publishers": [{"name": "Rockstar Games"}],
    "esrb_rating": {"id": 4, "name": "Mature"}})";

// 72,000 seconds: 20 hours.
constexpr const char* HowLongToBeatAnswer = R"({"data": [{"game_name": "Grand Theft Auto V", "comp_main": 72000}]})";

// Finishes at once, so the injected pause only records the length it was asked for and never
// delays the run.
QCoro::Task<> noWait()
{
    co_return;
}

// The window's refresh over a library of its own and the fake services. IGDB is off
// unless a test turns it on; its vertical cover comes from the response cache.
class MetadataRefreshTest : public LookupTest
{
protected:
    // IGDB is turned off before anything is added, so each test starts with no IGDB credentials
    // unless it sets them itself.
    MetadataRefreshTest()
    {
        withoutIGDB();
        column = addColumn(*context, "Backlog");
        endTurn();
    }

    // Appends the game at the end of the column; with no RAWG ID, the refresh has to find the game
    // by its title.
    Game* addRefreshableGame(const QString& title, std::optional<qint64> rawgID = std::nullopt)
    {
        Game* game = addGame(*context, column, title, column->games().size());
        game->setRawgID(rawgID);
        endTurn();
        return game;
    }

    // The cover is stored in the cache, so the vertical cover needs no request: a game with this
    // title then sends only the details and hours requests.
    void answerAsRAWG()
    {
        credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
        server.route("/api/games/3498", FakeResponse::json(RawgDetails));
        server.route("/api/search", FakeResponse::json(HowLongToBeatAnswer));
        cache.verticalCoverCache.store(APICache::verticalCoverKey(Title), CachedVerticalCover);
    }

    // Extra IDs let a test select games that are not in the library; select mode is switched on
    // before the IDs are set.
    void select(const QList<Game*>& games, const QList<QUuid>& moreIDs = {})
    {
        QSet<QUuid> ids(moreIDs.begin(), moreIDs.end());
        for (const Game* game : games)
            ids.insert(game->id());
        state.setSelectModeActive(true);
        state.setSelectedGameIDs(ids);
    }

    // Polls until the run clears the bulk flag, and fails the test after HangGuardMs rather than
    // hanging.
    void waitForBulkRun() { ASSERT_TRUE(QTest::qWaitFor([this] { return !state.isBulkRefreshing(); }, HangGuardMs)); }

    void waitForRequests(qsizetype count)
    {
        // On failure, the message gives how many requests did arrive.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() >= count; }, HangGuardMs))
            << server.requests().size() << " requests";
    }

    QStringList requestPaths() const
    {
        QStringList paths;
        for (const RecordedRequest& request : server.requests())
            paths.append(request.path);
        // Sorted, because requests that are in flight together may be recorded in any order.
        paths.sort();
        return paths;
    }

    TempDir dir;
    // Members are built in declaration order: dir must exist before the store path is taken from
    // it, and the context before the state that points into it.
    std::unique_ptr<ModelContext> context = openLibrary(dir.filePath("default.store"));
    BoardColumn* column = nullptr;
    ContentViewState state{context.get()};
    // Filled by the refresher's pause function, one entry for each rest a bulk run takes.
    std::vector<std::chrono::milliseconds> pauses;
    MetadataRefresher refresher{state, environment, [this](std::chrono::milliseconds pause) {
                                    pauses.push_back(pause);
                                    return noWait();
                                }};
};

// With answers held, three recorded requests prove that the refresh sends them all without waiting
// on an answer first.
TEST_F(MetadataRefreshTest, TheThreeRequestsAreInFlightTogether)
{
    credentials.set(CredentialStore::IGDBClientID, "client-1");
    credentials.set(CredentialStore::IGDBClientSecret, "secret");
    credentials.set(CredentialStore::IGDBAccessToken, "stored");
    server.route("/v4/games", FakeResponse::json("[]"));
    Game* game = addRefreshableGame(Title);

    server.holdAnswers();
    // The task is kept, not awaited, so the test can inspect the requests while no answer has been
    // given.
    QCoro::Task<> refresh = refresher.refreshGameMetadata(game);
    waitForRequests(3);
    // Details (IGDB by title), the hours and the vertical cover, none answered yet.
    EXPECT_EQ(requestPaths(), (QStringList{"/api/search", "/v4/games", "/v4/games"}));
    // The game counts as refreshing until its requests are answered and the task ends.
    EXPECT_TRUE(refresher.isRefreshing(game));

    server.releaseAnswers();
    await(std::move(refresh));
    EXPECT_FALSE(refresher.isRefreshing(game));
}

// The game's own data (notes, rating, price, custom covers) must survive the refresh, and one undo
// must bring back every field.
TEST_F(MetadataRefreshTest, SingleRefreshIsOneNamedUndoStepThatTouchesOnlyMetadata)
{
    answerAsRAWG();
    Game* game = addRefreshableGame(Title, 3498);
    game->setCoverURL("https://old.example/cover.jpg");
    game->setPersonalNotes("Heist night.");
    game->setMyRating(90);
    game->setPurchasePrice(19.99);
    // Zero differs from the 15 the refresh writes, so the undo below shows that the hours were
    // restored.
    game->setTimeToBeat(0);
    game->setCustomCovers({"file:///media/a.png"});
    endTurn();

    QList<QVariant> before;
    // A snapshot of every field, by index, to compare with after the refresh and after the undo.
    for (int field = 0; field < Game::FieldCount; ++field)
        before.append(game->value(field));
    const int steps = context->undoStack()->count();
    QSignalSpy changes(game, &Game::changed);

    await(refresher.refreshGameMetadata(game));

    EXPECT_EQ(game->coverURL(), "https://media.example/gta.jpg");
    EXPECT_EQ(game->verticalCoverURL(), CachedVerticalCover);
    EXPECT_EQ(game->metascore(), 92);
    EXPECT_EQ(game->platforms(), "PC");
    EXPECT_EQ(game->genres(), "Action");
    EXPECT_EQ(game->developer(), "Rockstar North");
    EXPECT_EQ(game->ageRating(), "Mature");
    EXPECT_EQ(game->releaseDate(), QDate(2013, 9, 17).startOfDay());
    // 15 lies between RAWG's playtime of 10 and the 20 hours from the hours answer; neither source
    // alone gives it.
    EXPECT_EQ(game->timeToBeat(), 15.0);
    ASSERT_FALSE(changes.isEmpty());
    // The first change signal names the vertical cover, taken from the cache.
    EXPECT_EQ(changes.first().at(0).value<Game::Field>(), Game::Field::VerticalCoverURL);

    const QList<Game::Field> written{
        Game::Field::RawgID,    Game::Field::CoverURL,  Game::Field::VerticalCoverURL, Game::Field::Metascore,
        Game::Field::Platforms, Game::Field::Genres,    Game::Field::Developer,        Game::Field::Publisher,
        Game::Field::AgeRating, Game::Field::GameModes, Game::Field::Franchise,        Game::Field::AboutGame,
        Game::Field::ReleaseDate, Game::Field::TimeToBeat};
    // Fields outside the written list must match the snapshot; a failure names the field by its
    // enum key.
    for (int field = 0; field < Game::FieldCount; ++field) {
        if (!written.contains(Game::Field(field))) {
            EXPECT_EQ(game->value(field), before[field]) << QMetaEnum::fromType<Game::Field>().valueToKey(field);
        }
    }

    // All the writes are gathered into a single undo step, under the single-refresh name.
    ASSERT_EQ(context->undoStack()->count(), steps + 1);
    EXPECT_EQ(context->undoStack()->undoText(), MetadataRefresher::SingleUndoName);
    context->undo();
    for (int field = 0; field < Game::FieldCount; ++field)
        EXPECT_EQ(game->value(field), before[field]) << QMetaEnum::fromType<Game::Field>().valueToKey(field);
}

// Each game gets its own undo step, so undoing once reverts only the game written last.
TEST_F(MetadataRefreshTest, BulkRefreshIsOneUndoStepPerGame)
{
    answerAsRAWG();
    Game* first = addRefreshableGame(Title, 3498);
    Game* second = addRefreshableGame(Title, 3498);
    const int steps = context->undoStack()->count();
    select({first, second});

    ASSERT_TRUE(refresher.refreshSelectedGames());
    waitForBulkRun();

    EXPECT_EQ(first->genres(), "Action");
    EXPECT_EQ(second->genres(), "Action");
    ASSERT_EQ(context->undoStack()->count(), steps + 2);
    EXPECT_EQ(context->undoStack()->undoText(), MetadataRefresher::BulkUndoName);
    context->undo();
    EXPECT_EQ(first->genres(), "Action");
    // Only the second game's step was undone; the first game's step is still on top, under the
    // same bulk name.
    EXPECT_EQ(second->genres(), "");
    EXPECT_EQ(context->undoStack()->undoText(), MetadataRefresher::BulkUndoName);
}

// Three games with no key and no RAWG ID, plus an ID that matches no game.
TEST_F(MetadataRefreshTest, BulkRunOfGamesThatFindNothingCountsEveryGame)
{
    QList<Game*> games{addRefreshableGame("One"), addRefreshableGame("Two"), addRefreshableGame("Three")};
    select(games, {QUuid::createUuid()}); // and a game deleted long ago
    QSignalSpy counts(&state, &ContentViewState::bulkRefreshCountChanged);

    ASSERT_TRUE(refresher.refreshSelectedGames());
    // Starting the run clears the selection and leaves select mode at once, before any answer
    // comes.
    EXPECT_TRUE(state.isBulkRefreshing());
    EXPECT_FALSE(state.isSelectModeActive());
    EXPECT_TRUE(state.selectedGameIDs().isEmpty());
    // The ID with no game is dropped from the total: 3, not 4.
    EXPECT_EQ(state.totalBulkRefreshCount(), 3);
    waitForBulkRun();

    QList<qint64> seen;
    for (const QList<QVariant>& signal : counts)
        seen.append(signal.at(0).toLongLong());
    // The progress count is raised once per game, in order.
    EXPECT_EQ(seen, (QList<qint64>{1, 2, 3}));
    // One 500 ms rest follows each game whose lookup reached a service, including the last game.
    EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{500ms, 500ms, 500ms}));
    // Only the hours were asked for; with nothing found nothing was written.
    EXPECT_EQ(requestPaths(), (QStringList{"/api/search", "/api/search", "/api/search"}));
    // With nothing found, none of the games is linked to a RAWG ID.
    for (const Game* game : games)
        EXPECT_FALSE(game->rawgID().has_value());
}

// Before any key is entered, and offline, no game's lookups reach a service: the run
// rests after none of them and says at once that no key is set.
TEST_F(MetadataRefreshTest, ABulkRunThatReachesNoServiceTakesNoRest)
{
    // This refresher is built only after going offline, and records its rests in the same vector
    // as the fixture's refresher.
    goOffline();
    MetadataRefresher offline{state, environment, [this](std::chrono::milliseconds pause) {
                                  pauses.push_back(pause);
                                  return noWait();
                              }};
    QSignalSpy said(&offline, &MetadataRefresher::gotNothing);
    select({addRefreshableGame("One"), addRefreshableGame("Two"), addRefreshableGame("Three")});

    ASSERT_TRUE(offline.refreshSelectedGames());
    waitForBulkRun();
    EXPECT_TRUE(pauses.empty());
    // Every game is still counted as done, even though none reached a service.
    EXPECT_EQ(state.bulkRefreshCount(), 3);
    ASSERT_EQ(said.size(), 1);
    // One message covers the whole run: 3 of 3 games got nothing, for want of a key.
    EXPECT_EQ(said[0].at(0).toString(), MetadataRefresher::gotNothingText(3, 3, LookupProblem::NoKey));
}

// Select mode is on, but no game is selected.
TEST_F(MetadataRefreshTest, EmptySelectionStartsAndEndsAtOnce)
{
    addRefreshableGame(Title);
    state.setSelectModeActive(true);
    QSignalSpy running(&state, &ContentViewState::isBulkRefreshingChanged);

    ASSERT_TRUE(refresher.refreshSelectedGames());

    // The bulk flag is raised and lowered within the call itself, with a total and a count of
    // zero.
    ASSERT_EQ(running.size(), 2);
    EXPECT_TRUE(running[0].at(0).toBool());
    EXPECT_FALSE(running[1].at(0).toBool());
    EXPECT_EQ(state.totalBulkRefreshCount(), 0);
    EXPECT_EQ(state.bulkRefreshCount(), 0);
    EXPECT_FALSE(state.isSelectModeActive());
    endTurn();
    // Even after a turn, the game that exists but was not selected sends no request.
    EXPECT_TRUE(server.requests().isEmpty());
}

// The game is removed while its answers are held, so its answers arrive for a game that is no
// longer in the library.
TEST_F(MetadataRefreshTest, GameDeletedDuringItsRefreshIsPassedOverAndCounted)
{
    answerAsRAWG();
    Game* game = addRefreshableGame(Title, 3498);
    select({game});

    server.holdAnswers();
    ASSERT_TRUE(refresher.refreshSelectedGames());
    // The vertical cover comes from the cache, so only two requests go out.
    waitForRequests(2); // details and hours
    context->remove(game);
    endTurn();
    // Counted after the removal's own step, so any step the refresh adds would show.
    const int steps = context->undoStack()->count();
    server.releaseAnswers();
    waitForBulkRun();

    // The deleted game is still counted, but no undo step is added and nothing is written, not
    // even the cached cover.
    EXPECT_EQ(state.bulkRefreshCount(), 1);
    EXPECT_EQ(context->undoStack()->count(), steps);
    EXPECT_EQ(game->genres(), "");
    EXPECT_FALSE(game->verticalCoverURL().has_value());
}

// A run's answers are held while a second bulk run and a single refresh are each tried.
TEST_F(MetadataRefreshTest, SecondRunsAreRefusedWhileOneIsUnderWay)
{
    answerAsRAWG();
    Game* running = addRefreshableGame(Title, 3498);
    Game* waiting = addRefreshableGame("Waiting");
    select({running});

    server.holdAnswers();
    ASSERT_TRUE(refresher.refreshSelectedGames());
    waitForRequests(2);

    select({waiting});
    // The refused call leaves select mode and the new selection as they were, and the total stays
    // at the first run's 1.
    EXPECT_FALSE(refresher.refreshSelectedGames());
    EXPECT_TRUE(state.isSelectModeActive());
    EXPECT_EQ(state.selectedGameIDs(), QSet<QUuid>{waiting->id()});
    EXPECT_EQ(state.totalBulkRefreshCount(), 1);

    // A single refresh of a game in the running run sends no request of its own.
    await(refresher.refreshGameMetadata(running)); // refused: ends at once
    EXPECT_EQ(server.requests().size(), 2);

    server.releaseAnswers();
    waitForBulkRun();
    EXPECT_EQ(running->genres(), "Action");
    // The refused call kept "Waiting" selected, so this run refreshes it.
    EXPECT_TRUE(refresher.refreshSelectedGames()); // a finished run lets the next one start
    waitForBulkRun();
}

// Only RAWG is keyed, and only the search path is routed, so a game without an ID is found by
// searching and then re-linked.
TEST_F(MetadataRefreshTest, SearchFallbackTakesOnlyTheGamesOwnSearch)
{
    credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
    server.route("/api/games", FakeResponse::json(R"({"results": [{"id": 4200, "name": "Portal 2",
        "background_image": "https://media.example/portal2.jpg", "metacritic": 95, "playtime": 8,
        "platforms": [{"platform": {"id": 4, "name": "PC"}}], "genres": [{"id": 2, "name": "Puzzle"}]}]})"));
    Game* found = addRefreshableGame("Portal 2");
    // An empty title sends no search, so the facade still holds the first game's hit.
    Game* untitled = addRefreshableGame("");
    // A whitespace-only developer and a zero metascore before the refresh; the refresh leaves both
    // empty.
    found->setDeveloper("  ");
    found->setMetascore(0);
    endTurn();
    select({found, untitled});

    ASSERT_TRUE(refresher.refreshSelectedGames());
    waitForBulkRun();

    // Re-linked to the hit, whose details (not found) leave the descriptive fields empty.
    EXPECT_EQ(found->rawgID(), 4200);
    EXPECT_EQ(found->coverURL(), "https://media.example/portal2.jpg");
    // Stays 0 although the hit carries 95: the metascore comes from the details, which were not
    // found, and not from the search hit.
    EXPECT_EQ(found->metascore(), 0);
    EXPECT_EQ(found->platforms(), "PC");
    EXPECT_EQ(found->genres(), "Puzzle");
    EXPECT_EQ(found->developer(), "");
    // The search hit's playtime of 8 stands, since no hours answer is routed.
    EXPECT_EQ(found->timeToBeat(), 8.0);
    // Only the found game asks for details; the untitled game does not reuse the earlier hit.
    EXPECT_EQ(server.requests("/api/games/4200").size(), 1);

    EXPECT_FALSE(untitled->rawgID().has_value());
    EXPECT_EQ(untitled->coverURL(), "");
    EXPECT_EQ(state.bulkRefreshCount(), 2);
}

} // namespace

namespace {

// A refresh that got nothing says so, with the reason its requests met.
TEST_F(MetadataRefreshTest, ARefreshThatGetsNothingSaysWhy)
{
    // One reason for getting nothing: the setup to run, and the problem the message must name, or
    // none when a service answered but knew nothing.
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        std::optional<LookupProblem> problem;
    };
    // Stores IGDB credentials and routes the games query to an empty list with the given status.
    const auto withIGDBAnswering = [this](int status) {
        credentials.set(CredentialStore::IGDBClientID, "client-1");
        credentials.set(CredentialStore::IGDBClientSecret, "secret");
        credentials.set(CredentialStore::IGDBAccessToken, "stored");
        server.route("/v4/games", FakeResponse::json("[]", status));
    };
    // In an order in which each case's setup leaves the next one's working.
    const std::vector<Case> cases{
        {"no key", [] {}, LookupProblem::NoKey},
        {"nothing known", [&] { withIGDBAnswering(200); }, std::nullopt},
        {"key rejected", [&] { withIGDBAnswering(401); }, LookupProblem::KeyRejected},
        {"rate limit", [&] { withIGDBAnswering(429); }, LookupProblem::RateLimited},
        {"connection refused", [&] { goOffline(); }, LookupProblem::Unreachable},
    };
    // The game has no RAWG ID, so every case has to look it up by title.
    Game* game = addRefreshableGame("Celeste");
    for (const Case& c : cases) {
        c.arrange();
        // A new refresher is built for each case, after its setup, without the recording pause.
        MetadataRefresher single(state, environment);
        QSignalSpy said(&single, &MetadataRefresher::gotNothing);
        await(single.refreshGameMetadata(game));
        // Exactly one message is given per refresh that gets nothing.
        ASSERT_EQ(said.size(), 1) << c.name;
        EXPECT_EQ(said[0].at(0).toString(), MetadataRefresher::gotNothingText(QStringLiteral("Celeste"), c.problem))
            << c.name;
    }
    // Pins the exact wording for two of the reasons.
    EXPECT_EQ(MetadataRefresher::gotNothingText(QStringLiteral("Celeste"), LookupProblem::Unreachable),
              "Refresh Metadata got nothing for “Celeste”. The game services could not be reached. Check your network "
              "connection.");
    EXPECT_EQ(MetadataRefresher::gotNothingText(QStringLiteral("Celeste"), std::nullopt),
              "Refresh Metadata got nothing for “Celeste”: no game service knows this title.");
}

// Two games: one gets only its cached vertical cover; the other gets nothing at all.
TEST_F(MetadataRefreshTest, ABulkRunSaysHowManyGamesGotNothing)
{
    // The first game's vertical cover is known; nothing else is, and no key is set.
    cache.verticalCoverCache.store(APICache::verticalCoverKey(Title), CachedVerticalCover);
    Game* found = addRefreshableGame(Title);
    Game* unknown = addRefreshableGame("Unknown Indie");
    QSignalSpy said(&refresher, &MetadataRefresher::gotNothing);

    select({found, unknown});
    ASSERT_TRUE(refresher.refreshSelectedGames());
    waitForBulkRun();
    ASSERT_EQ(said.size(), 1);
    // One message for the run, counting only the game that got nothing: 1 of 2.
    EXPECT_EQ(said[0].at(0).toString(), "Refresh Metadata got nothing for 1 of 2 games. No API key is set. Enter an IGDB "
                                        "client ID and secret or a RAWG key under API Keys in the toolbar.");

    // A game that got something says nothing.
    await(refresher.refreshGameMetadata(found));
    // Still one message: a single refresh that wrote the cover gives none.
    EXPECT_EQ(said.size(), 1);
}

} // namespace

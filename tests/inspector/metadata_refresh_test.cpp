/*
 * Tests the metadata refresh the inspector's services run, against the lookup fixture's server
 * with IGDB off and a RAWG key set. The title search returns one hit whose details are missing,
 * and the game starts with genres of only spaces. The tests check that the refresh lands as one
 * named undo step, makes the same changes without an undo manager, and writes nothing into a game
 * deleted while the answers were held.
 */
#include "inspector/inspector_services.h"
#include "services/lookup_test_support.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

namespace {

// The inspector's refresh on the fake services, through the services the panel gets.
class InspectorRefreshTest : public LookupTest
{
protected:
    InspectorRefreshTest()
    {
        withoutIGDB();
        credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
        // No details for the game; the title search finds one hit, whose details are missing too.
        server.route("/api/games", FakeResponse::json(R"({"results": [{"id": 4200, "name": "Portal 2",
            "background_image": "https://media.example/portal2.jpg", "playtime": 8,
            "genres": [{"id": 2, "name": "Puzzle"}]}]})"));
        game = addGame(*context, addColumn(*context, "Backlog"), "Portal 2");
        // Spaces only, so the test can show a blank value isn't filled from a hit that lacks
        // details.
        game->setGenres("  ");
        endTurn();
    }

    void refresh(ModelContext* undoManager)
    {
        // Built with InspectorServices::over, so this is the refresh the panel gets; endTurn
        // closes the step it made.
        await(InspectorServices::over(environment).refreshMetadata(game, undoManager));
        endTurn();
    }
    QString lastUndoName() const { return context->undoStack()->text(context->undoStack()->index() - 1); }

    TempDir dir;
    std::unique_ptr<ModelContext> context = openLibrary(dir.filePath("default.store"));
    Game* game = nullptr;
};

} // namespace

TEST_F(InspectorRefreshTest, IsOneNamedStepAndLeavesBlankGenresOfAHitWithoutDetailsEmpty)
{
    refresh(context.get());
    EXPECT_EQ(game->rawgID(), 4200);
    EXPECT_EQ(game->coverURL(), "https://media.example/portal2.jpg");
    // The spaces end up empty rather than taking the hit's "Puzzle".
    EXPECT_EQ(game->genres(), "") << "the board's refreshes take the hit's genres here";
    EXPECT_EQ(game->timeToBeat(), 8.0);
    EXPECT_EQ(lastUndoName(), "Refresh Game Metadata");
    context->undo();
    EXPECT_EQ(game->genres(), "  ");
    EXPECT_EQ(game->rawgID(), std::nullopt);

    // Without an undo manager the same changes are made, unnamed.
    refresh(nullptr);
    EXPECT_EQ(game->rawgID(), 4200);
    // The change is still recorded, but as a step with no name.
    EXPECT_EQ(lastUndoName(), "");
}

TEST_F(InspectorRefreshTest, AGameDeletedBeforeTheAnswersGetsNothing)
{
    // Held so the game can be removed while the refresh waits for its answers.
    server.holdAnswers();
    QCoro::Task<RefreshOutcome> running = InspectorServices::over(environment).refreshMetadata(game, context.get());
    context->remove(game);
    endTurn();
    server.releaseAnswers();
    await(std::move(running));
    // Brings the game back to show it still has its old values.
    context->undo();
    EXPECT_EQ(game->rawgID(), std::nullopt);
    EXPECT_EQ(game->genres(), "  ");
}

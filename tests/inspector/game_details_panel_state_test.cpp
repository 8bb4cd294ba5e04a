/*
 * Tests the state object behind the game inspector, with no widgets: each test builds it with
 * makePanel from the shared InspectorTest fixture, giving it a game and either the library context
 * or nullptr for undo. The fake services hold and release their answers, so a test decides when
 * replies arrive and in what order. The tests cover the saved panel width and its presets, the
 * order in which back, close and delete write the window state, and picture lookups, including
 * replies that arrive after the game changed. They also cover the metadata refresh, choosing
 * covers, and deleting custom media, whose files go only at endSession once no game refers to
 * them.
 */
#include "inspector_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace {

using PanelStateTest = InspectorTest;

} // namespace

// Each case gives a stored setting, the width a new panel reads from it, the preset that width
// maps to, and the row width. The row width is the width less 32, but never below 240: 360 gives
// 328, 271 gives 240 rather than 239, and 100 gives 240. A text, a negative number or "inf" falls
// back to 360, the Small preset.
TEST_F(PanelStateTest, WidthComesFromTheSettingAndLastsAcrossPanels)
{
    const struct
    {
        QVariant stored;
        double width;
        std::optional<InspectorPresetSize> preset;
        double rows;
    } cases[] = {
        {QVariant(), 360, InspectorPresetSize::Small, 328},
        {520.0, 520, InspectorPresetSize::Medium, 488},
        {760.0, 760, InspectorPresetSize::Large, 728},
        {400.0, 400, std::nullopt, 368},
        {271.0, 271, std::nullopt, 240},
        {100.0, 100, std::nullopt, 240},
        {QStringLiteral("wide"), 360, InspectorPresetSize::Small, 328},
        {-20.0, 360, InspectorPresetSize::Small, 328},
        {QStringLiteral("inf"), 360, InspectorPresetSize::Small, 328},
    };
    for (const auto& c : cases) {
        // An invalid QVariant stands for no setting, so the key is removed rather than left
        // holding the previous case's value.
        if (c.stored.isValid())
            QSettings().setValue(SavedInspectorPresetWidthKey, c.stored);
        else
            QSettings().remove(SavedInspectorPresetWidthKey);
        // A new panel for each case, so each case's setting is read afresh.
        const auto panel = makePanel(game, context.get());
        // The stored value is printed on failure, so the failing case can be told apart.
        EXPECT_EQ(panel->savedPresetWidth(), c.width) << c.stored.toString().toStdString();
        EXPECT_EQ(presetFromRawValue(panel->savedPresetWidth()), c.preset) << c.stored.toString().toStdString();
        EXPECT_EQ(panel->rowWidth(), c.rows) << c.stored.toString().toStdString();
    }

    // The width is written through one panel and read by a panel for another game, so it lives in
    // the setting and not in a panel or a game.
    makePanel(game, context.get())->setSavedPresetWidth(presetRawValue(InspectorPresetSize::Medium));
    EXPECT_EQ(makePanel(other, context.get())->savedPresetWidth(), 520);
}

// Each signal is recorded in the order it fires, so the test checks both which window-state writes
// happen and their sequence.
TEST_F(PanelStateTest, BackCloseAndDeleteWriteTheWindowStateInOrder)
{
    QStringList writes;
    // The lambda names a deselection of a game that is already deleted separately, so the delete
    // case below shows whether the selection was cleared before the game left the library.
    QObject::connect(window.get(), &ContentViewState::selectedGameChanged, window.get(), [&](Game* selected) {
        // The selection lets go of the game while it is still in the library.
        writes.append(selected ? QStringLiteral("select")
                               : game->isLive() ? QStringLiteral("deselect") : QStringLiteral("deselect a deleted game"));
    });
    QObject::connect(window.get(), &ContentViewState::returnToInsightsChanged, window.get(),
                     [&](bool value) { writes.append(QStringLiteral("returnToInsights=%1").arg(value)); });
    QObject::connect(window.get(), &ContentViewState::isShowingInsightsChanged, window.get(),
                     [&](bool value) { writes.append(QStringLiteral("isShowingInsights=%1").arg(value)); });
    // Sets up a game opened from insights, then clears the record so that only the action's own
    // writes are compared.
    const auto openFromInsights = [&] {
        window->setReturnToInsights(true);
        window->setSelectedGame(game);
        writes.clear();
    };
    const auto panel = makePanel(game, context.get());

    openFromInsights();
    // Going back deselects first, then clears returnToInsights, then shows insights, and the
    // inspector ends up hidden.
    panel->goBackToInsights();
    EXPECT_EQ(writes, (QStringList{"deselect", "returnToInsights=0", "isShowingInsights=1"}));
    EXPECT_FALSE(window->isInspectorVisible());

    // Insights are switched off first, so the test can see that closing does not switch them back
    // on.
    window->setShowingInsights(false);
    openFromInsights();
    panel->closePanel();
    EXPECT_EQ(writes, (QStringList{"deselect", "returnToInsights=0"}));

    openFromInsights();
    // The record shows "deselect", not the deleted-game variant, so the selection is dropped while
    // the game is still live; the game is gone only afterwards.
    panel->deleteGame();
    EXPECT_EQ(writes, (QStringList{"deselect", "returnToInsights=0"}));
    EXPECT_FALSE(game->isLive());
    // endTurn closes the turn, so the delete shows as one named undo step that a single undo
    // reverts.
    endTurn();
    EXPECT_EQ(lastUndoName(), QStringLiteral("Delete Game"));
    context->undo();
    EXPECT_TRUE(game->isLive());
}

// With nullptr instead of the context the delete still happens and leaves no named step, yet the
// library's undo still restores the game.
TEST_F(PanelStateTest, DeletesWithoutAnUndoManagerAllTheSame)
{
    window->setSelectedGame(game);
    makePanel(game, nullptr)->deleteGame();
    endTurn();
    EXPECT_FALSE(game->isLive());
    EXPECT_EQ(lastUndoName(), QString());
    context->undo();
    EXPECT_TRUE(game->isLive());
}

// serviceID is set on the game. screenshotRequests lists the ids expected to be asked for, and
// igdbID is the id expected with the title-based image request.
TEST_F(PanelStateTest, AsksForScreenshotsByServiceIdAndForIGDBPicturesByTitle)
{
    const struct
    {
        std::optional<qint64> serviceID;
        QList<qint64> screenshotRequests;
        std::optional<qint64> igdbID;
    } cases[] = {
        {std::nullopt, {}, std::nullopt},
        {3498, {3498}, std::nullopt},
        {0, {0}, std::nullopt},
        {-1020, {-1020}, 1020},
        {std::numeric_limits<qint64>::min(), {std::numeric_limits<qint64>::min()}, std::nullopt},
    };
    for (const auto& c : cases) {
        // A fresh fake for each case, so requests from earlier cases do not pile up.
        fake = FakeInspectorServices();
        game->setRawgID(c.serviceID);
        const auto shown = makePanel(game, context.get());
        shown->appear();
        // settle lets the queued answers arrive before the results are checked.
        settle();
        EXPECT_EQ(fake.screenshotRequests, c.screenshotRequests);
        ASSERT_EQ(fake.imageRequests.size(), 1);
        EXPECT_EQ(fake.imageRequests[0].first, QStringLiteral("Outer Wilds"));
        EXPECT_EQ(fake.imageRequests[0].second, c.igdbID);
        // The optional's presence decides, not its value, so an id of 0 still gives one
        // screenshot.
        EXPECT_EQ(shown->screenshots().size(), c.serviceID ? 1 : 0);
        EXPECT_EQ(shown->igdbCovers(), fake.images);
    }

    // A failed screenshot lookup leaves the list empty.
    fake.screenshots = std::nullopt;
    // fake.screenshots set to nullopt makes the lookup fail, yet the covers from the title lookup
    // still load.
    game->setRawgID(5);
    const auto failed = makePanel(game, context.get());
    failed->appear();
    settle();
    EXPECT_TRUE(failed->screenshots().isEmpty());
    EXPECT_EQ(failed->igdbCovers(), fake.images);
}

TEST_F(PanelStateTest, AnotherGameNeverShowsThePicturesOfTheFirst)
{
    game->setRawgID(1);
    other->setRawgID(2);
    auto panel = makePanel(game, context.get());
    // Answers are held so that the test can release the two games' replies in the order it
    // chooses.
    fake.holdAnswers();
    panel->appear();
    // The true passed as the third argument sets the vertical orientation, which is checked again
    // after the game changes.
    panel->openGalleryViewer({QStringLiteral("https://shots/1.jpg")}, 0, true);

    fake.images = {QStringLiteral("https://igdb/tunic.jpg")};
    fake.holdAnswers();
    // Changing the game closes the viewer and empties its images, but keeps the orientation.
    panel->setGame(other);
    EXPECT_EQ(panel->selectedGalleryIndex(), std::nullopt) << "the viewer closes";
    EXPECT_TRUE(panel->activeGalleryImages().isEmpty());
    EXPECT_TRUE(panel->isGalleryVertical()) << "the orientation carries over";
    // The second game's pictures arrive first, the first game's after them.
    fake.releaseLatestAnswers();
    EXPECT_EQ(panel->igdbCovers(), QStringList{QStringLiteral("https://igdb/tunic.jpg")});
    // The first game's late answers come after the second game's answers and must not replace
    // them: the covers stay as they were, and the single screenshot is the second game's.
    fake.releaseAnswers();
    EXPECT_EQ(fake.screenshotRequests, (QList<qint64>{1, 2}));
    EXPECT_EQ(panel->igdbCovers(), QStringList{QStringLiteral("https://igdb/tunic.jpg")});
    ASSERT_EQ(panel->screenshots().size(), 1);

    // A panel that leaves the screen, or goes away, takes nothing in.
    fake.holdAnswers();
    // The answers are released only after the panel has left the screen, so nothing is taken in.
    // The reset case releases the answers after the panel has been destroyed.
    panel->appear();
    panel->disappear();
    fake.releaseAnswers();
    EXPECT_TRUE(panel->igdbCovers().isEmpty());
    fake.holdAnswers();
    panel->appear();
    panel.reset();
    fake.releaseAnswers();
}

TEST_F(PanelStateTest, TheRefreshRunsOnItsOwnAndClearsItsFlagOnEveryPath)
{
    auto panel = makePanel(game, context.get());
    QList<bool> flags;
    // Records every change of isRefreshing, so the test can check that the flag goes up once and
    // comes down once.
    QObject::connect(panel.get(), &GameDetailsPanelState::isRefreshingChanged, [&](bool value) { flags.append(value); });

    // Refreshed, then the galleries reload.
    fake.holdAnswers();
    // The fake is held, so the running state can be seen. On release the fake's text is written,
    // the step is named, and the galleries load once.
    panel->startRefresh();
    EXPECT_TRUE(panel->isRefreshing());
    fake.releaseAnswers();
    EXPECT_EQ(flags, (QList<bool>{true, false}));
    EXPECT_EQ(game->aboutGame(), QStringLiteral("Refreshed"));
    EXPECT_EQ(lastUndoName(), QStringLiteral("Refresh Game Metadata"));
    EXPECT_EQ(fake.imageRequests.size(), 1);

    // The panel moves on: the refresh still finishes into its own game, and the other
    // game's galleries are left alone.
    game->setAboutGame(QString());
    fake.holdAnswers();
    panel->startRefresh();
    // The game changes while the refresh runs. The result still goes to the first game, and the
    // flag clears. Two image requests in all means the new game loaded its own galleries, and the
    // refresh started no extra reload.
    panel->setGame(other);
    fake.releaseAnswers();
    EXPECT_EQ(game->aboutGame(), QStringLiteral("Refreshed"));
    EXPECT_EQ(other->aboutGame(), QString());
    EXPECT_FALSE(panel->isRefreshing());
    EXPECT_EQ(fake.imageRequests.size(), 2) << "only the new game's own load";

    // The panel closes, and its game is deleted meanwhile.
    fake.holdAnswers();
    // This refresh is for other, which is the game the panel showed after the switch. The panel is
    // destroyed and other is deleted before the answer arrives.
    panel->startRefresh();
    panel.reset();
    context->remove(other);
    endTurn();
    fake.releaseAnswers();
    // Three refreshes reached the fake. After the undo brings other back, its text is still empty,
    // so the late answer was not written to the deleted game.
    EXPECT_EQ(fake.refreshes.size(), 3);
    context->undo();
    EXPECT_EQ(other->aboutGame(), QString()) << "a deleted game gets no writes";
}

TEST_F(PanelStateTest, ChoosingACoverStoresItLockedAndMovesItsPictureToTheFront)
{
    game->setRawgID(1);
    // Two screenshots share the URL b.jpg, ids 2 and 3, to show that only one of them moves.
    fake.screenshots = QList<RAWGScreenshot>{{1, QStringLiteral("https://shots/a.jpg")}, {2, QStringLiteral("https://shots/b.jpg")},
                                             {3, QStringLiteral("https://shots/b.jpg")}};
    fake.images = {QStringLiteral("https://igdb/a.jpg"), QStringLiteral("https://igdb/b.jpg")};
    const auto panel = makePanel(game, context.get());
    panel->appear();
    settle();

    // The argument has a leading space and a #custom suffix. It is stored exactly as given, and
    // the cover is locked. The screenshot list still matches it to b.jpg, so the match looks past
    // both the space and the suffix.
    panel->applyMainCover(QStringLiteral(" https://shots/b.jpg#custom"));
    EXPECT_EQ(game->coverURL(), QStringLiteral(" https://shots/b.jpg#custom"));
    EXPECT_EQ(game->isCustomMainCoverLockedRaw(), true);
    ASSERT_EQ(panel->screenshots().size(), 3);
    EXPECT_EQ(panel->screenshots()[0].id, 2) << "only the first match moves";
    EXPECT_EQ(panel->screenshots()[1].id, 1);
    EXPECT_EQ(panel->screenshots()[2].id, 3);
    endTurn();
    EXPECT_EQ(lastUndoName(), QStringLiteral("Change Cover Art"));

    // Even with the suffix twice, the cover matches b.jpg among the covers, and that cover moves
    // ahead of a.jpg.
    panel->applyVerticalCover(QStringLiteral("https://igdb/b.jpg#custom#custom"));
    EXPECT_EQ(game->verticalCoverURL(), QStringLiteral("https://igdb/b.jpg#custom#custom"));
    EXPECT_EQ(game->isCustomVerticalCoverLockedRaw(), true);
    EXPECT_EQ(panel->igdbCovers(), (QStringList{QStringLiteral("https://igdb/b.jpg"), QStringLiteral("https://igdb/a.jpg")}));
    endTurn();
    EXPECT_EQ(lastUndoName(), QStringLiteral("Change Vertical Cover"));
}

namespace {

// name becomes the test's name. kind is the list the delete acts on, or none.
// deletedIsCurrentCover says whether the current covers point at A.
struct DeleteCase
{
    const char* name;
    std::optional<CustomMediaType> kind;
    bool deletedIsCurrentCover;
};

class DeleteCustomMediaTest : public InspectorTest, public ::testing::WithParamInterface<DeleteCase>
{
};

} // namespace

TEST_P(DeleteCustomMediaTest, RemovesEveryReferenceOfItsKind)
{
    const DeleteCase& c = GetParam();
    const QString deleted = files.write(QStringLiteral("Application Support/BrindlemoorMedia/A.png"), "A");
    files.write(QStringLiteral("Application Support/BrindlemoorMedia/B.png"), "B");
    const QString a = MediaStore::referenceFor(deleted);
    const QString b = MediaStore::referenceFor(QDir(mediaFolder()).filePath(QStringLiteral("B.png")));
    // The same file listed twice, once under a path from before a move.
    const QStringList list{a, b, QStringLiteral("file:///old/place/A.png")};
    game->setCustomCovers(list);
    game->setCustomVerticalCovers(list);
    // Memories hold the full list only when a kind is given. In the no-kind case they hold just B,
    // so the test can show the list stays as it was set.
    const QStringList memories = c.kind ? list : QStringList{b};
    game->setCustomMemories(memories);
    game->setCoverURL((c.deletedIsCurrentCover ? a : b) + CoverMarker);
    game->setIsCustomMainCoverLockedRaw(true);
    game->setVerticalCoverURL((c.deletedIsCurrentCover ? a : b) + CoverMarker);
    game->setIsCustomVerticalCoverLockedRaw(true);
    // endTurn settles the setup, so the named step checked below belongs to the delete alone.
    endTurn();

    const auto panel = makePanel(game, context.get());
    // Deletes A under the case's kind.
    panel->deleteCustomMedia({a, a, true, c.kind});
    endTurn();
    // An item without a kind changes nothing, so it leaves no step.
    EXPECT_EQ(lastUndoName(), c.kind ? QStringLiteral("Delete Custom Media") : QString());

    // Only the list of the chosen kind loses A, both its current reference and its old-path copy,
    // leaving just B. The other kinds keep all three entries.
    const QStringList remaining{b};
    EXPECT_EQ(game->customCovers(), c.kind == CustomMediaType::MainCover ? remaining : list);
    EXPECT_EQ(game->customVerticalCovers(), c.kind == CustomMediaType::VerticalCover ? remaining : list);
    EXPECT_EQ(game->customMemories(), c.kind == CustomMediaType::Memory ? remaining : memories);
    // A current cover is cleared and unlocked only when it was A and the kind matches. A cleared
    // vertical cover becomes nullopt, not an empty string.
    const bool mainCleared = c.deletedIsCurrentCover && c.kind == CustomMediaType::MainCover;
    EXPECT_EQ(game->coverURL(), mainCleared ? QString() : (c.deletedIsCurrentCover ? a : b) + CoverMarker);
    EXPECT_EQ(game->isCustomMainCoverLockedRaw(), !mainCleared);
    const bool verticalCleared = c.deletedIsCurrentCover && c.kind == CustomMediaType::VerticalCover;
    EXPECT_EQ(game->verticalCoverURL(), verticalCleared ? std::nullopt : std::optional((c.deletedIsCurrentCover ? a : b) + CoverMarker));
    EXPECT_EQ(game->isCustomVerticalCoverLockedRaw(), !verticalCleared);

    // A stays on disk because it is still listed under other kinds. In the no-kind case nothing
    // was removed at all.
    EXPECT_TRUE(QFileInfo::exists(deleted)) << "still listed for another kind";
    EXPECT_TRUE(QFileInfo::exists(QDir(mediaFolder()).filePath(QStringLiteral("B.png"))));
}

// The lambda turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DeleteCustomMediaTest,
    ::testing::Values(DeleteCase{"OtherMainCover", CustomMediaType::MainCover, false},
                      DeleteCase{"CurrentMainCover", CustomMediaType::MainCover, true},
                      DeleteCase{"CurrentVerticalCover", CustomMediaType::VerticalCover, true},
                      DeleteCase{"Memory", CustomMediaType::Memory, false},
                      DeleteCase{"NoKind", std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelStateTest, AFileGoesAtTheSessionsEndWhenItsLastReferenceDoes)
{
    const QString path = files.write(QStringLiteral("Application Support/BrindlemoorMedia/A.png"), "A");
    const QString a = MediaStore::referenceFor(path);
    game->setCustomMemories({a, QStringLiteral("file:///old/A.png")});
    other->setCustomCovers({a});
    endTurn();
    const auto panel = makePanel(game, context.get());

    panel->deleteCustomMedia({a, a, true, CustomMediaType::Memory});
    // Both the reference and the old-path entry for A go, so the list is empty.
    EXPECT_TRUE(game->customMemories().isEmpty());
    // Now no game refers to A, yet the file stays until the session ends.
    makePanel(other, context.get())->deleteCustomMedia({a, a, true, CustomMediaType::MainCover});
    EXPECT_TRUE(QFileInfo::exists(path)) << "undo could bring it back";

    // An item without a kind removes no reference, and a file no game refers to.
    const QString orphan = files.write(QStringLiteral("Application Support/BrindlemoorMedia/O.png"), "O");
    const QString kept = files.write(QStringLiteral("Application Support/BrindlemoorMedia/K.png"), "K");
    other->setCustomMemories({MediaStore::referenceFor(kept)});
    panel->deleteCustomMedia({QStringLiteral("x"), MediaStore::referenceFor(orphan), false, std::nullopt});
    panel->deleteCustomMedia({QStringLiteral("y"), MediaStore::referenceFor(kept), false, std::nullopt});
    // At the session's end, files with no remaining reference go: A and the orphan are deleted,
    // and kept stays.
    endSession();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(orphan));
    EXPECT_TRUE(QFileInfo::exists(kept)) << "another game still shows it";
}

// Undoing a delete brings the picture back with its references, whether the delete
// took the picture from the game or the game from the library, and the file stays for
// good once a game refers to it again.
TEST_F(PanelStateTest, AFileOutlivesTheUndoOfItsDelete)
{
    const QString path = files.write(QStringLiteral("Application Support/BrindlemoorMedia/A.png"), "A");
    const QString a = MediaStore::referenceFor(path);
    game->setCustomCovers({a});
    game->setCoverURL(a + CoverMarker);
    other->setCustomMemories({a});
    endTurn();

    // Removing the game takes away its own references to A, and removing the memory takes away
    // other's. Two undos, in reverse order, put both back.
    makePanel(game, context.get())->deleteGame();
    endTurn();
    makePanel(other, context.get())->deleteCustomMedia({a, a, true, CustomMediaType::Memory});
    endTurn();
    context->undo();
    context->undo();
    ASSERT_TRUE(game->isLive());
    EXPECT_EQ(game->coverURL(), a + CoverMarker);
    EXPECT_EQ(other->customMemories(), QStringList{a});
    // A game refers to A again when the session ends, so the file is kept, and the resolver maps
    // the stored cover back to the same reference.
    endSession();
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(media().resolveCustomMediaURL(game->coverURL()), a + CoverMarker);
}

// None of these is a regular file directly in the media folder: a folder named like an image, a
// link to a file outside, and a percent-encoded path that stays outside.
TEST_F(PanelStateTest, ADeleteRemovesOnlyARegularFileInTheMediaFolder)
{
    const QString outside = files.write(QStringLiteral("elsewhere/secret.png"), "secret");
    // mkpath makes folder.png a directory, which then gets a file inside it.
    QDir(mediaFolder()).mkpath(QStringLiteral("folder.png"));
    files.write(QStringLiteral("Application Support/BrindlemoorMedia/folder.png/inside.png"), "inside");
    QFile::link(outside, QDir(mediaFolder()).filePath(QStringLiteral("link.png")));
    const auto panel = makePanel(game, context.get());

    const QStringList items{MediaStore::referenceFor(QDir(mediaFolder()).filePath(QStringLiteral("folder.png"))),
                            MediaStore::referenceFor(QDir(mediaFolder()).filePath(QStringLiteral("link.png"))),
                            // Not a plain name: the resolver leaves it pointing outside.
                            QStringLiteral("file://") + files.filePath(QStringLiteral("elsewhere/x/..%2Fsecret.png"))};
    // Each is deleted as a memory, and no game lists any of them, so all three are candidates when
    // the session ends.
    for (const QString& image : items)
        panel->deleteCustomMedia({image, image, true, CustomMediaType::Memory});
    endSession();
    // The folder's content, the link itself and the link's target all survive.
    EXPECT_TRUE(QFileInfo::exists(QDir(mediaFolder()).filePath(QStringLiteral("folder.png/inside.png"))));
    EXPECT_TRUE(QFileInfo(QDir(mediaFolder()).filePath(QStringLiteral("link.png"))).isSymLink());
    EXPECT_EQ(files.read(QStringLiteral("elsewhere/secret.png")), "secret");
}

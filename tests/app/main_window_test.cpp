#include "app/main_window.h"
#include "app/subsystem_wiring.h"
#include "board/board_view.h"
#include "extras/marching_goose_view.h"
#include "gameshow/curtain_transition_view.h"
#include "mainwindow/api_rate_limit_banner.h"
#include "mainwindow/content_view.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/detail_view.h"
#include "mainwindow/main_toolbar.h"
#include "mainwindow/marching_geese_layer.h"
#include "model/game.h"
#include "services/lookup_test_support.h"
#include "store/app_paths.h"
#include "support/library_fixture.h"
#include "support/sample_library.h"
#include "support/shots_folder.h"
#include "support/temp_dir.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MainWindowTest : public LookupTest
{
protected:
    // Plugs every part of the program into the window and shows it.
    void plugInAndShow(MainWindow& window)
    {
        plugInSubsystems(window, paths, {});
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    TempDir dir;
    std::unique_ptr<ModelContext> library = openLibrary(dir.filePath(QStringLiteral("default.store")));
    const AppPaths paths{dir.path()};
};

} // namespace

// The banner follows the monitor that the window's own services report to.
TEST_F(MainWindowTest, ARefusedCardRefreshShowsTheBannerOverTheBoardUntilItIsClosed)
{
    withoutIGDB();
    credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
    server.route("/api/games/3498", FakeResponse::json("{}", 429));
    Game* game = addGame(*library, addColumn(*library, "Backlog"), "Grand Theft Auto V");
    game->setRawgID(3498);
    library->processPendingChanges();
    MainWindow window(*library, paths, environment);
    plugInAndShow(window);
    auto* banner = window.findChild<APIRateLimitBanner*>();
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->isHidden());

    // What the card menu's "Refresh Metadata" calls.
    auto* board = qobject_cast<BoardView*>(window.contentView().detail()->boardView());
    ASSERT_TRUE(board);
    board->hooks().refreshSingleGame(game);
    ASSERT_TRUE(QTest::qWaitFor([&] { return banner->revealProgress() == 1.0; }, 20000));
    EXPECT_EQ(banner->text(), APIMonitor::rateLimitText(ServiceHost::RAWG));
    const QPoint top(window.contentView().width() / 2, 20);
    EXPECT_TRUE(banner->isAncestorOf(window.contentView().childAt(top)));
    EXPECT_EQ(banner->width(), window.contentView().width());

    // A narrow window wraps the text: the banner grows.
    const int wideHeight = banner->height();
    window.resize(380, window.height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return banner->width() == window.contentView().width(); }));
    EXPECT_GT(banner->height(), wideHeight);
    auto* close = banner->findChild<QAbstractButton*>(QStringLiteral("closeButton"));
    ASSERT_TRUE(close);
    QTest::mouseClick(close, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return banner->isHidden(); }, 10000));
    EXPECT_FALSE(monitor.rateLimitWarning());
    // The notices give the top back to the board.
    const QPoint boardTop = board->mapTo(&window.contentView(), QPoint(board->width() / 2, 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return board->isAncestorOf(window.contentView().childAt(boardTop)); }));
}

TEST_F(MainWindowTest, TheKeySequenceSetsTheGeeseMarchingAndAFinishedGamePopsOneIn)
{
    MainWindow window(*library, paths, environment);
    plugInAndShow(window);
    ContentViewState& state = window.state();

    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
                              Qt::Key_Left, Qt::Key_Right, Qt::Key_B, Qt::Key_A})
        QTest::keyClick(window.windowHandle(), key);
    ASSERT_TRUE(state.isKonamiActive());
    MarchingGeeseLayer* layer = window.contentView().geeseLayer();
    EXPECT_EQ(layer->findChildren<MarchingGooseView*>().size(), 6);
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(state.isKonamiActive());
    EXPECT_TRUE(layer->findChildren<MarchingGooseView*>().isEmpty());

    // The board, the grid and "Move to..." share one pop-in.
    auto* board = qobject_cast<BoardView*>(window.contentView().detail()->boardView());
    ASSERT_TRUE(board && board->hooks().triggerGoose && board->hooks().gooseImage);
    EXPECT_TRUE(window.toolbar().operations().showToastyGoose);
    EXPECT_EQ(board->hooks().gooseImage(QStringLiteral("Goose_04")).height(), 1000);
    board->hooks().triggerGoose();
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.gooseOffset() == 150; }, 10000));
}

// The window keeps its curtain until it has risen, so both of its actions run.
TEST_F(MainWindowTest, TheOpeningCurtainFallsOverTheWindowAndGoesOnceItHasRisen)
{
    MainWindow window(*library, paths, environment);
    plugInAndShow(window);
    ContentViewState& state = window.state();

    state.setIntroCurtainDropping(true);
    const QPointer<CurtainTransitionView> curtain =
        qobject_cast<CurtainTransitionView*>(window.contentView().introCurtain());
    ASSERT_TRUE(curtain);
    EXPECT_EQ(curtain->spec().titleText, QStringLiteral("CALCULATING FATE"));
    EXPECT_EQ(curtain->geometry(), window.contentView().rect());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state.isIntroCurtainDropping(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return curtain.isNull(); }, 10000));
}

// A picture of the curtain down over the sample library, written only when
// BRINDLEMOOR_SHOTS names a folder.
TEST_F(MainWindowTest, ShotOfTheCurtainDownOverTheSampleLibrary)
{
    const ShotsFolder shots;
    if (!shots.isSet())
        GTEST_SKIP() << "BRINDLEMOOR_SHOTS names no folder";
    SampleLibrary::build(*library, {.gameCount = 60, .mediaFolder = dir.filePath(QStringLiteral("covers"))});
    library->processPendingChanges();
    MainWindow window(*library, paths, environment);
    window.resize(1400, 860);
    plugInAndShow(window);
    QTest::qWait(500);
    EXPECT_TRUE(shots.save(window, QStringLiteral("window-before-curtain")));

    window.state().setExitCurtainActive(true);
    const QPointer<CurtainTransitionView> curtain =
        qobject_cast<CurtainTransitionView*>(window.contentView().exitCurtain());
    ASSERT_TRUE(curtain);
    QTest::qWait(250);
    EXPECT_TRUE(shots.save(window, QStringLiteral("curtain-falling-over-window")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return curtain && !curtain->isMoving(); }, 10000));
    EXPECT_TRUE(shots.save(window, QStringLiteral("curtain-down-over-window")));
}

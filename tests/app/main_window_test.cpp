#include "app/main_window.h"
#include "app/subsystem_wiring.h"
#include "board/board_column_view.h"
#include "board/board_view.h"
#include "board/card_list_view.h"
#include "board/column_header.h"
#include "extras/fun_facts.h"
#include "extras/marching_goose_view.h"
#include "extras/today_in_history_sheet.h"
#include "gameshow/backlog_game_show_coordinator.h"
#include "gameshow/curtain_transition_view.h"
#include "gameshow/game_show_flow.h"
#include "gameshow/game_show_music.h"
#include "gameshow/show_audio_outputs.h"
#include "gameshow/wheel_of_destiny.h"
#include "gameshow/wheel_of_destiny_view.h"
#include "gameshow/wheel_sounds.h"
#include "mainwindow/api_rate_limit_banner.h"
#include "mainwindow/column_setup.h"
#include "mainwindow/content_view.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/detail_view.h"
#include "mainwindow/game_show_sequence.h"
#include "mainwindow/main_toolbar.h"
#include "mainwindow/marching_geese_layer.h"
#include "mainwindow/modal_presenter.h"
#include "mainwindow/refresh_notice.h"
#include "mainwindow/sidebar_view.h"
#include "mainwindow/startup_tasks.h"
#include "model/game.h"
#include "services/lookup_test_support.h"
#include "store/app_paths.h"
#include "support/board_package.h"
#include "support/hang_guard.h"
#include "support/library_fixture.h"
#include "support/sample_library.h"
#include "support/saved_grab.h"
#include "support/temp_dir.h"
#include "support/test_clock.h"
#include "transfer/library_import.h"

#include <QAbstractButton>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class MainWindowTest : public LookupTest
{
protected:
    // The daily history sheet would cover the window a second after it shows.
    MainWindowTest() { QSettings().setValue(ContentViewState::ShowHistoryOnStartupKey, false); }

    // The window over the test's library, with every part plugged in, shown.
    std::unique_ptr<MainWindow> showWindow()
    {
        library->processPendingChanges();
        auto window = std::make_unique<MainWindow>(*library, paths, environment);
        plugInSubsystems(*window, paths, {});
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get(), HangGuardMs));
        return window;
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
    const std::unique_ptr<MainWindow> shown = showWindow();
    MainWindow& window = *shown;
    auto* banner = window.findChild<APIRateLimitBanner*>();
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->isHidden());

    // What the card menu's "Refresh Metadata" calls.
    auto* board = qobject_cast<BoardView*>(window.contentView().detail()->boardView());
    ASSERT_TRUE(board);
    board->hooks().refreshSingleGame(game);
    ASSERT_TRUE(QTest::qWaitFor([&] { return banner->revealProgress() == 1.0; }, HangGuardMs));
    EXPECT_EQ(banner->text(), APIMonitor::rateLimitText(ServiceHost::RAWG));
    const QPoint top(window.contentView().width() / 2, 20);
    EXPECT_TRUE(banner->isAncestorOf(window.contentView().childAt(top)));
    EXPECT_EQ(banner->width(), window.contentView().width());

    // A narrow window wraps the text: the banner grows.
    const int wideHeight = banner->height();
    window.resize(380, window.height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return banner->width() == window.contentView().width(); }, HangGuardMs));
    EXPECT_GT(banner->height(), wideHeight);
    auto* close = banner->findChild<QAbstractButton*>(QStringLiteral("closeButton"));
    ASSERT_TRUE(close);
    QTest::mouseClick(close, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return banner->isHidden(); }, HangGuardMs));
    EXPECT_FALSE(monitor.rateLimitWarning());
    // The refresh also said it got nothing; closed, the notices give the top back to the board.
    auto* notice = window.findChild<RefreshNotice*>();
    ASSERT_TRUE(notice && notice->isVisible());
    QTest::mouseClick(notice->closeButton(), Qt::LeftButton);
    const QPoint boardTop = board->mapTo(&window.contentView(), QPoint(board->width() / 2, 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return board->isAncestorOf(window.contentView().childAt(boardTop)); }, HangGuardMs));
}

TEST_F(MainWindowTest, TheKeySequenceSetsTheGeeseMarchingAndAFinishedGamePopsOneIn)
{
    const std::unique_ptr<MainWindow> shown = showWindow();
    MainWindow& window = *shown;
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.gooseOffset() == 150; }, HangGuardMs));
}

// While the game show or the geese's march holds the window, a toolbar click starts
// nothing: no second curtain over the show, no add-game sheet over either. During the
// march the click lands on the dark layer, which ends the march.
TEST_F(MainWindowTest, AToolbarClickStartsNothingWhileTheShowOrTheMarchRuns)
{
    addColumn(*library, "Backlog");
    const std::unique_ptr<MainWindow> shown = showWindow();
    MainWindow& window = *shown;
    window.resize(1800, 700); // every button in the toolbar, none in its overflow menu
    ContentViewState& state = window.state();
    state.setFunEnabled(true);
    ToolbarOperations operations = window.toolbar().operations();
    operations.startBacklogRoulette = [&state] { startBacklogRoulette(state); };
    window.toolbar().setOperations(operations);
    const auto button = [&](const QString& text) {
        for (QToolButton* each : window.toolbar().findChildren<QToolButton*>())
            if (each->text() == text)
                return each;
        return static_cast<QToolButton*>(nullptr);
    };
    QToolButton* roulette = button(QStringLiteral("Backlog Roulette"));
    QToolButton* addGame = button(QStringLiteral("Add Game"));
    ASSERT_TRUE(roulette && addGame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return roulette->isVisible() && addGame->isVisible(); }, HangGuardMs));
    const auto click = [&](QWidget* target) {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, target->mapTo(&window, target->rect().center()));
    };

    state.setGameShowActive(true);
    click(roulette);
    click(addGame);
    EXPECT_FALSE(state.isIntroCurtainDropping());
    EXPECT_FALSE(state.targetColumn());
    state.setGameShowActive(false);

    state.setKonamiActive(true);
    click(addGame);
    EXPECT_FALSE(state.targetColumn());
    EXPECT_FALSE(state.isKonamiActive());

    // Once the layer has faded, the toolbar works again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.contentView().geeseLayer()->isHidden(); }, HangGuardMs));
    click(addGame);
    EXPECT_TRUE(state.targetColumn());
    state.setTargetColumn(nullptr);
}

// Offline, a card's "Refresh Metadata" says above the board that it got nothing and why;
// the board moves down under it and the sidebar stays uncovered.
TEST_F(MainWindowTest, ACardRefreshThatGetsNothingSaysSoAboveTheBoard)
{
    goOffline();
    Game* game = addGame(*library, addColumn(*library, "Backlog"), "Celeste");
    const std::unique_ptr<MainWindow> shown = showWindow();
    MainWindow& window = *shown;
    auto* notice = window.findChild<RefreshNotice*>();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isHidden());

    auto* board = qobject_cast<BoardView*>(window.contentView().detail()->boardView());
    ASSERT_TRUE(board);
    board->hooks().refreshSingleGame(game);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->isVisible(); }, HangGuardMs));
    EXPECT_TRUE(notice->text().contains("“Celeste”. The game services could not be reached."));
    const QPoint top(window.contentView().width() / 2, 10);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QWidget* shown = window.contentView().childAt(top);
        return shown == notice || notice->isAncestorOf(shown);
    }, HangGuardMs));
    SidebarView* sidebar = window.contentView().sidebar();
    const QPoint sidebarTop = sidebar->mapTo(&window.contentView(), QPoint(sidebar->width() / 2, 10));
    QWidget* atSidebarTop = window.contentView().childAt(sidebarTop);
    EXPECT_TRUE(atSidebarTop == sidebar || sidebar->isAncestorOf(atSidebarTop));
    const QRect noticeArea(notice->mapTo(&window.contentView(), QPoint()), notice->size());
    EXPECT_GT(board->mapTo(&window.contentView(), QPoint()).y(), noticeArea.bottom());

    QTest::mouseClick(notice->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(notice->isHidden());
}

// A backup of a board with empty, recoloured and collapsed columns, restored into a fresh
// home, shows every column of the board it came from.
TEST_F(MainWindowTest, ARestoredBackupShowsTheColumnsItCameFrom)
{
    TempDir sourceDir;
    const QString package = writeBoardPackage(sourceDir);
    withoutIGDB();
    ensureDefaultColumns(*library);
    const std::unique_ptr<MainWindow> shown = showWindow();
    MainWindow& window = *shown;
    window.resize(1300, 700);
    QCoro::waitFor(window.libraryImport().importBackupOrCSV(package));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.state().isImporting(); }, HangGuardMs));

    const auto column = [this](const QString& name) -> BoardColumn* {
        for (BoardColumn* column : library->columns())
            if (column->name() == name)
                return column;
        return nullptr;
    };
    auto* board = qobject_cast<BoardView*>(window.contentView().detail()->boardView());
    ASSERT_TRUE(board);
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->frames().size() == 6 && !board->isAnimatingWidths(); }, HangGuardMs));
    EXPECT_TRUE(board->columnView(column("On Hold")));
    EXPECT_TRUE(board->collapsedView(column("Dropped"))) << "Dropped comes back collapsed";
    BoardColumnView* backlog = board->columnView(column("Backlog"));
    ASSERT_TRUE(backlog);
    EXPECT_TRUE(QTest::qWaitFor([&] { return backlog->cardList()->model()->rowCount() == 3; }, HangGuardMs))
        << "the games joined the column the board had";
    EXPECT_TRUE(QTest::qWaitFor([&] { return backlog->header()->count() == 3; }, HangGuardMs)) << "and are counted";
    if (qEnvironmentVariableIsSet("BRINDLEMOOR_GRAB_DIR"))
        QTest::qWait(600); // the counts fade in; only the picture waits for them
    saveGrab(window.grab().toImage(), QStringLiteral("restored-backup"));
}

// In Fun Mode the sheet opens once a day at start-up and from the toolbar, each time a new
// sheet with a fact of the table; without Fun Mode neither shows it.
TEST_F(MainWindowTest, TheHistorySheetOpensAtStartUpAndFromTheToolbarInFunModeOnly)
{
    QSettings().setValue(ContentViewState::ShowHistoryOnStartupKey, true);
    QSettings().setValue(ContentViewState::LastHistoryShownDateKey, 0.0);
    MainWindow window(*library, paths, environment);
    plugInSubsystems(window, paths, {});
    window.contentView().startupTasks().setHistoryDelayMs(0);
    ContentViewState& state = window.state();
    state.setFunEnabled(true);
    const auto openSheet = [&] { return qobject_cast<TodayInHistorySheet*>(window.modals().dialog(Modal::HistorySheet)); };

    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return openSheet() && openSheet()->isVisible(); }, HangGuardMs));
    TodayInHistorySheet* first = openSheet();
    EXPECT_TRUE(funFacts().contains(first->funFact()));
    EXPECT_GT(state.lastHistoryShownDate(), 0.0);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_FALSE(state.isShowingHistorySheet());
    EXPECT_FALSE(openSheet());

    QToolButton* button = nullptr;
    for (QToolButton* candidate : window.toolbar().findChildren<QToolButton*>())
        if (candidate->text() == QStringLiteral("Today in History"))
            button = candidate;
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isVisibleTo(&window));
    button->click();
    ASSERT_TRUE(openSheet());
    EXPECT_TRUE(funFacts().contains(openSheet()->funFact()));
    openSheet()->reject();
    EXPECT_FALSE(state.isShowingHistorySheet());

    state.setFunEnabled(false);
    // The toolbar lays its entries out again on its next turn.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !button->isVisibleTo(&window); }, HangGuardMs));
    state.setShowingHistorySheet(true);
    EXPECT_FALSE(openSheet());
}

// The window keeps its curtain until it has risen, so both of its actions run.
TEST_F(MainWindowTest, TheOpeningCurtainFallsOverTheWindowAndGoesOnceItHasRisen)
{
    const std::unique_ptr<MainWindow> shown = showWindow();
    MainWindow& window = *shown;
    ContentViewState& state = window.state();

    state.setIntroCurtainDropping(true);
    const QPointer<CurtainTransitionView> curtain =
        qobject_cast<CurtainTransitionView*>(window.contentView().introCurtain());
    ASSERT_TRUE(curtain);
    EXPECT_EQ(curtain->spec().titleText, QStringLiteral("CALCULATING FATE"));
    EXPECT_EQ(curtain->geometry(), window.contentView().rect());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state.isIntroCurtainDropping(); }, HangGuardMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return curtain.isNull(); }, HangGuardMs));
}

// Pictures of the curtain coming down over the sample library, taken only when
// BRINDLEMOOR_GRAB_DIR names a folder.
TEST_F(MainWindowTest, PicturesOfTheCurtainDownOverTheSampleLibrary)
{
    if (grabFolder().isEmpty())
        GTEST_SKIP() << "BRINDLEMOOR_GRAB_DIR names no folder";
    SampleLibrary::build(*library, {.gameCount = 60, .mediaFolder = dir.filePath(QStringLiteral("covers"))});
    const std::unique_ptr<MainWindow> shown = showWindow();
    MainWindow& window = *shown;
    window.resize(1400, 860);
    QTest::qWait(500);
    saveGrab(window.grab().toImage(), QStringLiteral("window-before-curtain"));

    window.state().setExitCurtainActive(true);
    const QPointer<CurtainTransitionView> curtain =
        qobject_cast<CurtainTransitionView*>(window.contentView().exitCurtain());
    ASSERT_TRUE(curtain);
    QTest::qWait(250);
    saveGrab(window.grab().toImage(), QStringLiteral("curtain-falling-over-window"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return curtain && !curtain->isMoving(); }, HangGuardMs));
    saveGrab(window.grab().toImage(), QStringLiteral("curtain-down-over-window"));
}

// "Backlog Roulette" from the toolbar: the opening curtain, the show behind it, the survey,
// the show's own curtain, the wheel, and the accepted game in the inspector once the
// closing curtain is down. The show's steps run on a test clock, the window's curtains on
// the system's.
TEST_F(MainWindowTest, BacklogRouletteRunsAWholeShowFromTheToolbarAndOpensTheAcceptedGame)
{
    BoardColumn* backlog = addColumn(*library, "Backlog", 0, ColumnCategory::Backlog);
    const QList<Game*> games{addGame(*library, backlog, "Celeste"), addGame(*library, backlog, "Hades")};
    addGame(*library, addColumn(*library, "Completed", 1, ColumnCategory::Finished), "Portal");
    ShowAudio audio;
    TestClock clock;
    library->processPendingChanges();
    MainWindow window(*library, paths, environment);
    plugInSubsystems(window, paths, {});
    plugInGameShow(window, audio, clock);
    window.resize(1400, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, HangGuardMs));
    ContentViewState& state = window.state();
    const auto shoot = [&](const QString& name) { saveGrab(window.grab().toImage(), name); };

    QToolButton* roulette = nullptr;
    for (QToolButton* candidate : window.toolbar().findChildren<QToolButton*>())
        if (candidate->text() == QStringLiteral("Backlog Roulette"))
            roulette = candidate;
    ASSERT_TRUE(roulette);
    ASSERT_TRUE(roulette->isVisibleTo(&window));
    roulette->click();
    EXPECT_TRUE(state.isIntroCurtainDropping());
    ASSERT_TRUE(window.contentView().introCurtain());
    if (!grabFolder().isEmpty())
        QTest::qWait(1000); // the curtain is halfway down; only the picture waits for it
    shoot(QStringLiteral("show-opening-curtain"));

    BacklogGameShowCoordinator* show = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        show = qobject_cast<BacklogGameShowCoordinator*>(window.contentView().gameShowView());
        return show != nullptr;
    }, HangGuardMs));
    EXPECT_EQ(show->flow().pool(), games);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isIntroCurtainDropping(); }, HangGuardMs));
    clock.advance(2);
    shoot(QStringLiteral("show-survey"));

    GameShowFlow& flow = show->flow();
    while (!flow.isCurtainActive())
        flow.answer(flow.options().last());
    clock.advance(1);
    shoot(QStringLiteral("show-survey-to-wheel-curtain"));
    clock.advance(CurtainTransitionView::CompleteAt);
    ASSERT_TRUE(show->wheel());
    EXPECT_FALSE(show->curtain());

    WheelOfDestiny& wheel = show->wheel()->wheel();
    for (int spins = 0; spins < 50 && !wheel.winner(); ++spins) {
        wheel.spin();
        clock.advance(WheelOfDestiny::RevealAt + 1);
    }
    Game* winner = wheel.winner();
    ASSERT_TRUE(winner);
    wheel.accept();
    EXPECT_TRUE(state.isExitCurtainActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.selectedGame() == winner; }, HangGuardMs));
    EXPECT_TRUE(state.isInspectorVisible());
    EXPECT_FALSE(window.contentView().gameShowView());
    shoot(QStringLiteral("show-closing-curtain"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isExitCurtainActive(); }, HangGuardMs));
    EXPECT_FALSE(window.contentView().exitCurtain());
    EXPECT_EQ(state.exitWinningGame(), nullptr);
}

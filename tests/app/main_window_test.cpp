#include "app/main_window.h"
#include "app/subsystem_wiring.h"
#include "board/board_column_view.h"
#include "board/board_view.h"
#include "board/card_list_view.h"
#include "board/column_header.h"
#include "extras/marching_goose_view.h"
#include "mainwindow/api_rate_limit_banner.h"
#include "mainwindow/column_setup.h"
#include "mainwindow/content_view.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/detail_view.h"
#include "mainwindow/main_toolbar.h"
#include "mainwindow/marching_geese_layer.h"
#include "mainwindow/refresh_notice.h"
#include "model/game.h"
#include "services/lookup_test_support.h"
#include "store/app_paths.h"
#include "support/library_fixture.h"
#include "support/saved_grab.h"
#include "support/temp_dir.h"
#include "transfer/library_export.h"
#include "transfer/library_import.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MainWindowTest : public LookupTest
{
protected:
    TempDir dir;
    std::unique_ptr<ModelContext> library = openLibrary(dir.filePath(QStringLiteral("default.store")));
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
    const AppPaths paths(dir.path());
    MainWindow window(*library, paths, environment);
    plugInSubsystems(window, paths, {});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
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
    // The refresh also said it got nothing; closed, the notices give the top back to the board.
    auto* notice = window.findChild<RefreshNotice*>();
    ASSERT_TRUE(notice && notice->isVisible());
    QTest::mouseClick(notice->closeButton(), Qt::LeftButton);
    const QPoint boardTop = board->mapTo(&window.contentView(), QPoint(board->width() / 2, 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return board->isAncestorOf(window.contentView().childAt(boardTop)); }));
}

TEST_F(MainWindowTest, TheKeySequenceSetsTheGeeseMarchingAndAFinishedGamePopsOneIn)
{
    const AppPaths paths(dir.path());
    MainWindow window(*library, paths, environment);
    plugInSubsystems(window, paths, {});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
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

// Offline, a card's "Refresh Metadata" says over the board that it got nothing and why.
TEST_F(MainWindowTest, ACardRefreshThatGetsNothingSaysSoOverTheBoard)
{
    goOffline();
    Game* game = addGame(*library, addColumn(*library, "Backlog"), "Celeste");
    library->processPendingChanges();
    const AppPaths paths(dir.path());
    MainWindow window(*library, paths, environment);
    plugInSubsystems(window, paths, {});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* notice = window.findChild<RefreshNotice*>();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isHidden());

    auto* board = qobject_cast<BoardView*>(window.contentView().detail()->boardView());
    ASSERT_TRUE(board);
    board->hooks().refreshSingleGame(game);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->isVisible(); }, 20000));
    EXPECT_TRUE(notice->text().contains("“Celeste”. The game services could not be reached."));
    const QPoint top(window.contentView().width() / 2, 10);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QWidget* shown = window.contentView().childAt(top);
        return shown == notice || notice->isAncestorOf(shown);
    }));

    QTest::mouseClick(notice->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(notice->isHidden());
}

// A backup of a board with an empty, recoloured, collapsed column, restored into a fresh
// home, shows every column of the board it came from.
TEST_F(MainWindowTest, ARestoredBackupShowsTheColumnsItCameFrom)
{
    TempDir sourceDir;
    const AppPaths sourcePaths(sourceDir.path());
    auto source = openLibrary(sourceDir.filePath(QStringLiteral("default.store")));
    BoardColumn* wishlist = addColumn(*source, "Wishlist", 0, ColumnCategory::Wishlist);
    wishlist->setColorHex("#BF5AF2");
    BoardColumn* backlog = addColumn(*source, "Backlog", 1, ColumnCategory::Backlog);
    for (const char* title : {"Celeste", "Hades", "Outer Wilds"})
        addGame(*source, backlog, title, backlog->games().size())->setCoverURL("https://images.example/x.jpg");
    addGame(*source, wishlist, "Hollow Knight: Silksong")->setCoverURL("https://images.example/y.jpg");
    BoardColumn* onHold = addColumn(*source, "On Hold", 2);
    onHold->setColorHex("#FF9F0A");
    BoardColumn* dropped = addColumn(*source, "Dropped", 3, ColumnCategory::Abandoned);
    dropped->setColorHex("#8E8E93");
    dropped->setIsCollapsed(true);
    source->processPendingChanges();
    LibraryExport exporter(*source, sourcePaths);
    ASSERT_TRUE(exporter.prepare());
    const QString package = sourceDir.filePath(QStringLiteral("Board.brindlebackup"));
    ASSERT_TRUE(exporter.save(package));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !exporter.isWriting(); }, 20000));

    withoutIGDB();
    ensureDefaultColumns(*library);
    library->processPendingChanges();
    const AppPaths paths(dir.path());
    MainWindow window(*library, paths, environment);
    plugInSubsystems(window, paths, {});
    window.resize(1300, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoro::waitFor(window.libraryImport().importBackupOrCSV(package));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.state().isImporting(); }, 20000));

    QList<BoardColumn*> columns = library->columns();
    std::sort(columns.begin(), columns.end(), [](auto* a, auto* b) { return a->order() < b->order(); });
    QStringList names;
    for (const BoardColumn* column : columns)
        names << column->name();
    EXPECT_EQ(names, (QStringList{"Wishlist", "Backlog", "On Hold", "Dropped", "Playing", "Completed"}));
    auto* board = qobject_cast<BoardView*>(window.contentView().detail()->boardView());
    ASSERT_TRUE(board);
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->frames().size() == 6 && !board->isAnimatingWidths(); }, 10000));
    EXPECT_TRUE(board->collapsedView(columns[3])) << "Dropped comes back collapsed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return board->columnView(columns[1])->cardList()->model()->rowCount() == 3; }))
        << "the games joined the column the board had";
    EXPECT_TRUE(QTest::qWaitFor([&] { return board->columnView(columns[1])->header()->count() == 3; }))
        << "and are counted";
    if (qEnvironmentVariableIsSet("BRINDLEMOOR_GRAB_DIR"))
        QTest::qWait(600); // the counts fade in; only the picture waits for them
    saveGrab(window.grab().toImage(), QStringLiteral("restored-backup"));
}

#include "app/main_window.h"
#include "app/subsystem_wiring.h"
#include "board/board_view.h"
#include "mainwindow/api_rate_limit_banner.h"
#include "mainwindow/content_view.h"
#include "mainwindow/detail_view.h"
#include "mainwindow/refresh_notice.h"
#include "model/game.h"
#include "services/lookup_test_support.h"
#include "store/app_paths.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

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

#include "board/board_column_view.h"
#include "board/board_view.h"
#include "board/card_list_view.h"
#include "mainwindow/api_rate_limit_banner.h"
#include "mainwindow/blur_veil.h"
#include "mainwindow/content_view.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/detail_view.h"
#include "mainwindow/inspector_slot.h"
#include "mainwindow/marching_geese_layer.h"
#include "mainwindow/notice_host.h"
#include "mainwindow/sidebar_view.h"
#include "mainwindow/startup_tasks.h"
#include "model/board_column.h"
#include "model/game.h"
#include "services/api_monitor.h"
#include "services/rate_limiter.h"
#include "support/hang_guard.h"
#include "window_state_fixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollArea>
#include <QSplitter>
#include <QTest>
#include <QToolBar>

namespace {

class ContentViewTest : public WindowStateTest
{
protected:
    void SetUp() override
    {
        WindowStateTest::SetUp();
        window.resize(1280, 900);
        content = new ContentView(*state, files.filePath(QStringLiteral("Documents")));
        window.setCentralWidget(content);
        content->startupTasks().setHistoryDelayMs(0);
    }

    void show()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, HangGuardMs));
        endTurn();
    }

    // A game in the first starter column.
    Game* anyGame()
    {
        if (context->games().isEmpty()) {
            ensureColumns();
            addGame(*context, context->columns().constFirst(), QStringLiteral("Outer Wilds"));
            endTurn();
        }
        return context->games().constFirst();
    }
    void ensureColumns()
    {
        if (context->columns().isEmpty())
            addColumn(*context, QStringLiteral("Backlog"));
    }

    InspectorSlot* slot() const { return content->detail()->inspectorSlot(); }

    void showActive()
    {
        show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, HangGuardMs));
    }

    // A key as the keyboard sends it: to the focus widget, then up to its parents.
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    std::string selectedTitle() const
    {
        return state->selectedGame() ? state->selectedGame()->title().toStdString() : std::string();
    }

    TempDir files;
    QMainWindow window;
    ContentView* content = nullptr;
};

} // namespace

TEST_F(ContentViewTest, ShowsTheSidebarBesideTheDetailAndRunsTheStartUp)
{
    show();
    EXPECT_EQ(context->columns().size(), 3); // the starter board
    EXPECT_TRUE(content->splitView()->isVisible());
    EXPECT_EQ(content->splitView()->geometry(), content->rect());
    EXPECT_EQ(content->sidebar()->width(), SidebarView::IdealWidth);
    EXPECT_EQ(content->sidebar()->minimumWidth(), SidebarView::MinimumWidth);
    EXPECT_EQ(content->sidebar()->maximumWidth(), SidebarView::MaximumWidth);

    // The detail has the keyboard focus, in step with the flag.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, HangGuardMs));
    EXPECT_EQ(QApplication::focusWidget(), content->detail());
    EXPECT_TRUE(state->isBoardFocused());
}

// What the first frame does not show waits for it, and comes in the turns after the
// window is on screen: here the once-per-installation lock of every cover.
TEST_F(ContentViewTest, TheStartUpFinishesOnceTheFirstFrameIsOnScreen)
{
    Game* game = anyGame();
    ASSERT_NE(game->isCustomMainCoverLockedRaw(), true);
    show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return game->isCustomMainCoverLockedRaw() == true; }, HangGuardMs));
    EXPECT_EQ(game->isCustomVerticalCoverLockedRaw(), true);
}

TEST_F(ContentViewTest, TheMainAreaShowsTheGridOnlyForExactlyCollection)
{
    auto* board = new QLabel(QStringLiteral("board"));
    auto* grid = new QLabel(QStringLiteral("grid"));
    content->setBoardView(board);
    content->setCollectionView(grid);
    show();
    EXPECT_EQ(content->detail()->mainAreaView(), board);

    const std::pair<QString, QWidget*> cases[] = {
        {QStringLiteral("collection"), grid},
        {QStringLiteral("Collection"), board},
        {QStringLiteral("grid"), board},
        {QString(), board},
        {QStringLiteral("collection"), grid},
    };
    for (const auto& [mode, expected] : cases) {
        state->setSelectedViewMode(mode);
        EXPECT_EQ(content->detail()->mainAreaView(), expected) << mode.toStdString();
        EXPECT_TRUE(expected->isVisible());
    }
    state->setSelectedViewMode(QStringLiteral("board"));
    EXPECT_EQ(content->detail()->mainAreaView(), board);
}

TEST_F(ContentViewTest, TheInspectorShowsOnlyWhileVisibleWithASelectedGame)
{
    QList<Game*> inspected;
    content->setInspectorFactory([&](Game* game, ContentViewState&) {
        inspected << game;
        auto* panel = new QLineEdit(game->title());
        panel->setFixedWidth(360);
        return panel;
    });
    show();
    Game* game = anyGame();
    Game* other = addGame(*context, context->columns().constFirst(), QStringLiteral("Tunic"));
    endTurn();

    state->setInspectorVisible(true);
    EXPECT_FALSE(slot()->isPresented()); // no game selected
    state->setInspectorVisible(false);
    state->setSelectedGame(game);
    EXPECT_FALSE(slot()->isPresented()); // a game, but not visible

    state->setInspectorVisible(true);
    ASSERT_TRUE(slot()->isPresented());
    EXPECT_EQ(inspected, QList<Game*>{game});
    ASSERT_TRUE(QTest::qWaitFor([&] { return slot()->reveal() == 1; }, HangGuardMs));
    EXPECT_EQ(slot()->width(), 361); // the divider and the panel at its own width
    EXPECT_EQ(slot()->geometry().right(), content->detail()->rect().right());

    state->setSelectedGame(other);
    EXPECT_EQ(inspected, (QList<Game*>{game, other}));
    EXPECT_EQ(qobject_cast<QLineEdit*>(slot()->inspector())->text(), QStringLiteral("Tunic"));

    // Clearing the selection hides the inspector, which slides out.
    state->setSelectedGame(nullptr);
    EXPECT_FALSE(slot()->isPresented());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slot()->isLeaving(); }, HangGuardMs));
    EXPECT_TRUE(slot()->isHidden());
    EXPECT_EQ(slot()->inspector(), nullptr);
}

// Closed (by Escape, as by its close button: both hide it through the state), the
// inspector gives its room to the board at once: in that same turn the board spans the
// detail and has its columns across it, so its next frame is whole; a picture of the
// inspector slides out over it, and then goes with the inspector.
TEST_F(ContentViewTest, ClosingTheInspectorGivesTheBoardItsRoomAtOnce)
{
    content->setInspectorFactory([](Game*, ContentViewState&) {
        auto* panel = new QLineEdit;
        panel->setFixedWidth(360);
        return panel;
    });
    auto* board = new BoardView(*state);
    content->setBoardView(board);
    showActive();
    for (int i = 0; i < 6; ++i)
        addColumn(*context, QStringLiteral("Column %1").arg(i), i + 1);
    endTurn();
    state->setSelectedGame(anyGame());
    state->setInspectorVisible(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return slot()->reveal() == 1; }, HangGuardMs));
    ASSERT_LT(board->width(), content->detail()->width());
    content->detail()->setFocus();

    press(Qt::Key_Escape);
    EXPECT_FALSE(state->isInspectorVisible());
    EXPECT_EQ(board->width(), content->detail()->width());
    EXPECT_TRUE(slot()->isHidden());
    EXPECT_TRUE(slot()->isLeaving());
    EXPECT_GT(slot()->reveal(), 0);
    // The columns in sight reach across the room the inspector left.
    QRect columns;
    for (const ColumnFrame* frame : board->frames()) {
        if (frame->isVisible())
            columns |= frame->geometry().translated(board->scrollArea()->widget()->pos());
    }
    EXPECT_GE(columns.right(), board->width() - 1);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !slot()->isLeaving(); }, HangGuardMs));
    EXPECT_EQ(slot()->reveal(), 0);
    EXPECT_EQ(slot()->inspector(), nullptr);
}

TEST_F(ContentViewTest, FocusInTheInspectorIsNotBoardFocus)
{
    content->setInspectorFactory([](Game*, ContentViewState&) { return new QLineEdit; });
    show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, HangGuardMs));
    state->setSelectedGame(anyGame());
    state->setInspectorVisible(true);

    slot()->inspector()->setFocus();
    EXPECT_FALSE(state->isBoardFocused());
    content->sidebar()->setFocus();
    EXPECT_FALSE(state->isBoardFocused());

    state->setBoardFocused(true);
    EXPECT_EQ(QApplication::focusWidget(), content->detail());
}

// The start-up runs on every show, and the key monitor lives from a show to the next hide.
TEST_F(ContentViewTest, ShowingAndHidingInstallsAndRemovesTheKeyMonitor)
{
    QList<double> widths;
    content->setKeyMonitorInstaller([&](double width) {
        widths << width;
        return std::make_unique<KeyMonitor>();
    });
    show();
    EXPECT_EQ(widths, QList<double>{double(content->width())});
    EXPECT_TRUE(content->startupTasks().hasKeyMonitor());

    window.hide();
    EXPECT_FALSE(content->startupTasks().hasKeyMonitor());
    show();
    EXPECT_EQ(widths.size(), 2);
    EXPECT_TRUE(content->startupTasks().hasKeyMonitor());
}

TEST_F(ContentViewTest, TheGameShowAndItsCurtainsAreLayeredOverTheWindow)
{
    QList<CurtainSpec> curtains;
    content->setCurtainFactory([&](const CurtainSpec& curtain) {
        curtains << curtain;
        return new QLabel(curtain.titleText);
    });
    std::function<void(Game*)> exitShow;
    content->setGameShowFactory([&](ContentViewState&, std::function<void(Game*)> exitAction) {
        exitShow = std::move(exitAction);
        return new QLabel(QStringLiteral("show"));
    });
    show();
    Game* game = anyGame();
    const auto isOnTop = [&](QWidget* layer) { return content->childAt(content->rect().center()) == layer; };

    state->setIntroCurtainDropping(true);
    ASSERT_TRUE(content->introCurtain());
    EXPECT_TRUE(isOnTop(content->introCurtain()));
    state->setGameShowActive(true);
    EXPECT_FALSE(content->splitView()->isVisible());
    ASSERT_TRUE(content->gameShowView());
    curtains.constLast().onComplete();
    endTurn();
    EXPECT_FALSE(content->introCurtain());
    EXPECT_TRUE(isOnTop(content->gameShowView()));

    exitShow(game);
    ASSERT_TRUE(content->exitCurtain());
    EXPECT_EQ(curtains.constLast().titleText, QStringLiteral("UNCALCULATING FATE"));
    EXPECT_TRUE(isOnTop(content->exitCurtain()));
    curtains.constLast().onCurtainDown();
    EXPECT_TRUE(content->splitView()->isVisible());
    EXPECT_FALSE(content->gameShowView());
    EXPECT_EQ(state->selectedGame(), game);
    curtains.constLast().onComplete();
    EXPECT_FALSE(content->exitCurtain());
}

// The march covers the whole window, toolbar too: the window blurred, under a dark layer
// that takes the clicks meant for what lies beneath, until one ends the march.
TEST_F(ContentViewTest, MarchingGeeseDarkenAndBlurTheWholeWindowUntilTheDarkLayerIsClicked)
{
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Tools"));
    int toolClicks = 0;
    toolbar->addAction(QStringLiteral("Tool"), [&] { ++toolClicks; });
    show();
    const QPoint tool = toolbar->widgetForAction(toolbar->actions().constFirst())->geometry().center() + toolbar->pos();
    const QPoint bar(toolbar->geometry().right() - 4, toolbar->geometry().center().y());
    const auto lightness = [&](const QPoint& at) { return window.grab().toImage().pixelColor(at).lightness(); };
    const int toolbarLightness = lightness(bar);

    state->setKonamiActive(true);
    MarchingGeeseLayer* geese = content->geeseLayer();
    geese->addGooseView(new QLabel(QStringLiteral("goose")));
    EXPECT_TRUE(geese->isVisible());
    EXPECT_EQ(geese->geometry(), window.rect());
    ASSERT_TRUE(QTest::qWaitFor([&] { return content->blurVeil()->radius() == 12; }, HangGuardMs));
    EXPECT_TRUE(content->blurVeil()->isVisible());
    EXPECT_EQ(content->blurVeil()->geometry(), window.rect());
    EXPECT_TRUE(QTest::qWaitFor([&] { return lightness(bar) < toolbarLightness * 0.5; }, HangGuardMs))
        << toolbarLightness << " then " << lightness(bar);

    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, tool);
    EXPECT_EQ(toolClicks, 0);
    EXPECT_FALSE(state->isKonamiActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return geese->isHidden() && content->blurVeil()->isHidden(); }, HangGuardMs));
    EXPECT_EQ(content->blurVeil()->radius(), 0);
    EXPECT_TRUE(geese->findChildren<QLabel*>().isEmpty());
}

TEST_F(ContentViewTest, NoticesStackAtTheTopAndTakeNoSpaceWhileHidden)
{
    show();
    NoticeHost* host = content->noticeHost();
    EXPECT_EQ(host->height(), 0);
    auto* first = new QLabel(QStringLiteral("first"));
    first->setFixedHeight(40);
    auto* second = new QLabel(QStringLiteral("second"));
    second->setFixedHeight(30);
    host->addNotice(first);
    host->addNotice(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->geometry() == QRect(0, 0, content->width(), 70); }, HangGuardMs));
    EXPECT_EQ(second->geometry().top(), 40);

    first->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->height() == 30; }, HangGuardMs));
    EXPECT_EQ(second->geometry().top(), 0);
    second->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->height() == 0; }, HangGuardMs));

    // In front of every layer, following the width.
    state->setKonamiActive(true);
    first->show();
    window.resize(1000, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->geometry() == QRect(0, 0, content->width(), 40); }, HangGuardMs));
    EXPECT_EQ(content->childAt(QPoint(10, 10)), first);
}

// A notice of the bar pushes the layers down rather than covering them: the sidebar's
// first heading stays in sight below it, the game show starts below it too, and the
// notices laid over the layers lie under the bar. Hidden, it gives the room back.
TEST_F(ContentViewTest, NoticesOfTheBarTakeTheirRoomAboveTheLayers)
{
    show();
    auto* warning = new QLabel(QStringLiteral("warning"));
    warning->setFixedHeight(36);
    content->noticeBar()->addNotice(warning);
    auto* overlay = new QLabel(QStringLiteral("overlay"));
    overlay->setFixedHeight(20);
    content->noticeHost()->addNotice(overlay);
    ASSERT_TRUE(QTest::qWaitFor([&] { return content->splitView()->y() == 36; }, HangGuardMs));

    EXPECT_EQ(content->splitView()->geometry(), content->rect().adjusted(0, 36, 0, 0));
    EXPECT_EQ(content->noticeHost()->geometry(), QRect(0, 36, content->width(), 20));
    const QRect warningArea(warning->mapTo(content, QPoint(0, 0)), warning->size());
    SidebarView* sidebar = content->sidebar();
    const QRect heading = sidebar->visualRect(sidebar->model()->index(0, 0));
    ASSERT_TRUE(sidebar->isSectionHeader(sidebar->model()->index(0, 0)));
    EXPECT_FALSE(warningArea.intersects(QRect(sidebar->viewport()->mapTo(content, heading.topLeft()), heading.size())));
    content->setGameShowFactory([](ContentViewState&, std::function<void(Game*)>) { return new QWidget; });
    state->setGameShowActive(true);
    ASSERT_TRUE(content->gameShowView());
    EXPECT_EQ(content->gameShowView()->geometry(), content->rect().adjusted(0, 36, 0, 0));
    state->setGameShowActive(false);

    // The bar follows the width and the warning's height.
    window.resize(1000, 700);
    warning->setFixedHeight(50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return content->splitView()->y() == 50; }, HangGuardMs));
    EXPECT_EQ(content->splitView()->width(), content->width());
    EXPECT_EQ(content->noticeHost()->y(), 50);

    warning->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return content->splitView()->geometry() == content->rect(); }, HangGuardMs));
    EXPECT_EQ(content->noticeHost()->y(), 0);
}

// The board takes no focus, so a click on a card leaves it on the detail, where the
// arrows walk the column (keeping the selected card in sight), Space opens the inspector
// and Escape closes it, then clears the selection.
TEST_F(ContentViewTest, KeysOnTheBoardDriveTheSelectionAndTheInspector)
{
    auto* board = new BoardView(*state);
    content->setBoardView(board);
    showActive();
    BoardColumn* backlog = state->columns().constFirst();
    for (int i = 0; i < 20; ++i)
        addGame(*context, backlog, QStringLiteral("Game %1").arg(i, 2, 10, QLatin1Char('0')), i);
    endTurn();
    endTurn();

    for (const QWidget* widget : board->findChildren<QWidget*>()) {
        if (widget->window() == &window) {
            EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus) << widget->metaObject()->className();
        }
    }

    CardListView* list = board->columnView(backlog)->cardList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(selectedTitle(), "Game 00");
    EXPECT_TRUE(state->isInspectorVisible());
    EXPECT_EQ(QApplication::focusWidget(), content->detail());

    for (int i = 0; i < 25; ++i) // past the end: no wrap
        press(Qt::Key_Down);
    EXPECT_EQ(selectedTitle(), "Game 19");
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->model()->index(19, 0))));
    press(Qt::Key_Up);
    EXPECT_EQ(selectedTitle(), "Game 18");
    EXPECT_TRUE(state->isInspectorVisible());

    press(Qt::Key_Escape);
    EXPECT_FALSE(state->isInspectorVisible());
    press(Qt::Key_Space);
    EXPECT_TRUE(state->isInspectorVisible());
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    EXPECT_EQ(state->selectedGame(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), content->detail());
}

// A text field keeps the keys: in the window's toolbar, or in the inspector.
TEST_F(ContentViewTest, AFocusedTextFieldKeepsTheKeys)
{
    auto* toolbarField = new QLineEdit;
    window.addToolBar(QStringLiteral("Search"))->addWidget(toolbarField);
    content->setInspectorFactory([](Game*, ContentViewState&) { return new QLineEdit; });
    showActive();
    BoardColumn* backlog = state->columns().constFirst();
    for (const char* title : {"Celeste", "Hades", "Tunic"})
        addGame(*context, backlog, QString::fromLatin1(title), backlog->games().size());
    endTurn();
    state->setSelectedGame(backlog->games().at(1));

    for (const bool inInspector : {false, true}) {
        SCOPED_TRACE(inInspector ? "inspector field" : "toolbar field");
        state->setInspectorVisible(inInspector);
        QLineEdit* field = inInspector ? qobject_cast<QLineEdit*>(slot()->inspector()) : toolbarField;
        ASSERT_TRUE(field);
        field->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), field);
        EXPECT_FALSE(state->isBoardFocused());

        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Up, Qt::Key_Down, Qt::Key_Escape, Qt::Key_Escape})
            press(key);
        EXPECT_EQ(field->text(), QStringLiteral(" "));
        EXPECT_EQ(selectedTitle(), "Hades");
        EXPECT_EQ(state->isInspectorVisible(), inInspector);
        EXPECT_EQ(QApplication::focusWidget(), field);
    }
}

// The banner lies over every layer: here in front of the opening curtain, which is in
// front of the game show.
TEST_F(ContentViewTest, TheRateLimitBannerIsInFrontOfTheCurtains)
{
    content->setCurtainFactory([](const CurtainSpec& curtain) { return new QLabel(curtain.titleText); });
    content->setGameShowFactory([](ContentViewState&, std::function<void(Game*)>) { return new QLabel; });
    RateLimiter rateLimiter;
    APIMonitor monitor(rateLimiter);
    auto* banner = new APIRateLimitBanner(monitor);
    content->noticeHost()->addNotice(banner);
    show();
    state->setIntroCurtainDropping(true);
    state->setGameShowActive(true);
    ASSERT_TRUE(content->introCurtain());
    const QPoint underBanner(content->width() / 2, 20);
    EXPECT_EQ(content->childAt(underBanner), content->introCurtain());

    monitor.report(429, ServiceHost::RAWG);
    ASSERT_TRUE(QTest::qWaitFor([&] { return banner->revealProgress() == 1.0; }, HangGuardMs));
    EXPECT_TRUE(banner->isAncestorOf(content->childAt(underBanner)));
    EXPECT_EQ(banner->mapTo(content, QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(banner->width(), content->width());
    // Below the banner the curtain still shows.
    EXPECT_EQ(content->childAt(QPoint(content->width() / 2, banner->height() + 20)), content->introCurtain());
}

#include "app_test_support.h"

#include "app/app_events.h"
#include "app/brindlemoor_app.h"
#include "app/main_window.h"
#include "board/board_view.h"
#include "extras/about_view.h"
#include "mainwindow/content_view_state.h"
#include "store/model_context.h"
#include "support/memory_credential_store.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

namespace {

QList<QMessageBox*> openAlerts(QWidget* window)
{
    QList<QMessageBox*> alerts;
    for (QMessageBox* box : window->findChildren<QMessageBox*>())
        if (box->isVisible())
            alerts << box;
    return alerts;
}

QAction* menuAction(QMainWindow* window, const QString& text)
{
    for (QAction* action : window->menuBar()->findChildren<QAction*>())
        if (action->text() == text)
            return action;
    return nullptr;
}

QList<AboutView*> openAboutWindows()
{
    QList<AboutView*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* about = qobject_cast<AboutView*>(widget); about && about->isVisible())
            windows << about;
    return windows;
}

void processDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class BrindlemoorAppTest : public ::testing::Test
{
protected:
    AppFolders app;
    MemoryCredentialStore credentials;

    std::unique_ptr<BrindlemoorApp> startApp()
    {
        auto brindlemoor = std::make_unique<BrindlemoorApp>(app.paths, app.settings, credentials);
        const std::optional<QString> fatal = brindlemoor->start();
        EXPECT_FALSE(fatal) << fatal.value_or(QString()).toStdString();
        return brindlemoor;
    }
};

} // namespace

TEST_F(BrindlemoorAppTest, StartsWithTheLibraryOpenAndTheCredentialsMoved)
{
    app.settings.setValue(QStringLiteral("rawgAPIKey"), QStringLiteral("rawg-key"));
    auto brindlemoor = startApp();
    ASSERT_TRUE(brindlemoor->modelContext());
    EXPECT_EQ(credentials.value(QStringLiteral("rawgAPIKey")), QStringLiteral("rawg-key"));
    EXPECT_FALSE(app.settings.contains(QStringLiteral("rawgAPIKey")));

    MainWindow* window = brindlemoor->showMainWindow();
    EXPECT_EQ(&window->modelContext(), brindlemoor->modelContext());
    EXPECT_EQ(window->state().modelContext(), brindlemoor->modelContext());
    EXPECT_TRUE(window->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(openAlerts(window).isEmpty());
}

// The message waits in the settings until a main window is shown (also across a quit
// before any window), is shown in one alert, and is gone from the settings at once.
TEST_F(BrindlemoorAppTest, TheRecoveryAlertIsShownOnce)
{
    writeFile(app.paths.storeFile(), garbageBytes(4096, 9));
    startApp().reset(); // quits before any window
    ASSERT_EQ(app.recoveryFolders().size(), 1);
    const QString message =
        ResetWithBackup + app.paths.recoveryFolder() + QLatin1Char('/') + app.recoveryFolders().constFirst();
    EXPECT_EQ(app.pendingMessage(), message);

    auto brindlemoor = startApp();
    MainWindow* window = brindlemoor->showMainWindow();
    EXPECT_FALSE(app.hasPendingMessage());
    QCoreApplication::processEvents();
    QList<QMessageBox*> alerts = openAlerts(window);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0]->windowTitle(), QStringLiteral("Game Library Reset"));
    EXPECT_EQ(alerts[0]->text(), QStringLiteral("Game Library Reset"));
    EXPECT_EQ(alerts[0]->informativeText(), message);
    ASSERT_EQ(alerts[0]->buttons().size(), 1);
    EXPECT_EQ(alerts[0]->buttons()[0]->text().remove(QLatin1Char('&')), QStringLiteral("OK"));

    QTest::keyClick(alerts[0], Qt::Key_Escape);
    processDeletions();
    EXPECT_TRUE(openAlerts(window).isEmpty());

    window->hide();
    window->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(openAlerts(window).isEmpty());
    brindlemoor.reset();
    auto nextRun = startApp();
    MainWindow* nextWindow = nextRun->showMainWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(openAlerts(nextWindow).isEmpty());
}

TEST_F(BrindlemoorAppTest, AddGameCommandPostsTriggerAddGame)
{
    auto brindlemoor = startApp();
    MainWindow* window = brindlemoor->showMainWindow();
    QSignalSpy triggered(&AppEvents::instance(), &AppEvents::triggerAddGame);

    QAction* addGame = menuAction(window, QStringLiteral("Add Game..."));
    ASSERT_TRUE(addGame);
    EXPECT_EQ(addGame->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    addGame->trigger();
    EXPECT_EQ(triggered.count(), 1);

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(triggered.count(), 2);

    // Ctrl+N adds a game; there is no command that opens another library window.
    QStringList fileMenu;
    for (QAction* action : window->menuBar()->actions().constFirst()->menu()->actions())
        if (!action->isSeparator())
            fileMenu << action->text();
    EXPECT_EQ(fileMenu, (QStringList{QStringLiteral("Add Game..."), QStringLiteral("Quit")}));
}

TEST_F(BrindlemoorAppTest, TheBoardFillsTheWindowAndEditUndoesByStepName)
{
    auto brindlemoor = startApp();
    MainWindow* window = brindlemoor->showMainWindow();
    EXPECT_TRUE(qobject_cast<BoardView*>(window->centralWidget()));

    QAction* undo = menuAction(window, QStringLiteral("Undo"));
    QAction* redo = menuAction(window, QStringLiteral("Redo"));
    ASSERT_TRUE(undo && redo);
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_FALSE(undo->isEnabled());

    ModelContext& context = *brindlemoor->modelContext();
    auto* column = new BoardColumn(QStringLiteral("Later"), 9, QStringLiteral("#FFFFFF"));
    context.insert(column);
    QCoreApplication::processEvents();
    column->setIsCollapsed(true);
    context.setActionName(QStringLiteral("Collapse Column"));
    QCoreApplication::processEvents();
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Collapse Column"));
    EXPECT_TRUE(undo->isEnabled());

    // Undo takes back the last step only; redo does it again.
    undo->trigger();
    EXPECT_FALSE(column->isCollapsed());
    EXPECT_TRUE(column->isLive());
    EXPECT_EQ(redo->text(), QStringLiteral("Redo Collapse Column"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(column->isCollapsed());
}

TEST_F(BrindlemoorAppTest, AboutOpensOneWindowAndRaisesItWhenAskedAgain)
{
    auto brindlemoor = startApp();
    MainWindow* window = brindlemoor->showMainWindow();
    QAction* about = menuAction(window, QStringLiteral("About Brindlemoor"));
    ASSERT_TRUE(about);

    about->trigger();
    ASSERT_EQ(openAboutWindows().size(), 1);
    AboutView* first = openAboutWindows().constFirst();
    EXPECT_EQ(first->windowTitle(), QStringLiteral("About Brindlemoor"));
    EXPECT_EQ(first->size(), QSize(380, 520));
    EXPECT_EQ(first->minimumSize(), first->maximumSize());

    first->handleIconTap();
    about->trigger();
    ASSERT_EQ(openAboutWindows().size(), 1);
    EXPECT_EQ(openAboutWindows().constFirst(), first);
    EXPECT_EQ(first->iconTapCount(), 1);

    // Closed and opened again, it starts afresh.
    first->close();
    processDeletions();
    EXPECT_TRUE(openAboutWindows().isEmpty());
    about->trigger();
    ASSERT_EQ(openAboutWindows().size(), 1);
    EXPECT_EQ(openAboutWindows().constFirst()->iconTapCount(), 0);
    openAboutWindows().constFirst()->close();
    processDeletions();
}

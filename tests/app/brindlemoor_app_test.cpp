#include "app_test_support.h"

#include "app/app_events.h"
#include "app/brindlemoor_app.h"
#include "app/main_window.h"
#include "mainwindow/content_view.h"
#include "extras/about_view.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/main_toolbar.h"
#include "mainwindow/modal_presenter.h"
#include "sheets/api_key_sheet.h"
#include "sheets/help_sheet.h"
#include "support/memory_credential_store.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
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

QToolButton* toolbarButton(MainWindow* window, const QString& text)
{
    for (QToolButton* button : window->toolbar().findChildren<QToolButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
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
    // The content is shown with the starter board of a fresh library.
    EXPECT_EQ(window->centralWidget(), &window->contentView());
    EXPECT_EQ(window->state().columns().size(), 3);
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

TEST_F(BrindlemoorAppTest, TheToolbarOpensWhatHasLandedAndTheEditMenuUndoes)
{
    auto brindlemoor = startApp();
    MainWindow* window = brindlemoor->showMainWindow();
    ContentViewState& state = window->state();
    QCoreApplication::processEvents();

    toolbarButton(window, QStringLiteral("About"))->click();
    ASSERT_EQ(openAboutWindows().size(), 1);
    openAboutWindows().constFirst()->close();
    processDeletions();

    toolbarButton(window, QStringLiteral("API Keys"))->click();
    ASSERT_TRUE(qobject_cast<APIKeySheet*>(window->modals().dialog(Modal::APIKeySheet)));
    window->modals().dialog(Modal::APIKeySheet)->reject();
    EXPECT_FALSE(state.isShowingAPIKeySheet());
    toolbarButton(window, QStringLiteral("Help"))->click();
    ASSERT_TRUE(qobject_cast<HelpSheet*>(window->modals().dialog(Modal::HelpSheet)));
    window->modals().dialog(Modal::HelpSheet)->reject();
    EXPECT_FALSE(state.isShowingHelpSheet());
    processDeletions();

    QStringList exports;
    for (const QAction* entry : toolbarButton(window, QStringLiteral("Export List"))->menu()->actions())
        if (entry->isVisible() && !entry->isSeparator())
            exports << entry->text();
    EXPECT_EQ(exports, QStringList{QStringLiteral("Export Backup Package")});
    for (const QString& unplugged : {QStringLiteral("Add Game"), QStringLiteral("Import List"), QStringLiteral("Insights")})
        EXPECT_FALSE(toolbarButton(window, unplugged)->isVisible()) << unplugged.toStdString();

    // Ctrl+N finds no add-game sheet yet: nothing opens and nothing is left pending.
    AppEvents::instance().postTriggerAddGame();
    QCoreApplication::processEvents();
    EXPECT_EQ(state.targetColumn(), nullptr);

    toolbarButton(window, QStringLiteral("Add Column"))->click();
    auto* alert = qobject_cast<QInputDialog*>(window->modals().dialog(Modal::NewColumnAlert));
    ASSERT_TRUE(alert);
    alert->findChild<QLineEdit*>()->setText(QStringLiteral("Wish List"));
    alert->accept();
    QCoreApplication::processEvents();
    ASSERT_EQ(state.columns().size(), 4);
    QAction* undo = menuAction(window, QStringLiteral("Undo Add Column"));
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    undo->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(state.columns().size(), 3);
    EXPECT_TRUE(menuAction(window, QStringLiteral("Redo Add Column")));
}

#include "app_test_support.h"
#include "typed_fields.h"

#include "app/app_commands.h"
#include "app/app_events.h"
#include "app/brindlemoor_app.h"
#include "app/main_window.h"
#include "board/board_view.h"
#include "exports/ranking_sheet.h"
#include "extras/about_view.h"
#include "insightsview/insights_sheet.h"
#include "inspector/game_details_panel.h"
#include "inspector/game_details_panel_state.h"
#include "mainwindow/content_view.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/main_toolbar.h"
#include "mainwindow/modal_presenter.h"
#include "mainwindow/startup_tasks.h"
#include "model/writing_locale.h"
#include "services/credential_store.h"
#include "sheets/api_key_sheet.h"
#include "sheets/help_sheet.h"
#include "sheets/search_sheet.h"
#include "sheets/steam_import_sheet.h"
#include "store/model_context.h"
#include "support/fillable_disk.h"
#include "support/hang_guard.h"
#include "support/library_fixture.h"
#include "support/memory_credential_store.h"
#include "support/raw_sql.h"
#include "transfer/import_file_dialog.h"
#include "transfer/library_import.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

#include <csignal>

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

// The menu of a toolbar entry that holds one; the entry's action carries it.
QMenu* toolbarMenu(MainWindow* window, const QString& text)
{
    return toolbarButton(window, text)->defaultAction()->menu<QMenu*>();
}

void processDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QPushButton* buttonLabelled(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text)
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

// Answers the quit alerts as they open, one answer each, in order, from inside their
// own event loops. Returns how many were answered so far.
std::shared_ptr<int> answerQuitAlerts(QList<std::function<void(QMessageBox*)>> answers)
{
    auto answered = std::make_shared<int>(0);
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answers, answered]() mutable {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->objectName() != QLatin1String("unsavedChangesAtQuitAlert"))
            return;
        answers.takeFirst()(box);
        ++*answered;
        if (answers.isEmpty())
            timer->deleteLater();
    });
    timer->start();
    return answered;
}

// Rows of an exported table, each with a cover, so none is looked up.
QList<CSVGameItem> tableRows(int count)
{
    QList<CSVGameItem> rows;
    for (int i = 0; i < count; ++i) {
        CSVGameItem row;
        row.title = QStringLiteral("Imported %1").arg(i);
        row.platform = QStringLiteral("PC");
        row.list = QStringLiteral("Backlog");
        row.coverURL = QStringLiteral("https://covers.example/%1.jpg").arg(i);
        rows << row;
    }
    return rows;
}

// Starts an import of `rows` table rows that adds `gamesPerTurn` games a turn, as a slow
// machine would, once the tasks after the window's first frame have run, so the import's
// turns meet a settled library.
void startImport(MainWindow* window, int rows, int gamesPerTurn)
{
    bool ran = false;
    window->contentView().startupTasks().whenFirstFrameShown([&ran] { ran = true; });
    ASSERT_TRUE(QTest::qWaitFor([&ran] { return ran; }, HangGuardMs));
    window->libraryImport().setClock([&state = window->state(), gamesPerTurn] {
        return LibraryImport::Clock::time_point(state.importedCount() * LibraryImport::TurnBudget / gamesPerTurn);
    });
    window->libraryImport().handleImportItems(tableRows(rows));
}

// The titles of the library at the path, in store order.
QStringList storedTitles(const QString& storePath)
{
    const std::unique_ptr<ModelContext> library = openLibrary(storePath);
    QStringList titles;
    for (const Game* game : library->games())
        titles << game->title();
    return titles;
}

// The titles of the first `count` rows.
QStringList firstTitles(qsizetype count)
{
    QStringList titles;
    for (const CSVGameItem& row : tableRows(int(count)))
        titles << row.title;
    return titles;
}

class BrindlemoorAppTest : public ::testing::Test
{
protected:
    // The daily history sheet would open a second after the window shows and take the
    // keys a slow run sends the window later.
    BrindlemoorAppTest() { QSettings().setValue(ContentViewState::ShowHistoryOnStartupKey, false); }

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

// The alert's title tells what happened: a stray log set aside is no reset. A message
// queued without a title (by an earlier version) tells of a reset.
TEST_F(BrindlemoorAppTest, TheRecoveryAlertIsTitledByWhatHappened)
{
    const struct
    {
        std::optional<QString> queuedTitle;
        QString shownTitle;
    } cases[] = {
        {QStringLiteral("Stray Changes Set Aside"), QStringLiteral("Stray Changes Set Aside")},
        {std::nullopt, QStringLiteral("Game Library Reset")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownTitle.toStdString());
        app.settings.setValue(QStringLiteral("pendingDataRecoveryMessage"), QStringLiteral("What happened."));
        if (c.queuedTitle)
            app.settings.setValue(QStringLiteral("pendingDataRecoveryTitle"), *c.queuedTitle);
        auto brindlemoor = startApp();
        MainWindow* window = brindlemoor->showMainWindow();
        QCoreApplication::processEvents();
        const QList<QMessageBox*> alerts = openAlerts(window);
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts[0]->windowTitle(), c.shownTitle);
        EXPECT_EQ(alerts[0]->text(), c.shownTitle);
        EXPECT_EQ(alerts[0]->informativeText(), QStringLiteral("What happened."));
        EXPECT_FALSE(app.settings.contains(QStringLiteral("pendingDataRecoveryTitle")));
        alerts[0]->close();
        processDeletions();
    }
}

// A library locked on another computer can't be opened; the message names that computer
// as its lock file does, shown as the text it is even where it reads as markup.
TEST_F(BrindlemoorAppTest, TheFatalMessageShowsTheLockFilesHostAsItIs)
{
    const QString hosts[] = {
        QStringLiteral("<b>bold</b><i>box</i>"),
        QStringLiteral("<img src=\"cover.png\">den"),
        QStringLiteral("study&amp;hall"),
        QStringLiteral("attic<br>pc"),
    };
    for (const QString& host : hosts) {
        SCOPED_TRACE(host.toStdString());
        AppFolders home;
        const QString lockPath = home.paths.storeFile() + QStringLiteral(".lock");
        writeFile(lockPath, "4242\nbrindlemoor\n" + host.toUtf8() + "\n0123456789abcdef0123456789abcdef\nboot\n");
        BrindlemoorApp brindlemoor(home.paths, home.settings, credentials);
        const std::optional<QString> fatal = brindlemoor.start();
        ASSERT_TRUE(fatal);
        EXPECT_EQ(*fatal, QStringLiteral("Brindlemoor can't open your game library: The game library is locked by "
                                         "Brindlemoor on the computer %2. If Brindlemoor is not running on %2, "
                                         "remove %1, then start Brindlemoor again.")
                              .arg(lockPath, host));

        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_TRUE(label);
            shown = label->text();
            format = label->textFormat();
            box->accept();
        });
        BrindlemoorApp::reportFatalError(*fatal);
        EXPECT_EQ(shown, *fatal);
        EXPECT_EQ(format, Qt::PlainText);
    }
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
    // The trigger opens the add-game sheet, which would take the next key press.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->addGameSheet(); }, HangGuardMs));
    window->addGameSheet()->close();

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, HangGuardMs));
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(triggered.count(), 2);

    // Ctrl+N adds a game; there is no command that opens another library window.
    QStringList fileMenu;
    for (QAction* action : window->menuBar()->actions().constFirst()->menu()->actions())
        if (!action->isSeparator())
            fileMenu << action->text();
    EXPECT_EQ(fileMenu, (QStringList{QStringLiteral("Add Game..."), QStringLiteral("Quit")}));
}

TEST(StandardKeys, AreTheThemesOrTheFallbackWhereTheThemeGivesNone)
{
    const QKeySequence ctrlQ(Qt::CTRL | Qt::Key_Q);
    const QKeySequence themed(Qt::ALT | Qt::Key_F4);
    EXPECT_EQ(standardKeys(QKeySequence::Quit, ctrlQ, [](QKeySequence::StandardKey) { return QList<QKeySequence>(); }),
              QList<QKeySequence>{ctrlQ});
    EXPECT_EQ(standardKeys(QKeySequence::Quit, ctrlQ,
                           [](QKeySequence::StandardKey) { return QList<QKeySequence>{QKeySequence(Qt::ALT | Qt::Key_F4)}; }),
              QList<QKeySequence>{themed});
}

// The history sheet is made for 480 x 800 points, as tall as the test's screen: it shrinks
// to the screen's available area, frame and all, its Done button in reach.
TEST_F(BrindlemoorAppTest, ASheetTallerThanTheScreenOpensWithinIt)
{
    auto brindlemoor = startApp();
    MainWindow* window = brindlemoor->showMainWindow();
    window->state().setFunEnabled(true);
    window->state().setShowingHistorySheet(true);
    QDialog* sheet = window->modals().dialog(Modal::HistorySheet);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet, HangGuardMs));
    const QRect screen = sheet->screen()->availableGeometry();
    EXPECT_LT(sheet->height(), 800);
    // Where it stands is the dialog's own centring; its frame is no larger than the screen.
    EXPECT_LE(sheet->frameGeometry().height(), screen.height());
    EXPECT_LE(sheet->frameGeometry().width(), screen.width());
    auto* done = sheet->findChild<QPushButton*>(QStringLiteral("doneButton"));
    ASSERT_TRUE(done);
    EXPECT_TRUE(sheet->rect().contains(QRect(done->mapTo(sheet, QPoint()), done->size())));
    done->click();
    EXPECT_FALSE(window->state().isShowingHistorySheet());
}

// Quit has a key under any theme and works from an open sheet, which blocks the main
// window and its menu bar: the sheet closes, then the window.
TEST_F(BrindlemoorAppTest, QuitFromAnOpenSheetClosesItThenTheWindow)
{
    auto brindlemoor = startApp();
    MainWindow* window = brindlemoor->showMainWindow();
    QAction* quit = menuAction(window, QStringLiteral("Quit"));
    ASSERT_TRUE(quit);
    ASSERT_FALSE(quit->shortcut().isEmpty());
    window->state().setShowingHelpSheet(true);
    QDialog* sheet = window->modals().dialog(Modal::HelpSheet);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet, HangGuardMs));

    QTest::keySequence(sheet->windowHandle(), quit->shortcut());
    processDeletions();
    EXPECT_FALSE(window->modals().dialog(Modal::HelpSheet));
    EXPECT_FALSE(window->state().isShowingHelpSheet());
    EXPECT_FALSE(window->isVisible());
}

// A key typed into API Settings and quit at once, the cursor still in its field, reaches
// the keyring before the window goes: the quit waits for the save the closing sheet
// hands to the keyring, which answers a moment later.
TEST_F(BrindlemoorAppTest, QuitWaitsForTheKeyTypedJustBeforeIt)
{
    auto brindlemoor = startApp();
    MainWindow* window = brindlemoor->showMainWindow();
    window->state().setShowingAPIKeySheet(true);
    QPointer<QDialog> sheet = window->modals().dialog(Modal::APIKeySheet);
    ASSERT_TRUE(qobject_cast<APIKeySheet*>(sheet));
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet, HangGuardMs));
    auto* field = sheet->findChild<QLineEdit*>(CredentialStore::RawgAPIKey);
    ASSERT_TRUE(field);
    QTRY_VERIFY_WITH_TIMEOUT(field->isEnabled(), HangGuardMs); // the stored values are in
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("typed-key"));

    // The keyring answers only once the sheet has gone, while the quit runs on.
    credentials.holdSaves();
    bool windowShownAtTheAnswer = false;
    QTimer keyring;
    keyring.setInterval(5);
    QObject::connect(&keyring, &QTimer::timeout, [&] {
        if (sheet && sheet->isVisible())
            return;
        keyring.stop();
        windowShownAtTheAnswer = window->isVisible();
        credentials.releaseSavesNewestFirst();
    });
    keyring.start();
    QTest::keySequence(sheet->windowHandle(), menuAction(window, QStringLiteral("Quit"))->shortcut());

    EXPECT_EQ(credentials.value(CredentialStore::RawgAPIKey), QStringLiteral("typed-key"));
    EXPECT_TRUE(windowShownAtTheAnswer);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(openAlerts(window).isEmpty());
}

// A value typed into each field that commits on Return or on leaving it, and left there,
// is saved as the window closes, whichever way the user quits: Quit's keys (from an open
// "Rename Column", whose typed name is kept as well), File > Quit clicked in the menu,
// and the window's close button.
TEST_F(BrindlemoorAppTest, EveryQuitSavesWhatIsTypedInTheFields)
{
    const auto quitKeys = [](MainWindow* window) {
        QDialog* alert = window->modals().dialog(Modal::RenameColumnAlert);
        QTest::keySequence(alert->windowHandle(), menuAction(window, QStringLiteral("Quit"))->shortcut());
    };
    const auto fileQuit = [](MainWindow* window) {
        QMenuBar* bar = window->menuBar();
        QAction* file = bar->actions().constFirst();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
        QMenu* menu = file->menu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, HangGuardMs));
        QAction* quit = menuAction(window, QStringLiteral("Quit"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(quit).center());
    };
    const auto closeButton = [](MainWindow* window) { window->windowHandle()->close(); };
    const struct
    {
        const char* name;
        bool renameAlert;
        std::function<void(MainWindow*)> quit;
    } quits[] = {
        {"Quit keys", true, quitKeys},
        {"File > Quit", false, fileQuit},
        {"close button", false, closeButton},
    };
    for (const auto& q : quits) {
        SCOPED_TRACE(q.name);
        AppFolders folders;
        {
            BrindlemoorApp brindlemoor(folders.paths, folders.settings, credentials);
            ASSERT_FALSE(brindlemoor.start());
            MainWindow* window = brindlemoor.showMainWindow();
            ASSERT_TRUE(TypedFields::typeWithoutCommitting(*window, q.renameAlert));
            q.quit(window);
            processDeletions();
            EXPECT_FALSE(window->isVisible());
            EXPECT_EQ(TypedFields::missing(*brindlemoor.modelContext(), q.renameAlert), "");
            EXPECT_FALSE(brindlemoor.modelContext()->hasUnsavedChanges()) << "saved as the window closed";
        }
        BrindlemoorApp restarted(folders.paths, folders.settings, credentials);
        ASSERT_FALSE(restarted.start());
        EXPECT_EQ(TypedFields::missing(*restarted.modelContext(), q.renameAlert), "");
    }
}

// While the game show or the march holds the window, its menus start nothing, and Quit
// still ends the session.
TEST_F(BrindlemoorAppTest, TheMenusStartNothingWhileTheShowRunsButQuitStillWorks)
{
    auto brindlemoor = startApp();
    MainWindow* window = brindlemoor->showMainWindow();
    ContentViewState& state = window->state();
    QSignalSpy triggered(&AppEvents::instance(), &AppEvents::triggerAddGame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, HangGuardMs));
    for (const bool march : {false, true}) {
        SCOPED_TRACE(march ? "the march" : "the show");
        if (march)
            state.setKonamiActive(true);
        else
            state.setGameShowActive(true);
        QTest::keyClick(window->windowHandle(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(triggered.count(), 0);
        EXPECT_FALSE(window->menuBar()->isEnabled());
        if (march)
            state.endKonamiShow();
        else
            state.setGameShowActive(false);
        EXPECT_TRUE(window->menuBar()->isEnabled());
    }
    state.setGameShowActive(true);
    QTest::keySequence(window->windowHandle(), menuAction(window, QStringLiteral("Quit"))->shortcut());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(BrindlemoorAppTest, TheBoardShowsInTheWindowAndEditUndoesByStepName)
{
    auto brindlemoor = startApp();
    MainWindow* window = brindlemoor->showMainWindow();
    auto* board = window->centralWidget()->findChild<BoardView*>();
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->isVisible());
    EXPECT_TRUE(board->hooks().refreshSingleGame) << "the card menu offers \"Refresh Metadata\"";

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
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, HangGuardMs));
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

// A window of its own, placed over the main window as a dialog would be, not wherever
// the window manager puts a window that asks for no place.
TEST_F(BrindlemoorAppTest, AboutOpensOverTheMiddleOfTheMainWindow)
{
    auto brindlemoor = startApp();
    MainWindow* window = brindlemoor->showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, HangGuardMs));
    AboutView* about = brindlemoor->openAboutWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about, HangGuardMs));
    const QPoint offset = about->geometry().center() - window->geometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
    EXPECT_TRUE(about->screen()->availableGeometry().contains(about->frameGeometry()));
    about->close();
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

    const auto shownEntries = [&](const QString& menu) {
        QStringList entries;
        for (const QAction* entry : toolbarMenu(window, menu)->actions())
            if (entry->isVisible() && !entry->isSeparator())
                entries << entry->text();
        return entries;
    };
    EXPECT_EQ(shownEntries(QStringLiteral("Export List")),
              (QStringList{QStringLiteral("Export Backup Package"), QStringLiteral("Export Magazine PDF"),
                           QStringLiteral("Export Infographic One Sheet")}));
    // The catalogue asks where to save it; cancelling ends its progress without a word.
    QString catalogDialog;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            catalogDialog = dialog->windowTitle() + u'|' + QFileInfo(dialog->selectedFiles().value(0)).fileName();
            dialog->reject();
        }
    });
    for (QAction* entry : toolbarMenu(window, QStringLiteral("Export List"))->actions())
        if (entry->text() == QStringLiteral("Export Magazine PDF"))
            entry->trigger();
    EXPECT_EQ(catalogDialog, "Save PDF Catalog|My Game Collection.pdf");
    EXPECT_FALSE(state.isGeneratingPDF());
    EXPECT_TRUE(state.pdfProgressText().isEmpty());
    EXPECT_EQ(shownEntries(QStringLiteral("Import List")),
              (QStringList{QStringLiteral("Import Backup/CSV"), QStringLiteral("Import from Steam")}));
    // The game show is plugged in: its entry is offered (on the bar or in its overflow).
    EXPECT_TRUE(toolbarButton(window, QStringLiteral("Backlog Roulette"))->defaultAction()->isVisible());
    toolbarButton(window, QStringLiteral("Insights"))->click();
    ASSERT_TRUE(qobject_cast<InsightsSheet*>(window->modals().dialog(Modal::InsightsSheet)));
    window->modals().dialog(Modal::InsightsSheet)->reject();
    EXPECT_FALSE(state.isShowingInsights());
    toolbarButton(window, QStringLiteral("Rank 100s"))->click();
    QDialog* ranking = window->modals().dialog(Modal::RankingSheet);
    ASSERT_TRUE(qobject_cast<RankingSheet*>(ranking));
    EXPECT_EQ(ranking->size(), QSize(450, 550));
    ranking->reject();
    EXPECT_FALSE(state.isShowingReorderSheet());

    // The import entries open their dialogs; closing one resets its flag.
    const auto importEntry = [&](const QString& text) {
        for (QAction* entry : toolbarMenu(window, QStringLiteral("Import List"))->actions())
            if (entry->text() == text)
                return entry;
        return static_cast<QAction*>(nullptr);
    };
    importEntry(QStringLiteral("Import Backup/CSV"))->trigger();
    ASSERT_TRUE(qobject_cast<ImportFileDialog*>(window->modals().dialog(Modal::FileImporter)));
    window->modals().dialog(Modal::FileImporter)->reject();
    EXPECT_FALSE(state.isShowingFileImporter());
    importEntry(QStringLiteral("Import from Steam"))->trigger();
    ASSERT_TRUE(qobject_cast<SteamImportSheet*>(window->modals().dialog(Modal::SteamImportSheet)));
    window->modals().dialog(Modal::SteamImportSheet)->reject();
    EXPECT_FALSE(state.isShowingSteamImportSheet());
    processDeletions();

    // "Add Game" opens the add-game sheet for the first column.
    toolbarButton(window, QStringLiteral("Add Game"))->click();
    ASSERT_TRUE(window->addGameSheet());
    EXPECT_EQ(window->addGameSheet()->targetColumn(), state.columns().constFirst());
    window->addGameSheet()->close();
    EXPECT_EQ(state.targetColumn(), nullptr);
    processDeletions();

    // A selection offers the metadata refresh of the selected games.
    Game* game = addGame(*brindlemoor->modelContext(), state.columns().constFirst(), QStringLiteral("Halo"));
    QCoreApplication::processEvents();
    toolbarButton(window, QStringLiteral("Select Games"))->click();
    state.setSelectedGameIDs({game->id()});
    QStringList actions;
    for (const QAction* entry : window->toolbar().actionsMenu()->actions())
        if (entry->isVisible() && !entry->isSeparator())
            actions << entry->text();
    EXPECT_TRUE(actions.contains(QStringLiteral("Refresh Metadata"))) << actions.join(", ").toStdString();
    toolbarButton(window, QStringLiteral("Cancel Selection"))->click();

    toolbarButton(window, QStringLiteral("Add Column"))->click();
    auto* alert = qobject_cast<QInputDialog*>(window->modals().dialog(Modal::NewColumnAlert));
    ASSERT_TRUE(alert);
    alert->findChild<QLineEdit*>()->setText(QStringLiteral("Wish List"));
    alert->accept();
    QCoreApplication::processEvents();
    ASSERT_EQ(state.columns().size(), 4);
    QAction* undo = menuAction(window, QStringLiteral("Undo Add Column"));
    ASSERT_TRUE(undo);
    undo->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(state.columns().size(), 3);
    EXPECT_TRUE(menuAction(window, QStringLiteral("Redo Add Column")));
}

// An import with rows already in the library asks "Duplicates Found" over the window;
// "Skip Duplicates" imports the others.
TEST_F(BrindlemoorAppTest, DuplicatesFoundAsksOverTheWindowAndSkipsTheDuplicates)
{
    auto brindlemoor = startApp();
    MainWindow* window = brindlemoor->showMainWindow();
    ModelContext& context = *brindlemoor->modelContext();
    QCoreApplication::processEvents();
    addGame(context, window->state().columns().constFirst(), QStringLiteral("Halo"));
    QCoreApplication::processEvents();

    QList<CSVGameItem> rows;
    for (const QString& title : {QStringLiteral("Halo"), QStringLiteral("Celeste")}) {
        CSVGameItem row;
        row.title = title;
        row.list = QStringLiteral("Backlog");
        row.coverURL = QString(); // made at once, without a lookup
        rows << row;
    }
    window->libraryImport().handleImportItems(rows);
    auto* alert = qobject_cast<QMessageBox*>(window->modals().dialog(Modal::DuplicatesAlert));
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->isVisible());
    buttonLabelled(alert, QStringLiteral("Skip Duplicates"))->click();
    EXPECT_FALSE(window->state().isShowingDuplicateAlert());
    EXPECT_TRUE(window->state().pendingImportItems().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return context.games().size() == 2; }, HangGuardMs));
    EXPECT_EQ(context.games().constLast()->title(), QStringLiteral("Celeste"));
}

// While saves fail, a warning line at the top of the content says why and that the
// edits are kept, the sidebar and board moved down below it; it follows the window's
// size and goes after the next good save, giving the room back.
TEST_F(BrindlemoorAppTest, AWarningShowsWhileSavesFail)
{
    FillableDisk disk;
    auto brindlemoor = startApp();
    MainWindow* window = brindlemoor->showMainWindow();
    ModelContext& context = *brindlemoor->modelContext();
    auto* banner = window->findChild<QLabel*>(QStringLiteral("saveFailureBanner"));
    ASSERT_TRUE(banner);
    Game* game = addGame(context, addColumn(context, QStringLiteral("Backlog")), QStringLiteral("Before"));
    ASSERT_TRUE(context.save());
    EXPECT_FALSE(banner->isVisible());

    disk.fill();
    game->setTitle(QStringLiteral("After"));
    EXPECT_FALSE(context.save());
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->text(), QStringLiteral("Brindlemoor can't save your changes: the disk is full. "
                                             "They are kept while the app stays open."));
    QCoreApplication::processEvents();
    const QWidget* central = window->centralWidget();
    EXPECT_EQ(banner->mapTo(window, QPoint(0, 0)), central->geometry().topLeft());
    EXPECT_EQ(banner->width(), central->width());
    window->resize(900, 640);
    QCoreApplication::processEvents();
    EXPECT_EQ(central->width(), 900);
    EXPECT_EQ(banner->mapTo(window, QPoint(0, 0)), central->geometry().topLeft());
    EXPECT_EQ(banner->width(), 900);
    const QSplitter* content = window->contentView().splitView();
    EXPECT_EQ(content->mapTo(window, QPoint(0, 0)), banner->mapTo(window, QPoint(0, banner->height())));

    disk.makeRoom();
    EXPECT_TRUE(context.save());
    EXPECT_FALSE(banner->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return content->mapTo(window, QPoint(0, 0)) == central->geometry().topLeft(); }, HangGuardMs));
}

// Quitting never drops edits without the user's say: a failed save at quit asks, "Try
// Again" (the default) saves once there is room, "Quit Without Saving" quits without them.
TEST_F(BrindlemoorAppTest, QuittingWithEditsThatCannotBeSavedAsksTheUser)
{
    FillableDisk disk;
    auto brindlemoor = startApp();
    MainWindow* window = brindlemoor->showMainWindow();
    ModelContext& context = *brindlemoor->modelContext();
    const QString store = app.paths.storeFile();
    Game* game = addGame(context, addColumn(context, QStringLiteral("Backlog")), QStringLiteral("Before"));
    ASSERT_TRUE(context.save());

    disk.fill();
    game->setTitle(QStringLiteral("Kept"));
    auto answered = answerQuitAlerts({
        [](QMessageBox* box) {
            EXPECT_EQ(box->text(), QStringLiteral("Brindlemoor can't save your changes."));
            EXPECT_EQ(box->informativeText(), QStringLiteral("The reason: the disk is full. If you quit without "
                                                             "saving, the changes since the last save are lost."));
            EXPECT_EQ(box->defaultButton(), buttonLabelled(box, QStringLiteral("Try Again")));
            QTest::keyClick(box, Qt::Key_Escape); // still full: asked again
        },
        [&](QMessageBox* box) {
            disk.makeRoom();
            buttonLabelled(box, QStringLiteral("Try Again"))->click();
        },
    });
    window->close();
    EXPECT_EQ(*answered, 2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(readCell(store, "SELECT title FROM Game"), QStringLiteral("Kept"));

    window->show();
    disk.fill();
    game->setTitle(QStringLiteral("Given up"));
    answered = answerQuitAlerts({[](QMessageBox* box) {
        buttonLabelled(box, QStringLiteral("Quit Without Saving"))->click();
    }});
    window->close();
    EXPECT_EQ(*answered, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(context.hasUnsavedChanges());
    disk.makeRoom();
    brindlemoor.reset();
    EXPECT_EQ(readCell(store, "SELECT title FROM Game"), QStringLiteral("Kept"));
}

// What the start sets up by itself (the starter board, the categories its columns' names
// suggest, the covers it locks and adopts) is saved but no step of the user's: Undo is
// off in the new window, and Undo pressed after an import takes back the import alone.
TEST_F(BrindlemoorAppTest, WhatTheStartSetsUpIsSavedButNoStepToUndo)
{
    const QStringList starterBoard{QStringLiteral("Backlog"), QStringLiteral("Playing"), QStringLiteral("Completed")};
    const QString localCover = QUrl::fromLocalFile(app.support.filePath(QStringLiteral("cover.png"))).toString();
    // Each column's name and category.
    const auto columnsOf = [](const ModelContext& library) {
        QStringList columns;
        for (const BoardColumn* column : library.columns())
            columns << column->name() + u'=' + column->categoryRaw().value_or(QString());
        return columns.join(u", ").toStdString();
    };
    const struct
    {
        const char* name;
        QStringList columns; // uncategorized, with one game holding a local cover
        std::string expected;
    } cases[] = {
        {"a fresh home", {}, "Backlog=Backlog / Unplayed, Playing=Playing, Completed=Finished"},
        {"columns without a category", {"Now Playing", "Wish List"}, "Now Playing=Playing, Wish List=Wishlist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppFolders home;
        QSettings().remove(QLatin1String(StartupTasks::HasLockedAllCoversOnceKey));
        if (!c.columns.isEmpty()) {
            QDir().mkpath(home.storeFolder());
            const std::unique_ptr<ModelContext> library = openLibrary(home.paths.storeFile());
            for (const QString& name : c.columns)
                addColumn(*library, name)->setCategoryRaw(std::nullopt);
            addGame(*library, library->columns().first(), QStringLiteral("Local"))->setCoverURL(localCover);
        }
        {
            BrindlemoorApp brindlemoor(home.paths, home.settings, credentials);
            ASSERT_FALSE(brindlemoor.start());
            MainWindow* window = brindlemoor.showMainWindow();
            ModelContext& library = *brindlemoor.modelContext();
            bool settled = false;
            window->contentView().startupTasks().whenFirstFrameShown([&settled] { settled = true; });
            ASSERT_TRUE(QTest::qWaitFor([&settled] { return settled; }, HangGuardMs));
            ASSERT_TRUE(finishOnThisThread(window->contentView().startupTasks().lastCoverAdoption()));
            QCoreApplication::processEvents();
            EXPECT_EQ(columnsOf(library), c.expected);
            for (const Game* game : library.games())
                EXPECT_EQ(game->customCovers(), QStringList{localCover}) << "the local cover was adopted";
            QAction* undo = menuAction(window, QStringLiteral("Undo"));
            ASSERT_TRUE(undo);
            EXPECT_FALSE(undo->isEnabled());

            const qsizetype gamesBefore = library.games().size();
            window->libraryImport().handleImportItems(tableRows(2));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window->state().isImporting(); }, HangGuardMs));
            QCoreApplication::processEvents();
            ASSERT_EQ(library.games().size(), gamesBefore + 2);
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window, HangGuardMs));
            QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(library.games().size(), gamesBefore);
            EXPECT_FALSE(undo->isEnabled());
            QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(columnsOf(library), c.expected);
            brindlemoor.quit();
        }
        const std::unique_ptr<ModelContext> stored = openLibrary(home.paths.storeFile());
        EXPECT_EQ(columnsOf(*stored), c.expected);
        for (const Game* game : stored->games())
            EXPECT_EQ(game->isCustomMainCoverLockedRaw(), true);
    }
}

// An import of a few hundred rows in many turns, with the window taking each turn in, is
// one press of Undo and one of Redo.
TEST_F(BrindlemoorAppTest, TheEditMenuUndoesAndRedoesAnImportInOneStepEach)
{
    constexpr int rows = 300;
    auto brindlemoor = startApp();
    MainWindow* window = brindlemoor->showMainWindow();
    ModelContext& context = *brindlemoor->modelContext();
    QSignalSpy commits(&context, &ModelContext::saveSucceeded);
    startImport(window, rows, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->state().isImporting(); }, HangGuardMs));
    QCoreApplication::processEvents();
    ASSERT_EQ(context.games().size(), rows);
    EXPECT_GE(commits.count(), rows / 10);

    menuAction(window, QStringLiteral("Undo"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(context.games().isEmpty());
    menuAction(window, QStringLiteral("Redo"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(context.games().size(), rows);
    EXPECT_FALSE(menuAction(window, QStringLiteral("Redo"))->isEnabled());
}

// Quitting during an import run stops the run where it is and says how far it got
// before the window closes; the library keeps exactly the games the message counts, the
// first rows of the table.
TEST_F(BrindlemoorAppTest, AQuitDuringAnImportSaysHowFarItGotBeforeTheWindowCloses)
{
    constexpr int rows = 400;
    auto brindlemoor = startApp();
    MainWindow* window = brindlemoor->showMainWindow();
    ModelContext& context = *brindlemoor->modelContext();
    startImport(window, rows, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return context.games().size() >= 20; }, HangGuardMs));

    QString said;
    bool windowShownAtTheMessage = false;
    qsizetype gamesAfterTheMessage = -1;
    QTimer reader;
    reader.setInterval(5);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String("importStoppedAtQuitAlert"))
            return;
        reader.stop();
        said = box->windowTitle() + u'|' + box->text();
        windowShownAtTheMessage = window->isVisible();
        // The run has had turns while the message was read, and made nothing in them.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        gamesAfterTheMessage = context.games().size();
        box->button(QMessageBox::Ok)->click();
    });
    reader.start();
    menuAction(window, QStringLiteral("Quit"))->trigger();

    EXPECT_FALSE(window->isVisible());
    const qsizetype made = context.games().size();
    EXPECT_LT(made, rows);
    EXPECT_EQ(said, QStringLiteral("Import Stopped|The import stopped after %1 of %2 games.").arg(made).arg(rows));
    EXPECT_TRUE(windowShownAtTheMessage);
    EXPECT_EQ(gamesAfterTheMessage, made);
    EXPECT_FALSE(app.hasPendingMessage()) << "said already";
    brindlemoor.reset();
    EXPECT_EQ(storedTitles(app.paths.storeFile()), firstTitles(made));
}

// A picture taken from a game in the inspector stays while undo can bring it back: undone,
// it shows again after the application quits and starts anew; not undone, its file
// goes at quit.
TEST_F(BrindlemoorAppTest, AnUndoneDeleteOfCustomMediaKeepsThePictureAcrossARestart)
{
    for (const bool undone : {true, false}) {
        SCOPED_TRACE(undone ? "undone" : "not undone");
        const QString name = undone ? QStringLiteral("KEPT.png") : QStringLiteral("GONE.png");
        const QString file = QDir(app.paths.mediaFolder()).filePath(name);
        writeFile(file, "picture");
        const QString reference = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
        {
            auto brindlemoor = startApp();
            MainWindow* window = brindlemoor->showMainWindow();
            ModelContext& context = *brindlemoor->modelContext();
            Game* game = addGame(context, context.columns().first(), name);
            game->setCustomMemories({reference});
            QCoreApplication::processEvents();
            window->state().setInspectorVisible(true);
            window->state().setSelectedGame(game);
            QCoreApplication::processEvents();
            auto* panel = window->findChild<GameDetailsPanel*>();
            ASSERT_TRUE(panel);
            ASSERT_EQ(panel->state().game(), game);
            panel->state().deleteCustomMedia({reference, reference, true, CustomMediaType::Memory});
            QCoreApplication::processEvents();
            EXPECT_TRUE(game->customMemories().isEmpty());
            if (undone)
                context.undo();
            brindlemoor->quit();
        }
        auto restarted = startApp();
        Game* game = nullptr;
        for (Game* candidate : restarted->modelContext()->games())
            if (candidate->title() == name)
                game = candidate;
        ASSERT_TRUE(game);
        EXPECT_EQ(game->customMemories(), undone ? QStringList{reference} : QStringList{});
        EXPECT_EQ(QFileInfo::exists(file), undone);
    }
}

// A logout or `kill` ends the running application like its Quit command: it exits
// normally and leaves the store as one self-contained file.
TEST(BrindlemoorProcess, SigtermQuitsCleanly)
{
    TempDir home;
    const QString store = home.filePath(QStringLiteral("data/Brindlemoor/default.store"));
    {
        auto context = openLibrary(store);
        BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
        for (int i = 0; i < 20; ++i)
            addGame(*context, column, QStringLiteral("Game %1").arg(i), i);
    }

    QProcess brindlemoor;
    QProcessEnvironment environment = offscreenChildEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    brindlemoor.setProcessEnvironment(environment);
    brindlemoor.setProcessChannelMode(QProcess::ForwardedChannels);
    brindlemoor.start(QStringLiteral(BRINDLEMOOR_PROGRAM), {});
    ASSERT_TRUE(brindlemoor.waitForStarted(HangGuardMs));
    // The lock is taken while the store opens, after the signals are caught.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(store + QStringLiteral(".lock")), HangGuardMs);

    ASSERT_EQ(::kill(pid_t(brindlemoor.processId()), SIGTERM), 0);
    ASSERT_TRUE(brindlemoor.waitForFinished(HangGuardMs));
    EXPECT_EQ(brindlemoor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(brindlemoor.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(store + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(store + QStringLiteral(".lock")));

    TempDir elsewhere;
    ASSERT_TRUE(QFile::copy(store, elsewhere.filePath(QStringLiteral("default.store"))));
    auto copy = openLibrary(elsewhere.filePath(QStringLiteral("default.store")));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->games().size(), 20);
}

// The signals that end a session (a logout, `kill`, a closed terminal) keep what is
// typed in the fields and in an open "Rename Column" as the Quit command does.
TEST(BrindlemoorProcess, TheSignalsThatEndASessionKeepWhatIsTypedInTheFields)
{
    for (const int signalNumber : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber == SIGTERM ? "SIGTERM" : "SIGHUP");
        TempDir folder;
        QProcess child;
        child.setProcessEnvironment(offscreenChildEnvironment());
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QStringLiteral(QUIT_ON_SIGNAL_WITH_TYPED_FIELDS_PROGRAM),
                    {QString::number(signalNumber), folder.path()});
        ASSERT_TRUE(child.waitForFinished(HangGuardMs));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);
        auto context = openLibrary(AppPaths(folder.filePath(QStringLiteral("share"))).storeFile());
        ASSERT_TRUE(context);
        EXPECT_EQ(TypedFields::missing(*context, true), "");
    }
}

// A quit offline in the middle of a cover download leaves a host name lookup that the
// resolver may take seconds to give up on; the quit does not wait for it. The probe's
// lookup never ends while its input stays open, so a quit that joined it would not end.
TEST(BrindlemoorProcess, AQuitLeavesALookupStillUnderWayBehind)
{
    QProcess probe;
    probe.start(QStringLiteral(QUIT_DURING_LOOKUP_PROGRAM), {});
    ASSERT_TRUE(probe.waitForStarted(HangGuardMs));

    const bool ended = probe.waitForFinished(HangGuardMs);
    if (!ended)
        probe.kill();
    ASSERT_TRUE(ended) << "the quit waited for the lookup";
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 3) << "the application's own exit code";
    EXPECT_EQ(probe.readAllStandardOutput(), "gone\n") << "written out before the end";
}

// A logout or `kill` during an import run ends the session with no one there to read how
// far the run got: the next start says it, and the library holds exactly the games it
// counts, the first rows of the table.
TEST(BrindlemoorProcess, ASignalDuringAnImportSaysHowFarItGotAtTheNextStart)
{
    constexpr int rows = 5000;
    TempDir folder;
    QString csv = QStringLiteral("Title,Platform,Current Column,Cover URL\n");
    for (const CSVGameItem& row : tableRows(rows))
        csv += QStringLiteral("%1,PC,Backlog,%2\n").arg(row.title, *row.coverURL);
    const QString table = folder.write(QStringLiteral("table.csv"), csv.toUtf8());

    QProcess brindlemoor;
    brindlemoor.setProcessEnvironment(offscreenChildEnvironment());
    brindlemoor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    brindlemoor.start(QStringLiteral(QUIT_DURING_IMPORT_PROGRAM), {folder.path(), table});
    ASSERT_TRUE(brindlemoor.waitForStarted(HangGuardMs));
    const QDeadlineTimer deadline(HangGuardMs);
    while (!brindlemoor.canReadLine() && brindlemoor.state() == QProcess::Running && !deadline.hasExpired())
        brindlemoor.waitForReadyRead(1000);
    ASSERT_EQ(brindlemoor.readLine().trimmed(), "importing");

    ASSERT_EQ(::kill(pid_t(brindlemoor.processId()), SIGTERM), 0);
    ASSERT_TRUE(brindlemoor.waitForFinished(HangGuardMs));
    EXPECT_EQ(brindlemoor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(brindlemoor.exitCode(), 0);

    const AppPaths paths(folder.filePath(QStringLiteral("share")));
    const QStringList titles = storedTitles(paths.storeFile());
    EXPECT_GE(titles.size(), 20);
    EXPECT_LT(titles.size(), rows) << "the signal came during the run";
    EXPECT_EQ(titles, firstTitles(titles.size()));

    QSettings settings(folder.filePath(QStringLiteral("Brindlemoor.conf")), QSettings::IniFormat);
    MemoryCredentialStore credentials;
    BrindlemoorApp nextStart(paths, settings, credentials);
    ASSERT_FALSE(nextStart.start());
    MainWindow* window = nextStart.showMainWindow();
    QCoreApplication::processEvents();
    const QList<QMessageBox*> alerts = openAlerts(window);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0]->text(), QStringLiteral("Import Stopped"));
    const QLocale numbers = writingLocale();
    EXPECT_EQ(alerts[0]->informativeText(), QStringLiteral("The import stopped after %1 of %2 games.")
                                                .arg(numbers.toString(titles.size()), numbers.toString(rows)));
    // The sentence reads on one line, and the title has room beside the frame's buttons.
    const auto* sentence = alerts[0]->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    ASSERT_TRUE(sentence);
    EXPECT_GE(sentence->width(), sentence->fontMetrics().horizontalAdvance(sentence->text()));
    QFont titleFont = alerts[0]->font();
    titleFont.setBold(true);
    const int frameButton = alerts[0]->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, alerts[0]);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(QStringLiteral("Import Stopped"));
    EXPECT_GE(alerts[0]->width(), titleWidth + 6 * frameButton);
    alerts[0]->close();
    processDeletions();
}

/*
 * Widget tests for MainToolbar, placed in a shown QMainWindow and driven through the
 * ContentViewState that WindowStateTest provides, with a ModalPresenter for its sheets. Most
 * entries appear only once modal factories and ToolbarOperations are set, which plugInEverything
 * does. The tests cover the entries shown, the view-mode and fun buttons, select mode and its
 * actions menu, the import progress display, the search field and the add buttons. They also cover
 * how the layout holds still, how entries fold into QToolBar's overflow as the window narrows, and
 * how everything greys while the game show runs. The helpers find buttons by text, flush layout
 * requests before reading visibility, read tooltips through a help event and list a menu's visible
 * entries.
 */
#include "mainwindow/main_toolbar.h"
#include "mainwindow/modal_presenter.h"
#include "mainwindow/search_field.h"
#include "mainwindow/view_mode_button.h"
#include "support/hang_guard.h"
#include "window_state_fixture.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

namespace {

// The object name QToolBar gives its overflow button; tests find the button by this name and keep
// it out of shownControls.
const QString ExtensionName = QStringLiteral("qt_toolbar_ext_button");

class MainToolbarTest : public WindowStateTest
{
protected:
    void SetUp() override
    {
        WindowStateTest::SetUp();
        // The presenter and the toolbar are children of the window, which deletes them along with
        // itself.
        presenter = new ModalPresenter(*state, &window);
        toolbar = new MainToolbar(*state, *presenter, &window);
        window.addToolBar(toolbar);
        window.resize(1280, 900);
        window.show();
        // Layout and geometry checks need the window on screen; the wait gives up after
        // HangGuardMs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, HangGuardMs));
    }

    // Every part of the program plugged in.
    void plugInEverything()
    {
        // Every Modal from zero to ModalCount minus one gets a factory that makes a plain QDialog,
        // so every entry that opens a modal has one to open.
        for (int modal = 0; modal < ModalCount; ++modal)
            presenter->registerFactory(Modal(modal), [](QWidget* parent, ContentViewState&) { return new QDialog(parent); });
        ToolbarOperations operations;
        operations.openAbout = [] {};
        operations.startBacklogRoulette = [] {};
        operations.exportBackupPackage = [] {};
        // The two export coroutines return at once, so choosing them starts no work.
        operations.generateCatalog = [](QList<BoardColumn*>, std::function<void(const QString&)>) -> QCoro::Task<> {
            co_return;
        };
        operations.exportPoster = [](QList<BoardColumn*>) -> QCoro::Task<> { co_return; };
        // The counters let tests see that the refresh and goose operations ran.
        operations.refreshSelectedGames = [this] { ++refreshes; };
        operations.showToastyGoose = [this] { ++geese; };
        toolbar->setOperations(operations);
    }

    // The button of the entry that reads `text` (an entry folded and put back has a new one).
    QToolButton* button(const QString& text) const
    {
        // Returns the first button with exactly this text, or nullptr when no entry has it, which
        // makes shows() false.
        for (QAction* entry : toolbar->actions())
            if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(entry)); button && button->text() == text)
                return button;
        return nullptr;
    }

    // The toolbar shows and hides its entries as it lays them out.
    static bool onScreen(const QWidget* widget)
    {
        // Posted layout requests are handled first, so the visibility reflects the current layout
        // and not the one before the last change.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return widget->isVisible();
    }

    bool shows(const QString& text) const { return button(text) && onScreen(button(text)); }

    // The menu attached to the entry's action; the button must exist.
    QMenu* menuOf(const QString& text) const { return button(text)->defaultAction()->menu<QMenu*>(); }

    // How many of the toolbar's entries it shows now.
    int shownEntryCount() const
    {
        const QList<QAction*> entries = toolbar->actions();
        // Counts entries whose widget is visible; every entry is taken to have a widget.
        return int(std::count_if(entries.cbegin(), entries.cend(),
                                 [this](QAction* entry) { return toolbar->widgetForAction(entry)->isVisible(); }));
    }

    // Every button and the search field that the toolbar shows now, where they are on it.
    QList<QPair<QString, QRect>> shownControls() const
    {
        QList<QPair<QString, QRect>> shown;
        // The search field comes first, then every descendant button except those inside the
        // search field, such as its clear button, and the overflow button.
        QList<QWidget*> controls{toolbar->searchField()};
        for (QAbstractButton* button : toolbar->findChildren<QAbstractButton*>())
            if (!toolbar->searchField()->isAncestorOf(button) && button->objectName() != ExtensionName)
                controls << button;
        for (QWidget* control : controls)
            if (control->isVisible())
                shown.append({control->objectName().isEmpty() ? control->property("text").toString() : control->objectName(),
                              QRect(control->mapTo(toolbar, QPoint(0, 0)), control->size())});
        return shown;
    }

    // The tooltip that shows when the pointer rests on the button, if any.
    static QString tooltipOf(QWidget* widget)
    {
        const QPoint centre = widget->mapToGlobal(widget->rect().center());
        const QString none = QStringLiteral("(none)");
        // A marker tooltip is shown first; if the help event makes the widget show none of its
        // own, the text stays the marker and an empty string comes back.
        QToolTip::showText(centre, none);
        QHelpEvent event(QEvent::ToolTip, widget->rect().center(), centre);
        QApplication::sendEvent(widget, &event);
        return QToolTip::text() == none ? QString() : QToolTip::text();
    }

    static QStringList shownEntries(const QMenu* menu)
    {
        QStringList entries;
        for (const QAction* entry : menu->actions())
            if (entry->isVisible())
                entries << (entry->isSeparator() ? QStringLiteral("|") : entry->text());
        return entries;
    }

    QStringList actionsMenuEntries() const
    {
        // Emitting aboutToShow makes the toolbar fill the menu for the current selection without
        // opening it.
        Q_EMIT toolbar->actionsMenu()->aboutToShow();
        return shownEntries(toolbar->actionsMenu());
    }

    QMainWindow window;
    ModalPresenter* presenter = nullptr;
    MainToolbar* toolbar = nullptr;
    int refreshes = 0;
    int geese = 0;
};

} // namespace

TEST_F(MainToolbarTest, EntriesShowOnlyOncePartsArePluggedIn)
{
    // The fun button, "Select Games" and "Add Column" show from the start; the pluggable ones show
    // only after plugInEverything.
    const QStringList always{QString::fromUtf8(MainToolbar::FunLabel), QStringLiteral("Select Games"),
                             QStringLiteral("Add Column")};
    const QStringList pluggable{QStringLiteral("About"),          QStringLiteral("API Keys"),
                                QStringLiteral("Help"),           QStringLiteral("Backlog Roulette"),
                                QStringLiteral("Insights"),       QStringLiteral("Rank 100s"),
                                QStringLiteral("Today in History"), QStringLiteral("Export List"),
                                QStringLiteral("Import List"),    QStringLiteral("Add Game")};
    for (const QString& entry : always)
        EXPECT_TRUE(shows(entry)) << entry.toStdString();
    for (const QString& entry : pluggable)
        EXPECT_FALSE(shows(entry)) << entry.toStdString();
    EXPECT_TRUE(toolbar->searchField()->isVisible());
    EXPECT_TRUE(toolbar->boardButton()->isVisible());

    plugInEverything();
    for (const QString& entry : always + pluggable)
        EXPECT_TRUE(shows(entry)) << entry.toStdString();
    EXPECT_EQ(shownEntries(menuOf(QStringLiteral("Export List"))),
              (QStringList{QStringLiteral("Export Backup Package"), QStringLiteral("Export Magazine PDF"),
                           QStringLiteral("|"), QStringLiteral("Export Infographic One Sheet")}));
    EXPECT_EQ(shownEntries(menuOf(QStringLiteral("Import List"))),
              (QStringList{QStringLiteral("Import Backup/CSV"), QStringLiteral("Import from Steam")}));

    // Only the buttons that show no words have tooltips.
    EXPECT_EQ(tooltipOf(button(QStringLiteral("About"))), QStringLiteral("About Brindlemoor"));
    EXPECT_EQ(tooltipOf(button(QStringLiteral("Rank 100s"))), QStringLiteral("Rank Perfect Games for Infographic"));
    // mid(1) leaves out the fun button; each of the four buttons checked here has no tooltip.
    for (const QString& entry : always.mid(1) + QStringList{QStringLiteral("Export List"), QStringLiteral("Add Game")})
        EXPECT_TRUE(tooltipOf(button(entry)).isEmpty()) << entry.toStdString();
}

TEST_F(MainToolbarTest, TheViewModeHighlightsItsButtonAndShowsTheBoardGroupOnlyOnTheBoard)
{
    plugInEverything();
    // Importing is on, so the progress display's visibility follows the view mode alone: it shows
    // on the board only.
    state->setImporting(true); // no progress display outside the board either
    const struct
    {
        QString mode;
        bool board, grid;
    } cases[] = {
        {QStringLiteral("board"), true, false},
        {QStringLiteral("collection"), false, true},
        {QStringLiteral("grid"), false, false},
        {QStringLiteral("Board"), false, false},
    };
    // Only the exact strings "board" and "collection" mark a button current; "grid" and a
    // capitalised "Board" mark neither, and "Add Game" shows in every mode.
    for (const auto& test : cases) {
        state->setSelectedViewMode(test.mode);
        EXPECT_EQ(toolbar->boardButton()->isCurrent(), test.board) << test.mode.toStdString();
        EXPECT_EQ(toolbar->gridButton()->isCurrent(), test.grid) << test.mode.toStdString();
        EXPECT_EQ(onScreen(toolbar->progressDisplay()), test.board) << test.mode.toStdString();
        EXPECT_TRUE(shows(QStringLiteral("Add Game"))) << test.mode.toStdString();
    }

    // Clicking the buttons writes those same two strings back to the state.
    QTest::mouseClick(toolbar->boardButton(), Qt::LeftButton);
    EXPECT_EQ(state->selectedViewMode(), QStringLiteral("board"));
    QTest::mouseClick(toolbar->gridButton(), Qt::LeftButton);
    EXPECT_EQ(state->selectedViewMode(), QStringLiteral("collection"));
}

TEST_F(MainToolbarTest, FunModeSwitchesItsLabelAtAConstantWidthAndTheHistoryButton)
{
    plugInEverything();
    // Fun starts off so that the click turns it on.
    state->setFunEnabled(false);
    QToolButton* fun = toolbar->funButton();
    // The width measured with the off label must hold when the label changes.
    const int width = fun->width();
    EXPECT_EQ(fun->text(), QString::fromUtf8("\U0001FABF No Fun"));
    EXPECT_FALSE(shows(QStringLiteral("Today in History")));

    QTest::mouseClick(fun, Qt::LeftButton);
    EXPECT_TRUE(state->isFunEnabled());
    // The new value is also stored in QSettings under isFunEnabled.
    EXPECT_TRUE(QSettings().value(QStringLiteral("isFunEnabled")).toBool());
    EXPECT_EQ(fun->text(), QString::fromUtf8("\U0001FABF Fun"));
    EXPECT_EQ(fun->width(), width);
    EXPECT_TRUE(shows(QStringLiteral("Today in History")));
    // It closes the game-show group.
    const QList<QAction*> entries = toolbar->actions();
    // The position of an entry in the toolbar's action list, found through its button's default
    // action.
    const auto at = [&](const QString& text) { return entries.indexOf(button(text)->defaultAction()); };
    // With fun on, "Today in History" sits right after "Rank 100s" and right before "Export List".
    EXPECT_EQ(at(QStringLiteral("Today in History")), at(QStringLiteral("Rank 100s")) + 1);
    EXPECT_EQ(at(QStringLiteral("Export List")), at(QStringLiteral("Today in History")) + 1);
}

TEST_F(MainToolbarTest, SelectModeOffersTheActionsMenuWithTheBulkEntriesForASelection)
{
    plugInEverything();
    BoardColumn* playing = addColumn(*context, QStringLiteral("Playing"), 0, ColumnCategory::Playing);
    // The ampersand in this column name shows up doubled in the move menu below.
    BoardColumn* done = addColumn(*context, QStringLiteral("R&D Done"), 1, ColumnCategory::Finished);
    Game* a = addGame(*context, playing, QStringLiteral("A"));
    Game* b = addGame(*context, playing, QStringLiteral("B"));
    addGame(*context, playing, QStringLiteral("C"));
    endTurn();
    // The caches are recomputed once the three games exist; "Select All Visible" later selects all
    // three.
    state->recomputeFilterCaches();
    // A selected game and an open inspector show that entering select mode clears both.
    state->setSelectedGame(a);
    state->setInspectorVisible(true);

    EXPECT_FALSE(onScreen(toolbar->actionsButton()));
    QTest::mouseClick(button(QStringLiteral("Select Games")), Qt::LeftButton);
    EXPECT_TRUE(state->isSelectModeActive());
    EXPECT_EQ(state->selectedGame(), nullptr);
    EXPECT_FALSE(state->isInspectorVisible());
    EXPECT_TRUE(shows(QStringLiteral("Cancel Selection")));
    // The actions button counts the selected ids: none on entry, three after selecting all
    // visible.
    EXPECT_EQ(toolbar->actionsButton()->text(), QStringLiteral("Actions (0)"));
    EXPECT_TRUE(onScreen(toolbar->actionsButton()));
    EXPECT_EQ(actionsMenuEntries(), QStringList{QStringLiteral("Select All Visible")});

    toolbar->actionsMenu()->actions().constFirst()->trigger(); // "Select All Visible"
    EXPECT_EQ(toolbar->actionsButton()->text(), QStringLiteral("Actions (3)"));
    // With a selection, the deselect, move, refresh and delete entries join "Select All Visible",
    // in groups split by separators.
    EXPECT_EQ(actionsMenuEntries(),
              (QStringList{QStringLiteral("Select All Visible"), QStringLiteral("Deselect All"), QStringLiteral("|"),
                           QStringLiteral("Move to..."), QStringLiteral("Refresh Metadata"), QStringLiteral("|"),
                           QStringLiteral("Delete Games")}));

    // "Deselect All" stays in select mode.
    for (QAction* entry : toolbar->actionsMenu()->actions())
        if (entry->text() == QStringLiteral("Deselect All"))
            entry->trigger();
    EXPECT_TRUE(state->isSelectModeActive());
    EXPECT_EQ(actionsMenuEntries(), QStringList{QStringLiteral("Select All Visible")});

    // "Move to..." lists every column by its name as typed.
    state->setSelectedGameIDs({a->id(), b->id()});
    // Two games are selected directly, and aboutToShow rebuilds the menu so that "Move to..." has
    // its submenu.
    Q_EMIT toolbar->actionsMenu()->aboutToShow();
    QMenu* moveMenu = nullptr;
    for (QAction* entry : toolbar->actionsMenu()->actions())
        if (entry->menu())
            moveMenu = entry->menu();
    ASSERT_TRUE(moveMenu);
    ASSERT_EQ(moveMenu->actions().size(), 2);
    EXPECT_EQ(moveMenu->actions()[0]->text(), QStringLiteral("Playing"));
    // QAction reads a single ampersand as a mnemonic marker, so the column name appears with it
    // doubled.
    EXPECT_EQ(moveMenu->actions()[1]->text(), QStringLiteral("R&&D Done"));
    // Moving to the second column moves both selected games, runs the goose operation once and
    // leaves select mode, which hides the actions button.
    moveMenu->actions()[1]->trigger();
    EXPECT_EQ(a->column(), done);
    EXPECT_EQ(b->column(), done);
    EXPECT_EQ(geese, 1);
    EXPECT_FALSE(state->isSelectModeActive());
    EXPECT_TRUE(shows(QStringLiteral("Select Games")));
    EXPECT_FALSE(onScreen(toolbar->actionsButton()));

    // Leaving select mode by the button empties the selection.
    QTest::mouseClick(button(QStringLiteral("Select Games")), Qt::LeftButton);
    state->setSelectedGameIDs({a->id()});
    QTest::mouseClick(button(QStringLiteral("Cancel Selection")), Qt::LeftButton);
    EXPECT_FALSE(state->isSelectModeActive());
    EXPECT_TRUE(state->selectedGameIDs().isEmpty());
}

TEST_F(MainToolbarTest, AProgressDisplayTakesThePlaceOfTheSelectionTools)
{
    // Select mode is on before the import starts, so the end of the import shows its tools again.
    state->setSelectModeActive(true);
    state->setTotalImportCount(5);
    state->setImportedCount(2);
    state->setImporting(true);
    EXPECT_TRUE(onScreen(toolbar->progressDisplay()));
    // The label reads the imported count over the total.
    EXPECT_EQ(toolbar->progressLabel()->text(), QStringLiteral("Importing 2/5"));
    // While importing, the progress display takes the place of the cancel and actions buttons and
    // of "Add Column".
    EXPECT_FALSE(shows(QStringLiteral("Cancel Selection")));
    EXPECT_FALSE(onScreen(toolbar->actionsButton()));
    EXPECT_FALSE(shows(QStringLiteral("Add Column")));

    // Select mode outlasts the import, and its actions button comes back.
    state->setImporting(false);
    EXPECT_FALSE(onScreen(toolbar->progressDisplay()));
    EXPECT_TRUE(state->isSelectModeActive());
    EXPECT_TRUE(onScreen(toolbar->actionsButton()));
}

TEST_F(MainToolbarTest, TheSearchFieldEditsTheSearchAndClearsIt)
{
    SearchField* search = toolbar->searchField();
    EXPECT_EQ(search->lineEdit()->placeholderText(), QStringLiteral("Search Game Library..."));
    // The field stays between 200 and 400 pixels wide.
    EXPECT_EQ(search->minimumWidth(), 200);
    EXPECT_EQ(search->maximumWidth(), 400);
    EXPECT_FALSE(search->clearButton()->isVisible());

    // A single space is kept as typed, not trimmed, and is enough to show the clear button.
    QTest::keyClicks(search->lineEdit(), QStringLiteral(" "));
    EXPECT_EQ(state->searchText(), QStringLiteral(" "));
    EXPECT_TRUE(search->clearButton()->isVisible());
    // Clearing empties both the state's search text and the line edit, and hides the button again.
    QTest::mouseClick(search->clearButton(), Qt::LeftButton);
    EXPECT_EQ(state->searchText(), QString());
    EXPECT_EQ(search->lineEdit()->text(), QString());
    EXPECT_FALSE(search->clearButton()->isVisible());

    // The link runs both ways: a search set on the state shows in the line edit.
    state->setSearchText(QStringLiteral("zelda"));
    EXPECT_EQ(search->lineEdit()->text(), QStringLiteral("zelda"));
    EXPECT_TRUE(search->clearButton()->isVisible());
}

TEST_F(MainToolbarTest, AddGameAndAddColumnOpenTheirSheetAndAlert)
{
    plugInEverything();
    addColumn(*context, QStringLiteral("Later"), 2);
    // "Add Game" targets the column placed at index 0, although it was created after the other.
    BoardColumn* first = addColumn(*context, QStringLiteral("Backlog"), 0);
    endTurn();
    QTest::mouseClick(button(QStringLiteral("Add Game")), Qt::LeftButton);
    EXPECT_EQ(state->targetColumn(), first);
    // The sheet opens through the factory that plugInEverything registered; rejecting it closes
    // it.
    ASSERT_TRUE(presenter->dialog(Modal::AddGameSheet));
    presenter->dialog(Modal::AddGameSheet)->reject();

    QTest::mouseClick(button(QStringLiteral("Add Column")), Qt::LeftButton);
    EXPECT_TRUE(state->isShowingAddColumnAlert());
}

namespace {

// Typing shows the clear button without moving anything, and select mode's "Actions"
// leaves the view buttons and the search field where they were.
TEST_F(MainToolbarTest, TheToolbarHoldsStill)
{
    plugInEverything();
    state->setSelectedViewMode(QStringLiteral("board"));
    // The container that holds the search field; its place on the window is what must not move.
    QWidget* centre = toolbar->searchField()->parentWidget();
    const auto centreOnWindow = [&] {
        // Pending events are handled so the rectangle reflects the layout after the last change.
        QCoreApplication::processEvents();
        return QRect(centre->mapTo(&window, QPoint(0, 0)), centre->size());
    };
    // A wide width and a narrower one; each round starts with select mode off and the search
    // empty, since the round before left both set.
    for (const int width : {2600, 1280}) {
        SCOPED_TRACE(width);
        window.resize(width, window.height());
        state->setSelectModeActive(false);
        state->setSearchText(QString());
        const int toolbarHeight = toolbar->height();
        const QRect before = centreOnWindow();

        // Typing makes the clear button appear.
        QTest::keyClicks(toolbar->searchField()->lineEdit(), "halo");
        ASSERT_TRUE(toolbar->searchField()->clearButton()->isVisible());
        EXPECT_EQ(centreOnWindow(), before);
        EXPECT_EQ(toolbar->height(), toolbarHeight);

        state->setSelectModeActive(true);
        // Two selected ids give the actions button a count to show.
        state->setSelectedGameIDs({QUuid::createUuid(), QUuid::createUuid()});
        ASSERT_TRUE(onScreen(toolbar->actionsButton()));
        EXPECT_EQ(centreOnWindow(), before);
        EXPECT_EQ(toolbar->height(), toolbarHeight);
        const QRect actions(toolbar->actionsButton()->mapTo(&window, QPoint(0, 0)), toolbar->actionsButton()->size());
        // The centre container's right edge stays at or to the left of the actions button's left
        // edge.
        EXPECT_LE(before.right(), actions.left()) << "never over the trailing group";
    }
}

} // namespace

// A window too narrow for every entry: those that do not fit go into the toolbar's
// overflow one by one. Opened, the overflow shows every entry, each in its own place.
TEST_F(MainToolbarTest, ANarrowWindowShowsEveryEntryThroughTheOverflowAndNoneOverAnother)
{
    plugInEverything();
    state->setFunEnabled(true);
    state->setSelectModeActive(true); // the board's tools at their widest
    state->setSelectedGameIDs({QUuid::createUuid()});
    // Animations are off, so the overflow row opens and folds without waiting.
    window.setAnimated(false);
    // The entries visible before narrowing; once opened, the overflow row must show every one of
    // them.
    QList<QAction*> entries;
    for (QAction* entry : toolbar->actions())
        if (entry->isVisible())
            entries << entry;
    auto* extension = toolbar->findChild<QToolButton*>(ExtensionName);
    ASSERT_TRUE(extension);

    // As wide as a 1366-pixel screen at scale 2, and narrower.
    for (const int width : {683, 560}) {
        SCOPED_TRACE(width);
        window.resize(width, 700);
        // The wait lets the layout fold entries after the resize is processed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return extension->isVisible(); }, HangGuardMs));
        EXPECT_LT(shownEntryCount(), entries.size());
        // Clicking opens the overflow as extra rows, after which every entry must show.
        extension->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownEntryCount() == entries.size(); }, HangGuardMs));

        const QList<QPair<QString, QRect>> shown = shownControls();
        for (int i = 0; i < shown.size(); ++i) {
            const std::string name = shown[i].first.toStdString();
            // Each shown control lies within the toolbar and clear of the overflow button and of
            // every other control, checked pair by pair.
            EXPECT_TRUE(toolbar->rect().contains(shown[i].second)) << name;
            EXPECT_FALSE(shown[i].second.intersects(extension->geometry())) << name;
            for (int j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i].second.intersects(shown[j].second)) << name << " and " << shown[j].first.toStdString();
        }
        // A second click folds the row again before the next width.
        extension->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !extension->isChecked(); }, HangGuardMs));
    }

    // Too low for extra rows, the overflow is a menu, which holds every button that does
    // not fit, with its menu.
    window.resize(560, 50);
    // The "About" entry's action shows when the overflow has turned into a menu.
    QAction* about = button(QStringLiteral("About"))->defaultAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return extension->menu() && extension->menu()->actions().contains(about); }, HangGuardMs));
    const QList<QAction*> inMenu = extension->menu()->actions();
    for (QAction* entry : entries) {
        QWidget* widget = toolbar->widgetForAction(entry);
        // Only tool-button entries are checked against the menu.
        if (qobject_cast<QToolButton*>(widget)) {
            EXPECT_TRUE(widget->isVisible() || inMenu.contains(entry)) << entry->text().toStdString();
        }
    }
    // The overflow button stays usable in this form.
    EXPECT_TRUE(extension->isEnabled());
}

// While the game show or the march holds the window the toolbar takes no commands, and
// looks it: the symbols grey as the words do, the view buttons too, and an overflow row
// left open folds away rather than stay over the show.
TEST_F(MainToolbarTest, WhileTheShowRunsEverySymbolGreysAndAnOpenOverflowRowFolds)
{
    plugInEverything();
    state->setFunEnabled(true);
    state->setSelectedViewMode(QStringLiteral("board"));
    window.setAnimated(false);
    // The window is narrow enough for the overflow, which is opened so that the start of the show
    // can be seen to fold it.
    window.resize(683, 700);
    auto* extension = toolbar->findChild<QToolButton*>(ExtensionName);
    ASSERT_TRUE(QTest::qWaitFor([&] { return extension->isVisible(); }, HangGuardMs));
    extension->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return extension->isChecked(); }, HangGuardMs));
    // The accent is the palette's highlight colour, which the current board button draws.
    const QColor accent = toolbar->palette().color(QPalette::Highlight);
    // The thin strokes of the symbol come close to the accent, not onto it.
    const auto showsAccent = [&](QWidget* widget) {
        const QImage image = widget->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // A pixel counts as accent when the sum of its absolute channel differences from
                // the accent is under 40.
                if (std::abs(pixel.red() - accent.red()) + std::abs(pixel.green() - accent.green())
                        + std::abs(pixel.blue() - accent.blue()) < 40)
                    return true;
            }
        return false;
    };
    ASSERT_TRUE(showsAccent(toolbar->boardButton()));

    state->setGameShowActive(true);
    // Starting the show unchecks the overflow button and disables the whole toolbar.
    EXPECT_FALSE(extension->isChecked());
    EXPECT_FALSE(toolbar->isEnabled());
    const QColor greyed = toolbar->palette().color(QPalette::Disabled, QPalette::ButtonText);
    // The disabled and active text colours must differ, or the comparison below would pass
    // whatever the icons drew.
    ASSERT_NE(greyed.rgb(), toolbar->palette().color(QPalette::Active, QPalette::ButtonText).rgb());
    for (const char* text : {"About", "API Keys", "Help", "Backlog Roulette", "Insights", "Rank 100s",
                             "Today in History", "Add Game"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(button(QString::fromUtf8(text)));
        // The symbol as the disabled button draws it: its most opaque pixel is the grey.
        const QImage drawn = button(QString::fromUtf8(text))->icon().pixmap(QSize(16, 16), QIcon::Disabled).toImage();
        // Starting from a fully transparent colour, the loop keeps the most opaque pixel of the
        // 16-pixel disabled icon.
        QColor ink(Qt::transparent);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixelColor(x, y).alpha() > ink.alpha())
                    ink = drawn.pixelColor(x, y);
        EXPECT_EQ(ink.rgb(), greyed.rgb());
    }
    // Disabled, the board button no longer shows the accent; it shows it again once the show ends.
    EXPECT_FALSE(showsAccent(toolbar->boardButton()));

    state->setGameShowActive(false);
    EXPECT_TRUE(toolbar->isEnabled());
    EXPECT_TRUE(showsAccent(toolbar->boardButton()));
}

// At 960 pixels (a 1920 x 1080 screen at scale 2) the main actions stay in view, in and out
// of select mode, and nothing goes into the overflow: labels give way to symbols, the
// least used first, and "Add Game" keeps its words. A button showing its symbol alone says
// its label in a tooltip.
TEST_F(MainToolbarTest, At960PixelsTheMainActionsStayInViewWithoutTheOverflow)
{
    plugInEverything();
    state->setFunEnabled(true);
    state->setSelectedViewMode(QStringLiteral("board"));
    window.resize(960, 540);
    auto* extension = toolbar->findChild<QToolButton*>(ExtensionName);
    // Both states of select mode are checked at the same width.
    for (const bool selecting : {false, true}) {
        SCOPED_TRACE(selecting);
        state->setSelectModeActive(selecting);
        // The two add buttons and whichever select button the mode shows.
        const QStringList main{QStringLiteral("Add Game"), QStringLiteral("Add Column"),
                               selecting ? QStringLiteral("Cancel Selection") : QStringLiteral("Select Games")};
        for (const QString& entry : main)
            EXPECT_TRUE(shows(entry)) << entry.toStdString();
        // The overflow button stays hidden, and every visible entry's widget is on screen.
        EXPECT_FALSE(onScreen(extension));
        for (QAction* entry : toolbar->actions())
            if (entry->isVisible()) {
                EXPECT_TRUE(onScreen(toolbar->widgetForAction(entry))) << entry->text().toStdString();
            }
        int symbolsAlone = 0;
        // Among these buttons, one showing only its symbol must carry its text as its tooltip, and
        // one with words must carry none; at least one must be down to its symbol.
        for (const QString& labelled : main + QStringList{QStringLiteral("Export List"), QStringLiteral("Import List")}) {
            QToolButton* shown = button(labelled);
            if (shown->toolButtonStyle() == Qt::ToolButtonIconOnly) {
                ++symbolsAlone;
                EXPECT_EQ(tooltipOf(shown), shown->text());
            } else {
                EXPECT_TRUE(tooltipOf(shown).isEmpty()) << shown->text().toStdString();
            }
        }
        EXPECT_GT(symbolsAlone, 0);
        // "Add Game" keeps its text beside its symbol.
        EXPECT_EQ(button(QStringLiteral("Add Game"))->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }
}

// Narrower still (a 1366 x 768 screen at scale 2), with every label given, entries fold
// into the overflow the least used first, while the search, the board's tools and "Add
// Game" stay in view. Wide again, every entry is back in its place.
TEST_F(MainToolbarTest, ANarrowWindowFoldsTheLeastUsedEntriesFirst)
{
    plugInEverything();
    state->setFunEnabled(true);
    state->setSelectModeActive(true);
    state->setSelectedGameIDs({QUuid::createUuid()});
    // The order before any folding, compared again after widening.
    const QList<QAction*> order = toolbar->actions();
    const QStringList foldOrder{QStringLiteral("About"),     QString::fromUtf8(MainToolbar::FunLabel),
                                QStringLiteral("Help"),      QStringLiteral("API Keys"),
                                QStringLiteral("Rank 100s"), QStringLiteral("Today in History"),
                                QStringLiteral("Import List"), QStringLiteral("Export List"),
                                QStringLiteral("Insights"),  QStringLiteral("Backlog Roulette")};
    auto* extension = toolbar->findChild<QToolButton*>(ExtensionName);

    window.resize(683, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return extension->isVisible(); }, HangGuardMs));
    // Counts the leading entries of foldOrder that have folded; at least one must have, and every
    // later entry must still show, so folding always takes a leading run of this list.
    qsizetype folded = 0;
    while (folded < foldOrder.size() && !shows(foldOrder[folded]))
        ++folded;
    EXPECT_GT(folded, 0);
    for (qsizetype i = folded; i < foldOrder.size(); ++i)
        EXPECT_TRUE(shows(foldOrder[i])) << foldOrder[i].toStdString();
    // The count in "Actions (1)" comes from the one selected id.
    for (const char* entry : {"Cancel Selection", "Actions (1)", "Add Column", "Add Game"})
        EXPECT_TRUE(shows(QString::fromUtf8(entry))) << entry;
    EXPECT_TRUE(onScreen(toolbar->searchField()));
    // What stays keeps its order along the row.
    int left = -1;
    for (QAction* entry : order) {
        QWidget* widget = toolbar->widgetForAction(entry);
        if (!widget || !onScreen(widget))
            continue;
        EXPECT_GT(widget->x(), left) << entry->text().toStdString();
        left = widget->x();
    }

    window.resize(1600, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !extension->isVisible(); }, HangGuardMs));
    // Widening brings back the same actions in the same order, and every folded entry shows again.
    EXPECT_EQ(toolbar->actions(), order);
    for (const QString& entry : foldOrder)
        EXPECT_TRUE(shows(entry)) << entry.toStdString();
}

// At every width down to what the centre, the board's tools and "Add Game" take, those
// stay in view, in and out of select mode: only the others go into the overflow.
TEST_F(MainToolbarTest, AtEveryWidthTheMainActionsStayInView)
{
    plugInEverything();
    state->setFunEnabled(true);
    state->setSelectedViewMode(QStringLiteral("board"));
    // Pixel by pixel, in select mode at every other width.
    for (int width = 1300; width >= 480; --width) {
        SCOPED_TRACE(width);
        const bool selecting = width % 2 == 0;
        state->setSelectModeActive(selecting);
        window.resize(width, 600);
        // Events are handled so the layout follows the resize before the checks.
        QCoreApplication::processEvents();
        const QString select = selecting ? QStringLiteral("Cancel Selection") : QStringLiteral("Select Games");
        for (const QString& entry : {QStringLiteral("Add Game"), QStringLiteral("Add Column"), select})
            ASSERT_TRUE(shows(entry)) << entry.toStdString();
        ASSERT_TRUE(onScreen(toolbar->searchField()));
    }
}

// An entry chosen in the open "»" row folds the row: a button, an entry of one of its
// menus, or a view button.
TEST_F(MainToolbarTest, ChoosingAnEntryInTheOverflowRowFoldsIt)
{
    plugInEverything();
    // abouts counts how often the About operation runs; the other operations stay as
    // plugInEverything set them.
    int abouts = 0;
    ToolbarOperations operations = toolbar->operations();
    operations.openAbout = [&abouts] { ++abouts; };
    toolbar->setOperations(operations);
    state->setSelectedViewMode(QStringLiteral("board"));
    window.setAnimated(false);
    window.resize(683, 700);
    auto* extension = toolbar->findChild<QToolButton*>(ExtensionName);
    ASSERT_TRUE(QTest::qWaitFor([&] { return extension->isVisible(); }, HangGuardMs));
    const auto openRow = [&] {
        extension->click();
        // Clicks the overflow button and waits until the row is open with "About" showing in it.
        return QTest::qWaitFor([&] { return extension->isChecked() && shows(QStringLiteral("About")); }, HangGuardMs);
    };

    ASSERT_TRUE(openRow());
    QTest::mouseClick(button(QStringLiteral("About")), Qt::LeftButton);
    EXPECT_EQ(abouts, 1);
    // Choosing a button in the open row folds the row.
    EXPECT_FALSE(extension->isChecked());

    ASSERT_TRUE(openRow());
    QMenu* imports = menuOf(QStringLiteral("Import List"));
    // The zero-delay timer is queued before the click and fires once the click has opened the
    // menu; it then picks the menu's first entry and confirms it with Return.
    QTimer::singleShot(0, imports, [imports] {
        imports->setActiveAction(imports->actions().first());
        QTest::keyClick(imports, Qt::Key_Return);
    });
    QTest::mouseClick(button(QStringLiteral("Import List")), Qt::LeftButton);
    // That first entry opens the file importer, and the row folds.
    EXPECT_TRUE(state->isShowingFileImporter());
    EXPECT_FALSE(extension->isChecked());

    ASSERT_TRUE(openRow());
    // A view button chosen in the row sets the view mode and folds the row as well.
    QTest::mouseClick(toolbar->gridButton(), Qt::LeftButton);
    EXPECT_EQ(state->selectedViewMode(), QStringLiteral("collection"));
    EXPECT_FALSE(extension->isChecked());
}

/*
 * Tests the inspector panel as a widget: each panel is built with the test's window state and an
 * environment of the media store and fake services, and placed in a plain host widget laid out
 * like the window's inspector slot. Clicks, typing and wheel events go through QTest and
 * sendEvent, and the test then checks the game, the window state, the undo stack and QSettings.
 * The tests cover the header's buttons and menu, the width presets, refresh with its confirmation
 * and its running state, the notes and description editors and their larger sheets, deleting the
 * game, including from a short scrolled panel, the fix-match sheet, and a main window whose single
 * panel follows the selection.
 */
#include "inspector/game_details_panel.h"
#include "inspector/inspector_header_row.h"
#include "inspector/inspector_notes_block.h"
#include "inspector/install_inspector.h"
#include "inspector_test_support.h"
#include "mainwindow/content_view.h"
#include "mainwindow/detail_view.h"
#include "mainwindow/inspector_slot.h"
#include "mainwindow/metadata_refresher.h"
#include "mainwindow/startup_tasks.h"
#include "sheets/text_editor_sheet.h"
#include "support/hang_guard.h"
#include "widgets/bound_text_editor.h"
#include "widgets/pending_edit.h"
#include "widgets/symbol_button.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <utility>

namespace {

class GameDetailsPanelTest : public InspectorTest
{
protected:
    // host is the panel's parent, so deleting it deletes the panel too. A test that opens a second
    // panel deletes the old host first.
    ~GameDetailsPanelTest() override { delete host; }

    // pickImages returns whatever the test put in picked, so the add menu gets files without
    // opening a file dialog.
    InspectorEnvironment environment()
    {
        InspectorEnvironment environment{.media = media(), .services = fake.services()};
        environment.pickImages = [this](QWidget*) { return picked; };
        return environment;
    }

    // open replaces host, so a caller opening twice deletes the previous host first. The host is
    // 900 wide, and the height is chosen by the test.
    GameDetailsPanel* open(Game* shown, InspectorEnvironment env, int height = 800)
    {
        host = new QWidget;
        host->resize(900, height);
        auto* panel = new GameDetailsPanel(shown, *window, std::move(env), host);
        // Laid out as the window's inspector slot lays it: as tall as the window, whatever
        // its sections would ask for in the font in use.
        auto* layout = new QHBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(panel);
        // The stretch after the panel leaves it at its own width instead of filling the 900-pixel
        // host.
        layout->addStretch();
        host->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host, HangGuardMs));
        // settle applies pending changes and clears the undo stack, so later checks on the undo
        // stack see only the test's own steps.
        settle();
        return panel;
    }
    GameDetailsPanel* open(Game* shown) { return open(shown, environment()); }

    // Returns the last visible child of the type, or nullptr when none is visible. This skips
    // sheets that were opened earlier and are now hidden.
    template <class Sheet>
    Sheet* openSheet(GameDetailsPanel* panel) const
    {
        Sheet* sheet = nullptr;
        for (Sheet* candidate : panel->findChildren<Sheet*>()) {
            if (candidate->isVisible())
                sheet = candidate;
        }
        return sheet;
    }

    QWidget* host = nullptr;
    QStringList picked;
};

// The checked state of each preset button, in the header's order.
QList<bool> checkedPresets(const InspectorHeaderRow* header)
{
    QList<bool> checked;
    for (const QAbstractButton* button : header->presetButtons())
        checked.append(button->isChecked());
    return checked;
}

} // namespace

TEST_F(GameDetailsPanelTest, TheHeaderOffersBackOnlyForAGameOpenedFromInsights)
{
    GameDetailsPanel* panel = open(game);
    InspectorHeaderRow* header = panel->header();
    EXPECT_EQ(header->height(), InspectorHeaderRow::Height);
    EXPECT_FALSE(header->backButton()->isVisible());
    // environment() sets no makeFixMatchSheet, so the button is hidden here. The fix-match test
    // below provides one, and the button shows.
    EXPECT_FALSE(header->fixMatchButton()->isVisible()) << "no fix-match sheet to open yet";
    // The controls show only symbols; each says what it does.
    QStringList tips;
    for (const QAbstractButton* control :
         {header->addButton(), header->fixMatchButton(), header->refreshButton(), header->closeButton()})
        tips << control->toolTip();
    EXPECT_EQ(tips, (QStringList{"Add Custom Image", "Fix Match", "Refresh Metadata", "Close Inspector"}));

    // The back button appears only once returnToInsights is set and a game is selected.
    window->setReturnToInsights(true);
    window->setSelectedGame(game);
    ASSERT_TRUE(header->backButton()->isVisible());
    // The click deselects, clears returnToInsights and shows insights. The back button then hides
    // again.
    QTest::mouseClick(header->backButton(), Qt::LeftButton);
    EXPECT_EQ(window->selectedGame(), nullptr);
    EXPECT_FALSE(window->returnToInsights());
    EXPECT_TRUE(window->isShowingInsights());
    EXPECT_FALSE(header->backButton()->isVisible());

    window->setSelectedGame(game);
    QTest::mouseClick(header->closeButton(), Qt::LeftButton);
    EXPECT_EQ(window->selectedGame(), nullptr);

    QStringList entries;
    for (const QAction* action : header->addMenu()->actions())
        entries.append(action->text());
    EXPECT_EQ(entries, (QStringList{"Add Custom Main Cover...", "Add Custom Vertical Cover...",
                                    "Add Personal Memory / Screenshot..."}));
    // The picker returns this file, so the third menu entry adds one memory without opening a
    // dialog.
    picked = {files.write(QStringLiteral("Pictures/mine.png"), "png bytes")};
    header->addMenu()->actions().at(2)->trigger();
    EXPECT_EQ(game->customMemories().size(), 1);
}

TEST_F(GameDetailsPanelTest, ThePresetsSetTheWidthForEveryPanel)
{
    GameDetailsPanel* panel = open(game);
    // The default width is 360, the first preset, and the notes block gets the row width of 360
    // less 32, which is 328.
    EXPECT_EQ(panel->width(), 360);
    EXPECT_EQ(checkedPresets(panel->header()), (QList<bool>{true, false, false}));
    EXPECT_EQ(panel->notesBlock()->width(), 328);

    // The click stores 520 and checks the second preset. The width is polled because it reaches
    // 520 only after the click, not at once.
    QTest::mouseClick(panel->header()->presetButtons().at(1), Qt::LeftButton);
    EXPECT_EQ(QSettings().value(SavedInspectorPresetWidthKey).toDouble(), 520);
    EXPECT_EQ(checkedPresets(panel->header()), (QList<bool>{false, true, false}));
    QTRY_COMPARE_WITH_TIMEOUT(panel->width(), 520, HangGuardMs);
    EXPECT_EQ(panel->rowWidth(), 488);
    EXPECT_EQ(panel->notesBlock()->width(), 488);

    // A width that is no preset selects none.
    delete host;
    QSettings().setValue(SavedInspectorPresetWidthKey, 400);
    panel = open(game);
    EXPECT_EQ(panel->width(), 400);
    EXPECT_EQ(panel->rowWidth(), 368);
    EXPECT_EQ(checkedPresets(panel->header()), (QList<bool>{false, false, false}));
}

TEST_F(GameDetailsPanelTest, RefreshAsksFirstAndTurnsWhileItRuns)
{
    GameDetailsPanel* panel = open(game);
    SymbolButton* refresh = panel->header()->refreshButton();
    const QColor accent = refresh->currentColor();
    // Clicks refresh, finds the visible confirmation, checks its text and its two buttons, and
    // clicks the button whose text matches answer. Afterwards the state no longer reports the
    // confirmation as showing.
    const auto confirm = [&](const QString& answer) {
        QTest::mouseClick(refresh, Qt::LeftButton);
        auto* confirmation = openSheet<QMessageBox>(panel);
        ASSERT_NE(confirmation, nullptr);
        EXPECT_EQ(confirmation->text(), QStringLiteral("Refresh Metadata?"));
        EXPECT_TRUE(confirmation->informativeText().startsWith(QLatin1String("This will fill in any missing")));
        ASSERT_EQ(confirmation->buttons().size(), 2);
        for (QAbstractButton* button : confirmation->buttons()) {
            if (button->text() == answer)
                button->click();
        }
        settle();
        EXPECT_FALSE(panel->state().isShowingRefreshConfirmation());
    };

    confirm(QStringLiteral("Cancel"));
    // Cancel sends no refresh.
    EXPECT_TRUE(fake.refreshes.isEmpty());

    // While the answer is held, the button is disabled, loses the accent colour and starts
    // turning. On release all of this comes back, and the rotation is polled until it returns to
    // 0.
    fake.holdAnswers();
    confirm(QStringLiteral("Update Missing Fields"));
    EXPECT_EQ(fake.refreshes.size(), 1);
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_NE(refresh->currentColor(), accent);
    QTRY_VERIFY_WITH_TIMEOUT(refresh->rotation() > 0, HangGuardMs);
    fake.releaseAnswers();
    EXPECT_TRUE(refresh->isEnabled());
    EXPECT_EQ(refresh->currentColor(), accent);
    QTRY_COMPARE_WITH_TIMEOUT(refresh->rotation(), 0.0, HangGuardMs);
    EXPECT_FALSE(panel->findChild<QMessageBox*>(QStringLiteral("refreshOutcome"))) << "it got something";

    // A refresh that gets nothing says so, and why.
    fake.refreshOutcome = RefreshOutcome{true, LookupProblem::Unreachable};
    confirm(QStringLiteral("Update Missing Fields"));
    auto* outcome = panel->findChild<QMessageBox*>(QStringLiteral("refreshOutcome"));
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->text(), MetadataRefresher::gotNothingText(game->title(), LookupProblem::Unreachable));
    EXPECT_EQ(outcome->textFormat(), Qt::PlainText) << "a title is never read as markup";
}

// What is typed reaches the game once committed, as when the typing pauses.
TEST_F(GameDetailsPanelTest, TheEditorsWriteWhatIsTypedAndOnlyTheAboutTextNamesIt)
{
    // An empty title shows how the sheet titles keep it: "About " and "Personal Notes — ".
    game->setTitle(QString());
    game->setPersonalNotes(QStringLiteral("Beat the first boss"));
    endTurn();
    GameDetailsPanel* panel = open(game);
    InspectorNotesBlock* notes = panel->notesBlock();
    EXPECT_EQ(notes->notesEditor()->text(), QStringLiteral("Beat the first boss"));
    // The notes box has a fixed height, and the description box sits at its minimum.
    EXPECT_EQ(notes->notesEditor()->parentWidget()->height(), InspectorNotesBlock::NotesHeight);
    EXPECT_EQ(notes->aboutEditor()->parentWidget()->height(), InspectorNotesBlock::AboutMinimumHeight);

    // Typing goes in at the start, as "!" before the old notes shows. A description edit is named
    // "Edit Description", while a notes edit leaves a step with no name.
    QTest::keyClicks(notes->aboutEditor(), QStringLiteral("Fox"));
    commitPendingEdits(*panel);
    endTurn();
    EXPECT_EQ(game->aboutGame(), QStringLiteral("Fox"));
    EXPECT_EQ(lastUndoName(), QStringLiteral("Edit Description"));
    QTest::keyClicks(notes->notesEditor(), QStringLiteral("!"));
    commitPendingEdits(*panel);
    endTurn();
    EXPECT_EQ(game->personalNotes(), QStringLiteral("!Beat the first boss"));
    EXPECT_EQ(lastUndoName(), QString());

    // The big sheets edit the same texts; the titles keep the empty game title as it is.
    QTest::mouseClick(notes->aboutExpandButton(), Qt::LeftButton);
    auto* sheet = openSheet<TextEditorSheet>(panel);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), QStringLiteral("About "));
    QTest::keyClicks(sheet->editor(), QStringLiteral("Tiny "));
    commitPendingEdits(*panel);
    EXPECT_EQ(game->aboutGame(), QStringLiteral("Tiny Fox"));
    EXPECT_EQ(notes->aboutEditor()->text(), QStringLiteral("Tiny Fox"));
    // Accepting closes the sheet and clears the editing flag in the state.
    sheet->accept();
    EXPECT_FALSE(panel->state().isEditingAboutGame());

    QTest::mouseClick(notes->notesExpandButton(), Qt::LeftButton);
    sheet = openSheet<TextEditorSheet>(panel);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), QStringLiteral("Personal Notes \u2014 "));
    // Changed elsewhere while open (an undo, a refresh): the sheet shows it.
    game->setPersonalNotes(QStringLiteral("Beat the first boss"));
    EXPECT_EQ(sheet->editor()->text(), QStringLiteral("Beat the first boss"));
    EXPECT_EQ(notes->notesEditor()->text(), QStringLiteral("Beat the first boss"));
    sheet->reject();
    EXPECT_FALSE(panel->state().isEditingPersonalNotes());
}

// A letter typed and deleted again before the typing ends changed nothing: Edit offers no
// step to undo, whether the text is written at every key or once the typing pauses.
TEST_F(GameDetailsPanelTest, TypingTakenBackToWhereItBeganLeavesNoStep)
{
    const QString notes = QStringLiteral("Beat the first boss");
    // One text is short, and one is longer than LongestTextWrittenEachKey, so both ways of writing
    // named in the comment above are tried.
    const QString longNotes = QString(BoundTextEditor::LongestTextWrittenEachKey + 10, u'n');
    for (const QString& text : {notes, longNotes}) {
        SCOPED_TRACE(text.size());
        game->setPersonalNotes(text);
        endTurn();
        GameDetailsPanel* panel = open(game);
        BoundTextEditor* editor = panel->notesBlock()->notesEditor();
        const int steps = context->undoStack()->count();
        editor->setFocus();
        // Ctrl+End puts the cursor at the end. "x" and a backspace then bring the text back to
        // where it began, and the undo count must not grow.
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("x"));
        QTest::keyClick(editor, Qt::Key_Backspace);
        commitPendingEdits(*panel);
        endTurn();
        EXPECT_EQ(context->undoStack()->count(), steps);
        EXPECT_EQ(game->personalNotes(), text);
        // The host is deleted and set to null, so the next round's open starts a new one and the
        // fixture's destructor does not delete it again.
        delete std::exchange(host, nullptr);
    }
}

TEST_F(GameDetailsPanelTest, DeleteGameAsksNothingAndOneUndoBringsItBack)
{
    window->setSelectedGame(game);
    GameDetailsPanel* panel = open(game);
    EXPECT_EQ(panel->notesBlock()->deleteButton()->text(), QStringLiteral("Delete Game"));
    // One click deletes the game with no confirmation, clears the selection, and leaves a named
    // step that one undo reverts.
    QTest::mouseClick(panel->notesBlock()->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(window->selectedGame(), nullptr);
    EXPECT_FALSE(game->isLive());
    endTurn();
    EXPECT_EQ(lastUndoName(), QStringLiteral("Delete Game"));
    context->undo();
    EXPECT_TRUE(game->isLive());
}

// In a window too short for all of it, the panel scrolls, so that "Delete Game" at its
// bottom can be reached and clicked.
TEST_F(GameDetailsPanelTest, AShortPanelScrollsDownToDeleteGame)
{
    window->setSelectedGame(game);
    // At a height of 360 the panel is as tall as the host, which is too short for all of its
    // sections.
    GameDetailsPanel* panel = open(game, environment(), 360);
    ASSERT_EQ(panel->height(), 360);
    QPushButton* remove = panel->notesBlock()->deleteButton();
    auto* scroll = panel->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    QWidget* viewport = scroll->viewport();
    // True only when the button's whole rectangle lies inside the viewport.
    const auto inView = [&] { return viewport->rect().contains(QRect(remove->mapTo(viewport, QPoint()), remove->size())); };
    EXPECT_FALSE(inView());

    auto* bar = scroll->findChild<QScrollBar*>(QStringLiteral("overlayScrollBar"));
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    // One wheel notch down per event, stopping at the bottom. The cap of 40 ends the loop even if
    // the bar stops moving.
    for (int notch = 0; notch < 40 && bar->value() < bar->maximum(); ++notch) {
        QWheelEvent down(QPointF(20, 20), viewport->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &down);
    }
    EXPECT_EQ(bar->value(), bar->maximum());
    ASSERT_TRUE(inView());

    // The click goes to the window at the button's centre, in host coordinates, so it reaches the
    // button only if the button is really under that point.
    QTest::mouseClick(host->windowHandle(), Qt::LeftButton, {}, remove->mapTo(host, remove->rect().center()));
    EXPECT_FALSE(game->isLive());
}

TEST_F(GameDetailsPanelTest, TheFixMatchButtonOpensTheSheetItIsGiven)
{
    InspectorEnvironment env = environment();
    QList<Game*> asked;
    // Records the game the sheet is built for, and returns a dialog parented where the panel asks,
    // so openSheet can find it among the panel's children.
    env.makeFixMatchSheet = [&](Game* target, QWidget* parent) {
        asked.append(target);
        return new QDialog(parent);
    };
    GameDetailsPanel* panel = open(game, env);
    ASSERT_TRUE(panel->header()->fixMatchButton()->isVisible());
    QTest::mouseClick(panel->header()->fixMatchButton(), Qt::LeftButton);
    EXPECT_EQ(asked, QList<Game*>{game});
    auto* sheet = openSheet<QDialog>(panel);
    ASSERT_NE(sheet, nullptr);
    // Rejecting the sheet clears the state's flag for showing it.
    sheet->reject();
    EXPECT_FALSE(panel->state().isShowingFixMatchSheet());
}

TEST_F(GameDetailsPanelTest, TheWindowShowsOnePanelThatFollowsTheSelection)
{
    QMainWindow mainWindow;
    auto* content = new ContentView(*window, documentsFolder());
    mainWindow.setCentralWidget(content);
    // installInspector places the panel in the detail view's inspector slot.
    installInspector(*content, environment());
    // Two references to one media file, from two old places: the media store's resolver
    // tells the start-up adoption they are the same cover.
    game->setCoverURL(QStringLiteral("file:///old/place/A.png"));
    game->setCustomCovers({QStringLiteral("file:///older/place/A.png")});
    endTurn();
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow, HangGuardMs));
    endTurn();
    EXPECT_EQ(game->customCovers(), QStringList{QStringLiteral("file:///older/place/A.png")});

    window->setInspectorVisible(true);
    window->setSelectedGame(game);
    auto* panel = qobject_cast<GameDetailsPanel*>(content->detail()->inspectorSlot()->inspector());
    ASSERT_NE(panel, nullptr);
    // The refresh is held while the selection moves. The slot keeps the same panel, which switches
    // to the other game and stays refreshing until the answer is released.
    fake.holdAnswers();
    panel->state().startRefresh();
    window->setSelectedGame(other);
    EXPECT_EQ(content->detail()->inspectorSlot()->inspector(), panel);
    EXPECT_EQ(panel->state().game(), other);
    EXPECT_TRUE(panel->state().isRefreshing()) << "the running refresh carries over";
    fake.releaseAnswers();
    EXPECT_FALSE(panel->state().isRefreshing());
}

#include "app_test_support.h"

#include "app/brindlemoor_app.h"
#include "app/main_window.h"
#include "board/card_actions.h"
#include "board/drop_delegates.h"
#include "inspector/badge_line_edit.h"
#include "inspector/game_details_panel.h"
#include "inspector/inspector_cover_header.h"
#include "inspector/inspector_fields_section.h"
#include "inspector/inspector_notes_block.h"
#include "inspector/inspector_text_field.h"
#include "inspector/release_date_editor.h"
#include "inspector/value_badge_field.h"
#include "insights/insights_tabs.h"
#include "insightsview/insights_leaderboards_tab.h"
#include "insightsview/leaderboard_model.h"
#include "insightsview/leaderboard_panel.h"
#include "mainwindow/bulk_actions.h"
#include "mainwindow/column_editing.h"
#include "mainwindow/content_view.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/detail_view.h"
#include "mainwindow/modal_presenter.h"
#include "mainwindow/search_field.h"
#include "mainwindow/startup_tasks.h"
#include "model/board_column.h"
#include "model/game.h"
#include "services/credential_store.h"
#include "sheets/game_adding.h"
#include "sheets/search_area.h"
#include "sheets/text_editor_sheet.h"
#include "store/model_context.h"
#include "support/default_locale.h"
#include "support/hang_guard.h"
#include "support/memory_credential_store.h"
#include "support/sample_library.h"
#include "support/test_clock.h"
#include "support/window_keys.h"
#include "widgets/bound_text_editor.h"
#include "widgets/history_keys.h"
#include "widgets/long_paragraphs.h"
#include "widgets/pending_edit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The window keeps one history of the library's changes, the typing in its text fields
// included: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in a field are the Edit menu's Undo and Redo,
// whatever the field holds and wherever the keyboard is.

namespace {

// What the library holds: every live column's and game's stored fields, in store order,
// a record's column by the column's key.
struct Holding
{
    QList<QVariantList> columns;
    QList<QVariantList> games;

    bool operator==(const Holding&) const = default;
};

Holding holding(const ModelContext& context)
{
    Holding held;
    for (const BoardColumn* column : context.columns()) {
        QVariantList fields{column->storeKey()};
        for (int field = 0; field < BoardColumn::FieldCount; ++field)
            fields << column->value(field);
        held.columns << fields;
    }
    for (const Game* game : context.games()) {
        QVariantList fields{game->storeKey()};
        for (int field = 0; field < Game::FieldCount; ++field) {
            if (Game::Field(field) == Game::Field::Column)
                fields << (game->column() ? game->column()->storeKey() : -1);
            else
                fields << game->value(field);
        }
        held.games << fields;
    }
    return held;
}

// Where two holdings first differ, on one line; empty when they don't.
std::string difference(const Holding& held, const Holding& expected)
{
    const auto records = [](const QList<QVariantList>& mine, const QList<QVariantList>& theirs, const char* kind) {
        if (mine.size() != theirs.size())
            return QStringLiteral("%1 %2 for %3").arg(mine.size()).arg(QLatin1String(kind)).arg(theirs.size());
        for (qsizetype i = 0; i < mine.size(); ++i) {
            for (qsizetype field = 0; field < mine[i].size(); ++field) {
                if (mine[i][field] == theirs[i][field])
                    continue;
                const auto shown = [](const QVariant& value) {
                    const QString text = value.toString();
                    return text.size() > 60 ? QStringLiteral("%1… (%2 characters)").arg(text.left(60)).arg(text.size()) : text;
                };
                return QStringLiteral("%1 %2, field %3: \"%4\" for \"%5\"")
                    .arg(QLatin1String(kind))
                    .arg(i)
                    .arg(field - 1)
                    .arg(shown(mine[i][field]), shown(theirs[i][field]));
            }
        }
        return QString();
    };
    QString said = records(held.columns, expected.columns, "columns");
    if (said.isEmpty())
        said = records(held.games, expected.games, "games");
    return said.toStdString();
}

class OneHistoryTest : public ::testing::Test
{
protected:
    // The daily history sheet would open a second after the window shows and take the keys.
    OneHistoryTest() { QSettings().setValue(ContentViewState::ShowHistoryOnStartupKey, false); }

    // The application on the sample library of 200 games, its window shown and active.
    void SetUp() override
    {
        QDir().mkpath(app.storeFolder());
        ASSERT_TRUE(openSampleLibrary(app.paths.storeFile(), 200));
        brindlemoor = std::make_unique<BrindlemoorApp>(app.paths, app.settings, credentials, typingClock);
        ASSERT_FALSE(brindlemoor->start());
        window = brindlemoor->showMainWindow();
        bool shown = false;
        window->contentView().startupTasks().whenFirstFrameShown([&shown] { shown = true; });
        ASSERT_TRUE(QTest::qWaitFor([&shown] { return shown; }, HangGuardMs));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, HangGuardMs));
        QCoreApplication::processEvents();
        ASSERT_FALSE(library().undoStack()->canUndo());
    }

    void TearDown() override { brindlemoor.reset(); }

    ModelContext& library() { return *brindlemoor->modelContext(); }
    ContentViewState& state() { return window->state(); }

    BoardColumn* column(const QString& name)
    {
        for (BoardColumn* column : library().columns())
            if (column->name() == name)
                return column;
        return nullptr;
    }

    // The column's games in their order on the board.
    QList<Game*> gamesOf(const QString& name)
    {
        QList<Game*> games = column(name)->games();
        std::stable_sort(games.begin(), games.end(), [](const Game* a, const Game* b) { return a->order() < b->order(); });
        return games;
    }

    // Sets a field as the library had it before the session: no step to undo.
    void holdBefore(Game* game, Game::Field field, const QVariant& value)
    {
        library().changeWithoutUndo([&] { game->setValue(field, value); });
        library().processPendingChanges();
    }

    // A click on the game's card: the inspector shows it and the board has the keyboard.
    GameDetailsPanel& show(Game* game)
    {
        showGameInInspector(state(), *game);
        QCoreApplication::processEvents();
        auto* panel = window->findChild<GameDetailsPanel*>();
        EXPECT_TRUE(panel && panel->isVisible());
        return *panel;
    }

    BoundTextEditor* field(Game::Field field)
    {
        auto& panel = *window->findChild<GameDetailsPanel*>();
        switch (field) {
        case Game::Field::Title: return panel.findChild<InspectorCoverHeader*>()->titleField();
        case Game::Field::PersonalNotes: return panel.notesBlock()->notesEditor();
        default: return panel.findChild<InspectorFieldsSection*>()->textField(field);
        }
    }

    // A click into the field, near its start.
    static void clickInto(BoundTextEditor* editor)
    {
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
        ASSERT_TRUE(editor->hasFocus());
    }

    static void clickInto(QLineEdit* field)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(field->hasFocus());
    }

    // The column "Completed" renamed "Finished": a step to undo.
    void renameCompleted()
    {
        state().setColumnToRename(column(QStringLiteral("Completed")));
        state().setRenameInput(QStringLiteral("Finished"));
        renameColumn(state());
        QCoreApplication::processEvents();
    }

    // A key pressed on the keyboard: to the window that has it, and from there through the
    // shortcuts to its focus widget.
    static void press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus->window()->windowHandle(), Qt::Key(key), modifiers);
    }

    static void type(const QString& keys)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        typeIntoWindow(focus->window()->windowHandle(), keys);
    }

    // The insights sheet open on "My Top 100", active, with more than one row.
    InsightsLeaderboardsTab* openMyTop100()
    {
        QSettings().setValue(InsightsTabState::SelectedTabKey, QStringLiteral("Top 100"));
        state().setShowingInsights(true);
        QDialog* sheet = nullptr;
        InsightsLeaderboardsTab* tab = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                sheet = window->modals().dialog(Modal::InsightsSheet);
                tab = sheet ? sheet->findChild<InsightsLeaderboardsTab*>() : nullptr;
                return tab && tab->myTopPanel().model().rowCount() > 1;
            },
            HangGuardMs);
        EXPECT_TRUE(shown);
        if (!shown)
            return nullptr;
        // The offscreen platform activates no window by itself.
        QApplication::setActiveWindow(sheet);
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet, HangGuardMs));
        return tab;
    }

    // The rating field open in "My Top 100", if any.
    static QLineEdit* openRatingField(const InsightsLeaderboardsTab& tab)
    {
        for (QLineEdit* field : tab.myTopPanel().list().viewport()->findChildren<QLineEdit*>(QStringLiteral("ratingField")))
            if (field->isVisible())
                return field;
        return nullptr;
    }

    // The Edit menu, and its title in the menu bar.
    QAction* editTitle() const { return window->menuBar()->actions().at(1); }
    QMenu* editMenu() const { return editTitle()->menu(); }

    // The Edit menu's entries as it shows them, one that is off in parentheses.
    std::string editEntries() const
    {
        QStringList entries;
        for (const QAction* action : editMenu()->actions())
            entries << (action->isEnabled() ? action->text() : QStringLiteral("(%1)").arg(action->text()));
        return entries.join(QStringLiteral(" | ")).toStdString();
    }

    // Waits for the Edit menu to show, and reads its entries.
    std::string editMenuShown() const
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == editMenu(); }, HangGuardMs));
        QCoreApplication::processEvents();
        return editEntries();
    }

    // Opens the Edit menu as a click on its title does, and reads its entries.
    std::string openEditMenu() const
    {
        QMenuBar* bar = window->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(editTitle()).center());
        return editMenuShown();
    }

    // The Edit menu's Undo and Redo as editEntries reads them.
    static std::string entries(const char* undo, const char* redo) { return std::string(undo) + " | " + redo; }

    // Alt pressed and let go alone hands the keyboard to the menu bar.
    void altAlone() const
    {
        QWindow* keys = window->windowHandle();
        QTest::keyPress(keys, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(keys, Qt::Key_Alt);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->menuBar()->hasFocus());
    }

    // Escape from a menu leaves the keyboard to the menu bar.
    void escapeFromMenu() const
    {
        press(Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(QApplication::activePopupWidget());
        EXPECT_TRUE(window->menuBar()->hasFocus());
    }

    // A click into the field, and its whole text typed over.
    static void typeOver(QLineEdit* field, const QString& text)
    {
        clickInto(field);
        press(Qt::Key_A, Qt::ControlModifier);
        type(text);
    }

    static void undoKey() { press(Qt::Key_Z, Qt::ControlModifier); }
    static void redoKey() { press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    // The typing pauses: what was typed is written, and the burst of typing ends. Else a
    // burst goes on however slowly its keys come: the typing clock stands still.
    void pause()
    {
        commitPendingEdits(*window);
        QCoreApplication::processEvents();
    }

    AppFolders app;
    MemoryCredentialStore credentials;
    TestClock typingClock;
    std::unique_ptr<BrindlemoorApp> brindlemoor;
    MainWindow* window = nullptr;
};

// The caret's place in the field's text.
qsizetype caretPlace(const BoundTextEditor& editor)
{
    return LongParagraphs::textPosition(*editor.document(), editor.textCursor().position());
}

} // namespace

// A column renamed, then "qq" typed at the end of a title, of short notes and of notes of
// 20,000 characters (written only once the typing pauses), the keyboard left in the field:
// the first Ctrl+Z takes the typing back, the next the rename, and redo walks forward
// again, with Ctrl+Shift+Z and with Ctrl+Y; the field shows each step with the caret at
// the change. An undo never writes what it undid back as a new change: the Edit menu
// still offers the redo, and a key away from the field (Escape) changes nothing of it.
TEST_F(OneHistoryTest, TheFirstUndoAfterTypingTakesTheTypingBackAndTheNextGoesOn)
{
    const struct
    {
        const char* name;
        Game::Field field;
        QString before;
    } fields[] = {
        {"a title", Game::Field::Title, QString()},
        {"short notes", Game::Field::PersonalNotes, QStringLiteral("Beat the first boss.")},
        {"long notes", Game::Field::PersonalNotes, QStringLiteral("Long notes, ").repeated(1'700).left(20'000)},
    };
    QAction* redo = nullptr;
    for (QAction* action : window->menuBar()->findChildren<QAction*>())
        if (action->text().startsWith(QLatin1String("Redo")))
            redo = action;
    ASSERT_TRUE(redo);
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        Game* game = gamesOf(QStringLiteral("Backlog")).first();
        if (!f.before.isNull())
            holdBefore(game, f.field, f.before);
        const QString before = game->value(f.field).toString();
        renameCompleted();

        show(game);
        BoundTextEditor* editor = field(f.field);
        clickInto(editor);
        press(Qt::Key_End, Qt::ControlModifier);
        type(QStringLiteral("qq"));
        ASSERT_EQ(editor->text(), before + QStringLiteral("qq"));

        undoKey();
        EXPECT_EQ(game->value(f.field).toString(), before);
        EXPECT_EQ(editor->text(), before);
        EXPECT_EQ(caretPlace(*editor), before.size());
        EXPECT_TRUE(column(QStringLiteral("Finished")));
        EXPECT_TRUE(redo->isEnabled()) << "no undo is written back as a change";

        press(Qt::Key_Escape);
        undoKey();
        EXPECT_EQ(game->value(f.field).toString(), before) << "what was undone stays undone";
        EXPECT_TRUE(column(QStringLiteral("Completed"))) << "the next undo takes the rename back";
        EXPECT_TRUE(editor->hasFocus());
        undoKey();
        EXPECT_TRUE(column(QStringLiteral("Completed")));

        redoKey();
        EXPECT_TRUE(column(QStringLiteral("Finished")));
        press(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(game->value(f.field).toString(), before + QStringLiteral("qq"));
        EXPECT_EQ(editor->text(), before + QStringLiteral("qq"));
        EXPECT_EQ(caretPlace(*editor), before.size() + 2);
        EXPECT_FALSE(redo->isEnabled());

        // The typing goes again, and the rename too, for the next field.
        undoKey();
        undoKey();
        EXPECT_EQ(game->value(f.field).toString(), before);
        library().undoStack()->clear();
    }
}

// A dozen mixed actions (typing into the titles and notes of two games, one's notes of
// 20,000 characters, a drag, a rename, a delete, an add and a bulk move), then Ctrl+Z to
// the start and Ctrl+Shift+Z to the end with the keyboard left in the last field typed
// into: after every step the library holds exactly what it held at that point.
TEST_F(OneHistoryTest, UndoAndRedoWalkTheWholeSessionFromATextField)
{
    const QList<Game*> backlog = gamesOf(QStringLiteral("Backlog"));
    ASSERT_GE(backlog.size(), 8);
    Game* first = backlog[0];
    Game* second = backlog[1];
    holdBefore(first, Game::Field::PersonalNotes, QStringLiteral("Day 1"));
    holdBefore(second, Game::Field::PersonalNotes, QStringLiteral("Long notes, ").repeated(1'700).left(20'000));
    const auto typeInto = [&](Game* game, Game::Field typed, const QString& keys, bool atStart = false) {
        if (state().selectedGame() != game)
            show(game);
        clickInto(field(typed));
        press(atStart ? Qt::Key_Home : Qt::Key_End, Qt::ControlModifier);
        if (atStart) {
            for (int i = 0; i < 100; ++i)
                press(Qt::Key_Right);
        }
        type(keys);
        pause();
    };
    // The board takes the keyboard, as a click on it does.
    const auto onTheBoard = [&] { window->contentView().setFocus(Qt::MouseFocusReason); };
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"a rename",
         [&] {
             state().setColumnToRename(column(QStringLiteral("Completed")));
             state().setRenameInput(QStringLiteral("Finished"));
             renameColumn(state());
         }},
        {"typing into a title", [&] { typeInto(first, Game::Field::Title, QStringLiteral("qq")); }},
        {"typing into short notes", [&] { typeInto(first, Game::Field::PersonalNotes, QStringLiteral(" won")); }},
        {"a drag",
         [&] {
             onTheBoard();
             ASSERT_TRUE(gameDragProvider(state(), *backlog[2]));
             ColumnGameDropDelegate drop(state(), *column(QStringLiteral("Playing")), {});
             ASSERT_TRUE(drop.performDrop());
             endDrag(state(), true);
         }},
        {"typing into long notes", [&] { typeInto(second, Game::Field::PersonalNotes, QStringLiteral("QX"), true); }},
        {"typing into the other title", [&] { typeInto(second, Game::Field::Title, QStringLiteral(" II")); }},
        {"an add",
         [&] {
             onTheBoard();
             addCustomGame(*column(QStringLiteral("Backlog")), QStringLiteral("Tunic"));
         }},
        {"a delete", [&] { deleteGame(state(), *backlog[3]); }},
        {"a bulk move",
         [&] {
             state().setSelectModeActive(true);
             state().setSelectedGameIDs({backlog[4]->id(), backlog[5]->id(), backlog[6]->id()});
             moveSelectedGames(state(), column(QStringLiteral("Finished")), {});
         }},
        {"typing into the title again", [&] { typeInto(first, Game::Field::Title, QStringLiteral("!")); }},
        {"typing into short notes again", [&] { typeInto(first, Game::Field::PersonalNotes, QStringLiteral(" twice")); }},
        {"typing into long notes again", [&] { typeInto(second, Game::Field::PersonalNotes, QStringLiteral(" The end.")); }},
    };
    std::vector<Holding> held{holding(library())};
    for (const auto& [name, act] : actions) {
        SCOPED_TRACE(name);
        act();
        QCoreApplication::processEvents();
        held.push_back(holding(library()));
        ASSERT_NE(held.back(), held[held.size() - 2]) << "the action changed something";
    }
    BoundTextEditor* last = field(Game::Field::PersonalNotes);
    ASSERT_TRUE(last->hasFocus());

    for (size_t step = actions.size(); step > 0; --step) {
        undoKey();
        EXPECT_EQ(difference(holding(library()), held[step - 1]), std::string()) << "undo of " << actions[step - 1].first;
    }
    EXPECT_FALSE(library().undoStack()->canUndo());
    undoKey();
    EXPECT_EQ(difference(holding(library()), held.front()), std::string());
    for (size_t step = 1; step <= actions.size(); ++step) {
        redoKey();
        EXPECT_EQ(difference(holding(library()), held[step]), std::string()) << "redo of " << actions[step - 1].first;
    }
    EXPECT_FALSE(library().undoStack()->canRedo());
    EXPECT_TRUE(last->hasFocus());
    EXPECT_EQ(last->text(), second->personalNotes());
}

// Notes long enough to show cut without the keyboard: typed into, left for another field
// and come back to, by a click or by the keyboard, their typing is still there to undo
// and redo, and the keyboard brings the caret back where it was.
TEST_F(OneHistoryTest, ComingBackIntoALongTextKeepsItsUndoAndItsCaret)
{
    Game* game = gamesOf(QStringLiteral("Backlog")).first();
    const QString notes = QStringLiteral("wanderers of brindlemoor ").repeated(480);
    holdBefore(game, Game::Field::PersonalNotes, notes);
    show(game);
    BoundTextEditor* editor = field(Game::Field::PersonalNotes);
    BoundTextEditor* developer = field(Game::Field::Developer);
    ASSERT_TRUE(editor->isCut());
    for (const Qt::FocusReason back : {Qt::MouseFocusReason, Qt::BacktabFocusReason}) {
        SCOPED_TRACE(back == Qt::MouseFocusReason ? "by a click" : "by the keyboard");
        clickInto(editor);
        press(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 100; ++i)
            press(Qt::Key_Right);
        type(QStringLiteral("QX"));
        clickInto(developer);
        ASSERT_TRUE(editor->isCut());
        if (back == Qt::MouseFocusReason)
            clickInto(editor);
        else
            editor->setFocus(back);
        ASSERT_FALSE(editor->isCut());
        if (back != Qt::MouseFocusReason) {
            EXPECT_EQ(caretPlace(*editor), 102);
        }

        undoKey();
        EXPECT_EQ(game->personalNotes(), notes);
        EXPECT_EQ(editor->text(), notes);
        EXPECT_EQ(caretPlace(*editor), 100);
        redoKey();
        EXPECT_EQ(game->personalNotes(), notes.left(100) + QStringLiteral("QX") + notes.mid(100));
        EXPECT_EQ(caretPlace(*editor), 102);
        undoKey();
    }
}

// Notes long enough to show cut, their caret a few characters in, left for the board: an
// undo from the board that brings back two emoji before the caret moves it past them, and
// the notes of another game shown meanwhile start at their start, so that a key typed
// once back by the keyboard goes there and splits no emoji.
TEST_F(OneHistoryTest, TheKeyTypedBackInNotesShownCutGoesWhereTheMovedCaretStands)
{
    const QList<Game*> games = gamesOf(QStringLiteral("Backlog"));
    Game* game = games[0];
    Game* another = games[1];
    const QString emoji = QStringLiteral("\U0001F600");
    const QString words = QStringLiteral("alpha beta gamma delta ").repeated(540);
    holdBefore(game, Game::Field::PersonalNotes, emoji + emoji + words);
    holdBefore(another, Game::Field::PersonalNotes, emoji.repeated(6'400));
    show(game);
    BoundTextEditor* editor = field(Game::Field::PersonalNotes);
    clickInto(editor);
    press(Qt::Key_Home, Qt::ControlModifier);
    press(Qt::Key_Delete);
    press(Qt::Key_Delete);
    pause();
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Right);
    show(game);
    ASSERT_TRUE(editor->isCut());
    undoKey();
    ASSERT_EQ(game->personalNotes(), emoji + emoji + words);
    editor->setFocus(Qt::BacktabFocusReason);
    type(QStringLiteral("x"));
    pause();
    EXPECT_EQ(game->personalNotes(), emoji + emoji + QStringLiteral("alpx") + words.mid(3));

    press(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Right);
    show(another);
    ASSERT_TRUE(editor->isCut());
    editor->setFocus(Qt::BacktabFocusReason);
    type(QStringLiteral("x"));
    pause();
    EXPECT_EQ(another->personalNotes(), u'x' + emoji.repeated(6'400));
}

// The expanded editor is a sheet over the window, a window of its own: its Ctrl+Z and
// Ctrl+Y are the window's Undo and Redo too, and it shows what they do.
TEST_F(OneHistoryTest, TheExpandedEditorUndoesAndRedoesThroughTheWindow)
{
    Game* game = gamesOf(QStringLiteral("Backlog")).first();
    holdBefore(game, Game::Field::PersonalNotes, QStringLiteral("Day 1"));
    show(game);
    renameCompleted();
    window->findChild<GameDetailsPanel*>()->state().setEditingPersonalNotes(true);
    TextEditorSheet* sheet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = window->findChild<TextEditorSheet*>()) && sheet->isVisible(); },
                                HangGuardMs));
    // The offscreen platform activates no window by itself.
    QApplication::setActiveWindow(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet, HangGuardMs));
    BoundTextEditor* editor = sheet->editor();
    clickInto(editor);
    press(Qt::Key_End, Qt::ControlModifier);
    type(QStringLiteral(", day 2"));
    EXPECT_EQ(game->personalNotes(), QStringLiteral("Day 1, day 2"));

    undoKey();
    EXPECT_EQ(game->personalNotes(), QStringLiteral("Day 1"));
    EXPECT_EQ(editor->text(), QStringLiteral("Day 1"));
    EXPECT_EQ(caretPlace(*editor), 5);
    EXPECT_EQ(field(Game::Field::PersonalNotes)->text(), QStringLiteral("Day 1")) << "the inspector's too";
    undoKey();
    EXPECT_TRUE(column(QStringLiteral("Completed")));
    press(Qt::Key_Y, Qt::ControlModifier);
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(column(QStringLiteral("Finished")));
    EXPECT_EQ(editor->text(), QStringLiteral("Day 1, day 2"));
    EXPECT_EQ(caretPlace(*editor), 12);
    sheet->close();
}

// The inspector's one-line fields write into the library on Return, and keep no history of
// their own either: with the keyboard left in the field, Ctrl+Z takes back the value
// written, Ctrl+Shift+Z and Ctrl+Y write it again, and the field shows each step. A value
// typed but not yet written is written first, a step of its own that the Ctrl+Z takes
// back, also when the library had nothing to undo before, and not a step more.
TEST_F(OneHistoryTest, TheInspectorsOneLineFieldsUndoAndRedoThroughTheWindow)
{
    const DefaultLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    Game* game = gamesOf(QStringLiteral("Backlog")).first();
    InspectorFieldsSection& section = *show(game).findChild<InspectorFieldsSection*>();
    const struct
    {
        const char* name;
        QLineEdit* field;
        Game::Field stored;
        QString typed;
        QVariant value;
        QString shown;
    } fields[] = {
        {"My Rating", section.valueBadge(ValueBadgeKind::MyRating), Game::Field::MyRating, QStringLiteral("42"),
         qint64(42), QStringLiteral("42")},
        {"MSRP", section.valueBadge(ValueBadgeKind::PurchasePrice), Game::Field::PurchasePrice,
         QStringLiteral("59.99"), 59.99, QStringLiteral("$59.99")},
        {"Time to Beat", section.valueBadge(ValueBadgeKind::TimeToBeat), Game::Field::TimeToBeat,
         QStringLiteral("12.5"), 12.5, QStringLiteral("12.5")},
        {"Metascore", section.valueBadge(ValueBadgeKind::Metascore), Game::Field::Metascore, QStringLiteral("74"),
         qint64(74), QStringLiteral("74")},
        {"the typed release date", section.releaseDateEditor()->typedField(), Game::Field::ReleaseDate,
         QStringLiteral("3/5/2021"), QDate(2021, 3, 5).startOfDay(), QStringLiteral("3/5/2021")},
    };
    enum class Typed { WrittenByReturn, LeftInTheField, LeftInTheFieldAfterARename };
    for (const auto& f : fields) {
        for (const Typed typed : {Typed::WrittenByReturn, Typed::LeftInTheField, Typed::LeftInTheFieldAfterARename}) {
            SCOPED_TRACE(std::string(f.name) + (typed == Typed::WrittenByReturn  ? ", written by Return"
                                                : typed == Typed::LeftInTheField ? ", left in the field"
                                                                                 : ", left in the field after a rename"));
            library().undoStack()->clear();
            if (typed == Typed::LeftInTheFieldAfterARename)
                renameCompleted();
            const QVariant before = game->value(int(f.stored));
            const QString shownBefore = f.field->text();
            ASSERT_NE(before, f.value);
            clickInto(f.field);
            press(Qt::Key_A, Qt::ControlModifier);
            type(f.typed);
            if (typed == Typed::WrittenByReturn) {
                press(Qt::Key_Return);
                ASSERT_EQ(game->value(int(f.stored)), f.value);
            } else {
                ASSERT_EQ(game->value(int(f.stored)), before) << "typing writes nothing yet";
            }

            undoKey();
            EXPECT_EQ(game->value(int(f.stored)), before);
            EXPECT_EQ(f.field->text(), shownBefore);
            EXPECT_TRUE(f.field->hasFocus());
            EXPECT_EQ(column(QStringLiteral("Finished")) != nullptr, typed == Typed::LeftInTheFieldAfterARename)
                << "the undo takes back the typed value alone";
            redoKey();
            EXPECT_EQ(game->value(int(f.stored)), f.value);
            EXPECT_EQ(f.field->text(), f.shown);
            undoKey();
            press(Qt::Key_Y, Qt::ControlModifier);
            EXPECT_EQ(game->value(int(f.stored)), f.value);
            EXPECT_EQ(f.field->text(), f.shown);

            undoKey();
            EXPECT_EQ(game->value(int(f.stored)), before);
            if (typed == Typed::LeftInTheFieldAfterARename) {
                undoKey();
                EXPECT_TRUE(column(QStringLiteral("Completed")));
            }
            EXPECT_FALSE(library().undoStack()->canUndo());
        }
    }

    // Nothing to undo: the window's Undo is off, and the key that comes to the field takes
    // back nothing of the field's own either, such as a key typed and deleted in the date.
    QLineEdit* date = section.releaseDateEditor()->typedField();
    clickInto(date);
    const QString shown = date->text();
    press(Qt::Key_End);
    type(QStringLiteral("4"));
    press(Qt::Key_Backspace);
    undoKey();
    EXPECT_EQ(date->text(), shown);

    // Nor does their context menu offer an undo of the field's own.
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(4, 4), f.field->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(f.field, &menuEvent);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        QStringList entries;
        for (const QAction* action : menu->actions())
            entries << action->text().section(u'\t', 0, 0);
        EXPECT_TRUE(entries.contains(QStringLiteral("&Paste"))) << entries.join(u' ').toStdString();
        EXPECT_FALSE(entries.contains(QStringLiteral("&Undo")) || entries.contains(QStringLiteral("&Redo")))
            << entries.join(u' ').toStdString();
        menu->close();
    }
}

// The rating field of the insights' "My Top 100" writes into the library too: in the
// sheet, Ctrl+Z takes back the rating written by Return, or typed and not yet written,
// Ctrl+Shift+Z and Ctrl+Y write it again, and a field still open shows each step.
TEST_F(OneHistoryTest, TheTop100RatingFieldUndoesAndRedoesThroughTheWindow)
{
    InsightsLeaderboardsTab* tab = openMyTop100();
    ASSERT_TRUE(tab);
    QWidget* sheet = tab->window();
    LeaderboardListView& list = tab->myTopPanel().list();
    // The top game rated one higher stays on top, its field open.
    Game* top = tab->myTopPanel().model().gameAt(0);
    const qint64 before = top->myRating();
    const QString typed = QString::number(before + 1);
    const auto openField = [&] { return openRatingField(*tab); };
    for (const bool written : {true, false}) {
        SCOPED_TRACE(written ? "written by Return" : "left in the field");
        library().undoStack()->clear();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.badgeRect(0).center());
        QLineEdit* field = openField();
        ASSERT_TRUE(field && field->hasFocus());
        type(typed);
        if (written) {
            press(Qt::Key_Return);
            QCoreApplication::processEvents();
            ASSERT_EQ(top->myRating(), before + 1);
        }

        undoKey();
        EXPECT_EQ(top->myRating(), before);
        if (!written) {
            ASSERT_EQ(openField(), field);
            EXPECT_EQ(field->text(), QString::number(before));
        }
        redoKey();
        EXPECT_EQ(top->myRating(), before + 1);
        undoKey();
        press(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(top->myRating(), before + 1);
        if (!written) {
            EXPECT_EQ(field->text(), typed);
        }
        undoKey();
        EXPECT_EQ(top->myRating(), before);
        EXPECT_FALSE(library().undoStack()->canUndo());
    }
    sheet->close();
}

// Typing is the user's latest act also where it stores nothing: text that is no value,
// the value already stored, a field emptied where empty is no value, text typed and
// deleted again. Ctrl+Z in the field then takes back the typing alone, the field showing
// the stored value again, and leaves the library's history (a column renamed before) as
// it was; the next Ctrl+Z goes on to the rename. Only typing that stores a value is a
// step of its own, which the Ctrl+Z takes back.
TEST_F(OneHistoryTest, UndoAfterTypingThatStoresNothingTakesBackTheTypingAlone)
{
    const DefaultLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    Game* game = gamesOf(QStringLiteral("Backlog")).first();
    GameDetailsPanel& panel = show(game);
    InspectorFieldsSection& section = *panel.findChild<InspectorFieldsSection*>();
    const QDateTime march5 = QDate(2021, 3, 5).startOfDay();
    const QString longNotes = QStringLiteral("Long notes, ").repeated(1'700).left(20'000);
    const auto badge = [&](ValueBadgeKind kind) -> QWidget* { return section.valueBadge(kind); };
    QWidget* date = section.releaseDateEditor()->typedField();
    const struct
    {
        const char* name;
        QWidget* field;
        Game::Field stored;
        QVariant before;
        // Typed over the whole field; for a text editor, typed at its end and deleted again.
        QString typed;
        bool stores;
    } cases[] = {
        {"My Rating, no number", badge(ValueBadgeKind::MyRating), Game::Field::MyRating, qint64(0), "abc", false},
        {"My Rating, the rating stored", badge(ValueBadgeKind::MyRating), Game::Field::MyRating, qint64(86), "86", false},
        {"My Rating, emptied", badge(ValueBadgeKind::MyRating), Game::Field::MyRating, qint64(86), "", false},
        {"My Rating, a rating", badge(ValueBadgeKind::MyRating), Game::Field::MyRating, qint64(0), "42", true},
        {"MSRP, no price", badge(ValueBadgeKind::PurchasePrice), Game::Field::PurchasePrice, QVariant(), "abc", false},
        {"MSRP, the price stored", badge(ValueBadgeKind::PurchasePrice), Game::Field::PurchasePrice, 59.99, "59.99",
         false},
        {"MSRP, the price stored with its sign", badge(ValueBadgeKind::PurchasePrice), Game::Field::PurchasePrice, 59.99,
         "$59.990", false},
        {"MSRP, emptied without a price", badge(ValueBadgeKind::PurchasePrice), Game::Field::PurchasePrice, QVariant(),
         "", false},
        {"MSRP, a price", badge(ValueBadgeKind::PurchasePrice), Game::Field::PurchasePrice, QVariant(), "59.99", true},
        {"Time to Beat, no hours", badge(ValueBadgeKind::TimeToBeat), Game::Field::TimeToBeat, 86.0, "abc", false},
        {"Time to Beat, the hours stored", badge(ValueBadgeKind::TimeToBeat), Game::Field::TimeToBeat, 86.0, "86",
         false},
        {"Time to Beat, emptied without hours", badge(ValueBadgeKind::TimeToBeat), Game::Field::TimeToBeat, QVariant(),
         "", false},
        {"Time to Beat, emptied", badge(ValueBadgeKind::TimeToBeat), Game::Field::TimeToBeat, 86.0, "", true},
        {"Average Rating, no score", badge(ValueBadgeKind::Metascore), Game::Field::Metascore, qint64(74), "abc", false},
        {"Average Rating, the score stored", badge(ValueBadgeKind::Metascore), Game::Field::Metascore, qint64(74), "74",
         false},
        {"Average Rating, a score", badge(ValueBadgeKind::Metascore), Game::Field::Metascore, qint64(74), "80", true},
        {"release date, no date", date, Game::Field::ReleaseDate, march5, "abc", false},
        {"release date, the date stored", date, Game::Field::ReleaseDate, march5, "3/5/2021", false},
        {"release date, the date stored in another form", date, Game::Field::ReleaseDate, march5, "2021-03-05", false},
        {"release date, emptied without a date", date, Game::Field::ReleaseDate, QVariant(), "", false},
        {"release date, a date", date, Game::Field::ReleaseDate, march5, "4/1/2022", true},
        {"title", field(Game::Field::Title), Game::Field::Title, QStringLiteral("Halo"), "q", false},
        {"short notes", field(Game::Field::PersonalNotes), Game::Field::PersonalNotes, QStringLiteral("Day 1"), "q",
         false},
        {"long notes", field(Game::Field::PersonalNotes), Game::Field::PersonalNotes, longNotes, "q", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rename to undo, and the value as the library had it before.
        if (BoardColumn* finished = column(QStringLiteral("Finished")))
            library().changeWithoutUndo([&] { finished->setName(QStringLiteral("Completed")); });
        holdBefore(game, c.stored, c.before);
        library().undoStack()->clear();
        renameCompleted();
        ASSERT_EQ(library().undoStack()->count(), 1);
        auto* line = qobject_cast<QLineEdit*>(c.field);
        auto* editor = qobject_cast<BoundTextEditor*>(c.field);
        const auto shownText = [&] { return line ? line->text() : editor->text(); };
        const QVariant before = game->value(c.stored);
        const QString shownBefore = shownText();

        if (line) {
            clickInto(line);
            press(Qt::Key_A, Qt::ControlModifier);
            if (c.typed.isEmpty()) {
                // Typed into and emptied, also where it showed no value.
                type(QStringLiteral("7"));
                press(Qt::Key_A, Qt::ControlModifier);
                press(Qt::Key_Backspace);
            } else {
                type(c.typed);
            }
        } else {
            clickInto(editor);
            press(Qt::Key_End, Qt::ControlModifier);
            type(c.typed);
            press(Qt::Key_Backspace);
            ASSERT_TRUE(editor->holdsTyping()) << "the typing has not paused";
        }
        undoKey();
        EXPECT_EQ(game->value(c.stored), before);
        EXPECT_EQ(shownText(), shownBefore);
        EXPECT_TRUE(c.field->hasFocus());
        EXPECT_FALSE(dynamic_cast<LibraryField&>(*c.field).holdsTyping()) << "no typing left to commit";
        EXPECT_TRUE(column(QStringLiteral("Finished"))) << "the rename stays";
        EXPECT_EQ(library().undoStack()->index(), 1);
        EXPECT_EQ(library().undoStack()->count(), c.stores ? 2 : 1) << "the typing is a step only where it stored";

        undoKey();
        EXPECT_TRUE(column(QStringLiteral("Completed"))) << "the next undo goes on to the rename";
        EXPECT_EQ(game->value(c.stored), before);
    }
}

// In the Top 100's rating field too, typing that stores nothing is taken back alone.
TEST_F(OneHistoryTest, UndoAfterARatingThatStoresNothingTakesBackTheTypingAlone)
{
    InsightsLeaderboardsTab* tab = openMyTop100();
    ASSERT_TRUE(tab);
    LeaderboardListView& list = tab->myTopPanel().list();
    Game* top = tab->myTopPanel().model().gameAt(0);
    const qint64 rating = top->myRating();
    const QString shown = QString::number(rating);
    const struct
    {
        const char* name;
        QString typed;
        bool stores;
    } cases[] = {
        {"no number", QStringLiteral("abc"), false},
        {"the rating stored", shown, false},
        {"the rating stored with its sign", u'+' + shown, false},
        {"emptied", QString(), false},
        // One higher: the game stays on top.
        {"a rating", QString::number(rating + 1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (BoardColumn* finished = column(QStringLiteral("Finished")))
            library().changeWithoutUndo([&] { finished->setName(QStringLiteral("Completed")); });
        library().processPendingChanges();
        library().undoStack()->clear();
        renameCompleted();
        QLineEdit* field = openRatingField(*tab);
        if (!field) {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.badgeRect(0).center());
            field = openRatingField(*tab);
        }
        ASSERT_TRUE(field && field->hasFocus());
        press(Qt::Key_A, Qt::ControlModifier);
        if (c.typed.isEmpty())
            press(Qt::Key_Backspace);
        else
            type(c.typed);
        ASSERT_TRUE(field->isModified());

        undoKey();
        EXPECT_EQ(top->myRating(), rating);
        ASSERT_EQ(openRatingField(*tab), field);
        EXPECT_EQ(field->text(), shown);
        EXPECT_TRUE(column(QStringLiteral("Finished"))) << "the rename stays";
        EXPECT_EQ(library().undoStack()->index(), 1);
        EXPECT_EQ(library().undoStack()->count(), c.stores ? 2 : 1);
    }
    tab->window()->close();
}

// Ctrl+Shift+Z and Ctrl+Y while a field holds typing redo nothing, also with a step to
// redo: the typing is the latest act, which no redo goes past, and it stays in the field
// as typed, uncommitted. Once it is committed or taken back, the keys redo again: a value
// stored is a new step, which ends the redo as any does, and typing that stores nothing
// leaves it there.
TEST_F(OneHistoryTest, RedoKeysRedoNothingPastTypingInAField)
{
    const DefaultLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    Game* game = gamesOf(QStringLiteral("Backlog")).first();
    holdBefore(game, Game::Field::MyRating, qint64(0));
    holdBefore(game, Game::Field::PersonalNotes, QStringLiteral("Long notes, ").repeated(1'700).left(20'000));
    InspectorFieldsSection& section = *show(game).findChild<InspectorFieldsSection*>();
    const struct
    {
        const char* name;
        QWidget* field;
        Game::Field stored;
        QString typed;
        bool stores;
    } cases[] = {
        {"MSRP, no price", section.valueBadge(ValueBadgeKind::PurchasePrice), Game::Field::PurchasePrice,
         QStringLiteral("abc"), false},
        {"My Rating, a rating", section.valueBadge(ValueBadgeKind::MyRating), Game::Field::MyRating,
         QStringLiteral("42"), true},
        // Written only once the typing pauses.
        {"long notes", field(Game::Field::PersonalNotes), Game::Field::PersonalNotes, QStringLiteral("QX"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        library().undoStack()->clear();
        renameCompleted();
        undoKey();
        ASSERT_TRUE(column(QStringLiteral("Completed")));
        ASSERT_TRUE(library().undoStack()->canRedo());
        const QVariant before = game->value(c.stored);
        auto* line = qobject_cast<QLineEdit*>(c.field);
        auto* editor = qobject_cast<BoundTextEditor*>(c.field);
        const auto shownText = [&] { return line ? line->text() : editor->text(); };
        QString typed;
        if (line) {
            clickInto(line);
            press(Qt::Key_A, Qt::ControlModifier);
            typed = c.typed;
        } else {
            clickInto(editor);
            press(Qt::Key_End, Qt::ControlModifier);
            typed = editor->text() + c.typed;
        }
        type(c.typed);

        redoKey();
        press(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(column(QStringLiteral("Completed"))) << "the rename stays undone";
        EXPECT_EQ(game->value(c.stored), before) << "the typing stays uncommitted";
        EXPECT_EQ(shownText(), typed);
        EXPECT_TRUE(dynamic_cast<LibraryField&>(*c.field).holdsTyping());
        EXPECT_EQ(library().undoStack()->index(), 0);
        EXPECT_EQ(library().undoStack()->count(), 1);

        pause();
        redoKey();
        EXPECT_EQ(column(QStringLiteral("Finished")) != nullptr, !c.stores)
            << "a value stored ends the redo; typing that stores nothing leaves it";
        if (c.stores) {
            undoKey();
            EXPECT_EQ(game->value(c.stored), before);
        } else {
            undoKey();
        }
        ASSERT_TRUE(column(QStringLiteral("Completed")));
    }
}

// The Edit menu, opened with the mouse over typing that a field holds, names what each
// entry does and does it. Typing that would store is the latest act, as it is to the keys:
// Undo names its step and takes the typing back, also with nothing else to undo, and Redo
// is off. Typing that would store nothing (text that is no value, the value stored) leaves
// the history's steps to name and to do, and the field shows its stored value again. The
// menu taken away without a choice changes nothing. Notes too long to be written at every
// key are written as the menu opens, and Undo names that.
TEST_F(OneHistoryTest, TheEditMenuNamesWhatItsEntriesDoWithTypingHeld)
{
    const DefaultLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    Game* game = gamesOf(QStringLiteral("Backlog")).first();
    const QDateTime march5 = QDate(2021, 3, 5).startOfDay();
    const QString longAbout = QStringLiteral("Long text, ").repeated(1'900).left(20'000);
    holdBefore(game, Game::Field::TimeToBeat, 12.0);
    holdBefore(game, Game::Field::ReleaseDate, march5);
    holdBefore(game, Game::Field::Metascore, qint64(74));
    holdBefore(game, Game::Field::AboutGame, longAbout);
    GameDetailsPanel& panel = show(game);
    InspectorFieldsSection& section = *panel.findChild<InspectorFieldsSection*>();
    QLineEdit* hours = section.valueBadge(ValueBadgeKind::TimeToBeat);
    QLineEdit* date = section.releaseDateEditor()->typedField();
    QLineEdit* score = section.valueBadge(ValueBadgeKind::Metascore);
    BoundTextEditor* about = panel.notesBlock()->aboutEditor();
    QMenuBar* bar = window->menuBar();
    ASSERT_EQ(editTitle()->text(), QStringLiteral("&Edit"));
    QMenu* edit = editMenu();
    const auto open = [&] { return openEditMenu(); };
    const auto choose = [&](int entry) {
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(edit->actions().at(entry)).center());
        QCoreApplication::processEvents();
        EXPECT_FALSE(QApplication::activePopupWidget());
    };
    // Escape takes the menu away and leaves the keyboard to the menu bar, and a second
    // gives it back to the field.
    const auto close = [&] {
        QTest::keyClick(edit, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(QApplication::activePopupWidget());
        if (bar->hasFocus())
            press(Qt::Key_Escape);
    };
    enum { Undo, Redo };

    // A date typed over an empty history: Undo names it and takes it back, with the
    // menu's entry turned off by the time it runs.
    typeOver(date, QStringLiteral("1/1/2010"));
    EXPECT_EQ(open(), entries("Undo Edit Release Date", "(Redo)"));
    choose(Undo);
    EXPECT_EQ(game->releaseDate(), march5);
    EXPECT_EQ(date->text(), QStringLiteral("3/5/2021"));
    EXPECT_FALSE(library().undoStack()->canUndo());
    EXPECT_EQ(open(), entries("(Undo)", "Redo Edit Release Date"));
    close();
    library().undoStack()->clear();

    // Time to Beat 40 stored by Return, then a date typed and no Return.
    typeOver(hours, QStringLiteral("40"));
    press(Qt::Key_Return);
    ASSERT_EQ(game->timeToBeat(), 40.0);
    EXPECT_EQ(open(), entries("Undo Edit Time to Beat", "(Redo)"));
    close();
    typeOver(date, QStringLiteral("1/1/2010"));
    EXPECT_EQ(open(), entries("Undo Edit Release Date", "(Redo)"));
    close();
    EXPECT_EQ(game->releaseDate(), march5) << "a menu taken away stores nothing";
    EXPECT_EQ(date->text(), QStringLiteral("1/1/2010"));
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(open(), entries("Undo Edit Release Date", "(Redo)"));
    choose(Undo);
    EXPECT_EQ(game->timeToBeat(), 40.0);
    EXPECT_EQ(game->releaseDate(), march5);
    EXPECT_EQ(date->text(), QStringLiteral("3/5/2021"));
    EXPECT_EQ(open(), entries("Undo Edit Time to Beat", "Redo Edit Release Date"));
    close();

    // A score typed over a step to redo: Redo is off, and the menu taken away keeps both
    // the typing and the redo.
    typeOver(score, QStringLiteral("77"));
    EXPECT_EQ(open(), entries("Undo Edit Metascore", "(Redo)"));
    close();
    // Alt and the menu's letter lend the keyboard to the menu bar before the menu opens.
    press(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == edit; }, HangGuardMs));
    EXPECT_EQ(edit->actions().at(Undo)->text(), QStringLiteral("Undo Edit Metascore"));
    EXPECT_FALSE(edit->actions().at(Redo)->isEnabled());
    close();
    EXPECT_TRUE(score->hasFocus());
    EXPECT_EQ(game->metascore(), 74);
    EXPECT_EQ(score->text(), QStringLiteral("77"));
    EXPECT_TRUE(library().undoStack()->canRedo());

    // Typing that would store nothing names the history's steps, which the entries do.
    const struct
    {
        const char* name;
        QLineEdit* field;
        QString typed;
        QString shown;
    } storingNothing[] = {
        {"a score that is no number", score, QStringLiteral("abc"), QStringLiteral("74")},
        {"the hours stored", hours, QStringLiteral("40"), QStringLiteral("40")},
        {"a date that is no date", date, QStringLiteral("13/45/20x"), QStringLiteral("3/5/2021")},
    };
    for (const auto& c : storingNothing) {
        SCOPED_TRACE(c.name);
        typeOver(c.field, c.typed);
        EXPECT_EQ(open(), entries("Undo Edit Time to Beat", "Redo Edit Release Date"));
        choose(Redo);
        EXPECT_EQ(game->releaseDate(), QDate(2010, 1, 1).startOfDay());
        EXPECT_EQ(game->metascore(), 74);
        EXPECT_EQ(game->timeToBeat(), 40.0);
        EXPECT_EQ(c.field->text(), c.field == date ? QStringLiteral("1/1/2010") : c.shown);
        EXPECT_FALSE(dynamic_cast<LibraryField&>(*c.field).holdsTyping());

        typeOver(c.field, c.typed);
        EXPECT_EQ(open(), entries("Undo Edit Release Date", "(Redo)"));
        choose(Undo);
        EXPECT_EQ(game->releaseDate(), march5);
        EXPECT_EQ(game->timeToBeat(), 40.0);
        EXPECT_EQ(c.field->text(), c.shown);
        EXPECT_EQ(library().undoStack()->count(), 2) << "no step was stored";
    }

    // Long text waits for the pause to be written; the menu opening writes it first.
    clickInto(about);
    press(Qt::Key_End, Qt::ControlModifier);
    type(QStringLiteral("QX"));
    ASSERT_EQ(game->aboutGame(), longAbout) << "not written yet";
    EXPECT_EQ(open(), entries("Undo Edit Description", "(Redo)"));
    EXPECT_EQ(game->aboutGame(), longAbout + QStringLiteral("QX"));
    choose(Undo);
    EXPECT_EQ(game->aboutGame(), longAbout);
    EXPECT_EQ(about->text(), longAbout);
    EXPECT_EQ(open(), entries("Undo Edit Time to Beat", "Redo Edit Description"));
    close();
}

// Typing that a field holds as the menu bar takes the keys (Alt alone, Escape from a menu)
// is still that field's, whichever widget has the keyboard meanwhile. The Edit menu opened
// from the menu bar's keys (Escape then Down, Alt then Right and Down) names and does by
// it as a menu opened by a click does, and a redo key from the menu bar redoes nothing
// past it. The keyboard going on to anything but the field (a click into another field,
// onto the board, a sheet) stores the typing there and then, as leaving the field does, so
// the next step is a step of its own, and a long text left so shows cut; Escape gives the
// keyboard back to the field with the typing as it was.
TEST_F(OneHistoryTest, TypingLentToTheMenuBarStaysTheFieldsUntilTheKeyboardGoesElsewhere)
{
    const DefaultLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    Game* game = gamesOf(QStringLiteral("Backlog")).first();
    const QDateTime march5 = QDate(2021, 3, 5).startOfDay();
    const QDateTime newYear2010 = QDate(2010, 1, 1).startOfDay();
    holdBefore(game, Game::Field::TimeToBeat, 12.0);
    holdBefore(game, Game::Field::ReleaseDate, march5);
    GameDetailsPanel& panel = show(game);
    InspectorFieldsSection& section = *panel.findChild<InspectorFieldsSection*>();
    QLineEdit* hours = section.valueBadge(ValueBadgeKind::TimeToBeat);
    QLineEdit* date = section.releaseDateEditor()->typedField();

    // The menu bar's keys open the Edit menu, its first entry marked: from the File menu's
    // title (Alt alone), Right then Down; from the Edit menu's (Escape), Down.
    const auto openByKeys = [&](bool fromFile) {
        if (fromFile)
            press(Qt::Key_Right);
        press(Qt::Key_Down);
        return editMenuShown();
    };
    const auto chooseMarked = [&] {
        press(Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(QApplication::activePopupWidget());
    };

    // Time to Beat 40 stored, then a date typed and no Return; Escape from the menu opened by
    // a click, then Down: the menu still names the date, and Undo takes it back alone.
    typeOver(hours, QStringLiteral("40"));
    press(Qt::Key_Return);
    ASSERT_EQ(game->timeToBeat(), 40.0);
    typeOver(date, QStringLiteral("1/1/2010"));
    EXPECT_EQ(openEditMenu(), entries("Undo Edit Release Date", "(Redo)"));
    escapeFromMenu();
    EXPECT_EQ(openByKeys(false), entries("Undo Edit Release Date", "(Redo)"));
    chooseMarked();
    EXPECT_EQ(game->timeToBeat(), 40.0);
    EXPECT_EQ(game->releaseDate(), march5);
    EXPECT_EQ(date->text(), QStringLiteral("3/5/2021"));
    EXPECT_EQ(library().undoStack()->redoText(), QStringLiteral("Edit Release Date"));

    // A redo waiting (Time to Beat 40 taken back): Alt alone, Right, Down name the typed
    // date with Redo off; a redo key from the menu bar does nothing; Undo takes the date
    // back, and Time to Beat stays as it was.
    press(Qt::Key_Escape);
    ASSERT_TRUE(date->hasFocus());
    undoKey();
    undoKey();
    ASSERT_EQ(game->timeToBeat(), 12.0);
    ASSERT_EQ(library().undoStack()->redoText(), QStringLiteral("Edit Time to Beat"));
    typeOver(date, QStringLiteral("1/1/2010"));
    altAlone();
    EXPECT_EQ(openByKeys(true), entries("Undo Edit Release Date", "(Redo)"));
    escapeFromMenu();
    redoKey();
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(game->timeToBeat(), 12.0) << "no redo goes past the typing";
    EXPECT_EQ(game->releaseDate(), march5);
    EXPECT_EQ(date->text(), QStringLiteral("1/1/2010"));
    EXPECT_EQ(library().undoStack()->redoText(), QStringLiteral("Edit Time to Beat"));
    EXPECT_EQ(openByKeys(false), entries("Undo Edit Release Date", "(Redo)"));
    chooseMarked();
    EXPECT_EQ(game->timeToBeat(), 12.0);
    EXPECT_EQ(game->releaseDate(), march5);
    EXPECT_EQ(date->text(), QStringLiteral("3/5/2021"));

    // Escape gives the keyboard back to the field, the typing held as it was.
    typeOver(date, QStringLiteral("1/1/2010"));
    altAlone();
    press(Qt::Key_Escape);
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(date->text(), QStringLiteral("1/1/2010"));
    EXPECT_EQ(game->releaseDate(), march5);
    EXPECT_TRUE(dynamic_cast<LibraryField&>(*date).holdsTyping());
    undoKey();
    ASSERT_EQ(date->text(), QStringLiteral("3/5/2021"));

    // From the menu bar's keys (Alt alone, or Escape from a menu opened by a click) the
    // keyboard goes elsewhere: the date is stored then, a step of its own, and Ctrl+Z
    // after Time to Beat 50 takes back the 50 alone.
    const struct
    {
        const char* name;
        std::function<void()> lendToMenuBar;
        std::function<void()> goElsewhere;
    } leavings[] = {
        {"Alt, a click into another field", [&] { altAlone(); }, [&] { clickInto(hours); }},
        {"a menu and Escape, a click into another field",
         [&] {
             openEditMenu();
             escapeFromMenu();
         },
         [&] { clickInto(hours); }},
        {"Alt, Add Game's sheet by its keys",
         [&] { altAlone(); },
         [&] {
             press(Qt::Key_N, Qt::ControlModifier);
             ASSERT_TRUE(QTest::qWaitFor([&] { return window->addGameSheet() && window->addGameSheet()->isVisible(); },
                                         HangGuardMs));
             QApplication::setActiveWindow(window->addGameSheet());
             ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget(); }, HangGuardMs));
             EXPECT_EQ(QApplication::focusWidget()->window(), window->addGameSheet());
             window->addGameSheet()->close();
             QApplication::setActiveWindow(window);
             ASSERT_TRUE(QTest::qWaitForWindowActive(window, HangGuardMs));
         }},
        {"Alt, a click onto the board",
         [&] { altAlone(); },
         [&] {
             QWidget* board = window->contentView().detail();
             QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(board->width() / 4, board->height() - 4));
             EXPECT_TRUE(board->hasFocus());
         }},
    };
    for (const auto& leaving : leavings) {
        SCOPED_TRACE(leaving.name);
        holdBefore(game, Game::Field::ReleaseDate, march5);
        show(game);
        library().undoStack()->clear();
        typeOver(date, QStringLiteral("1/1/2010"));
        leaving.lendToMenuBar();
        EXPECT_EQ(game->releaseDate(), march5);
        leaving.goElsewhere();
        EXPECT_EQ(game->releaseDate(), newYear2010) << "stored as the keyboard went elsewhere";
        EXPECT_FALSE(dynamic_cast<LibraryField&>(*date).holdsTyping());
        EXPECT_EQ(library().undoStack()->undoText(), QStringLiteral("Edit Release Date"));
        typeOver(hours, QStringLiteral("50"));
        press(Qt::Key_Return);
        undoKey();
        EXPECT_EQ(game->timeToBeat(), 12.0);
        EXPECT_EQ(game->releaseDate(), newYear2010);
        EXPECT_EQ(date->text(), QStringLiteral("1/1/2010"));
    }

    // A long title left through the menu bar's keys shows cut, as any field left does.
    holdBefore(game, Game::Field::Title, QStringLiteral("Wanderers of Brindlemoor ").repeated(400));
    BoundTextEditor* title = field(Game::Field::Title);
    ASSERT_TRUE(title->isCut());
    clickInto(title);
    press(Qt::Key_End, Qt::ControlModifier);
    altAlone();
    EXPECT_FALSE(title->isCut()) << "lent, the whole text stays to go on";
    clickInto(hours);
    EXPECT_TRUE(title->isCut());
}

// The undo and redo keys that the menu bar holds (after Alt alone, or Alt and the Edit
// menu's letter, then Escape) do what the Edit menu's Undo and Redo do then. A date typed
// and lent to the menu bar is the latest act: Ctrl+Z takes it back, also where it is the
// only step, and a redo key redoes nothing past it. A date that is no date stores nothing,
// and Ctrl+Z takes back the step before as the menu's Undo would, as it does with nothing
// typed. The field shows what is stored, nothing of it is stored, and the Edit menu names
// what the Undo left; the menu bar keeps the keys, as after any shortcut, and the
// keyboard going on from there onto the board stores only typing still held.
TEST_F(OneHistoryTest, HistoryKeysHeldByTheMenuBarDoWhatTheEditMenuDoes)
{
    const DefaultLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    Game* game = gamesOf(QStringLiteral("Backlog")).first();
    const QDateTime march5 = QDate(2021, 3, 5).startOfDay();
    const QDateTime newYear2010 = QDate(2010, 1, 1).startOfDay();
    InspectorFieldsSection& section = *show(game).findChild<InspectorFieldsSection*>();
    QLineEdit* hours = section.valueBadge(ValueBadgeKind::TimeToBeat);
    QLineEdit* date = section.releaseDateEditor()->typedField();
    QWidget* board = window->contentView().detail();

    const std::pair<const char*, std::function<void()>> lendings[] = {
        {"Alt", [&] { altAlone(); }},
        {"Alt+E, Escape",
         [&] {
             press(Qt::Key_E, Qt::AltModifier);
             editMenuShown();
             escapeFromMenu();
         }},
    };
    enum class Before { Nothing, TimeToBeatStored, TimeToBeatToRedo };
    const QList<QKeySequence> ctrlZ{QKeySequence(Qt::CTRL | Qt::Key_Z)};
    const struct
    {
        const char* name;
        Before before;
        // Typed over the date; null for nothing typed.
        QString typed;
        QList<QKeySequence> keys;
        double hoursAfter;
        QString shownAfter;
        std::string entriesAfter;
        QDateTime storedOnceLeft;
    } cases[] = {
        {"a date typed, the only step", Before::Nothing, QStringLiteral("1/1/2010"), ctrlZ, 12.0,
         QStringLiteral("3/5/2021"), entries("(Undo)", "Redo Edit Release Date"), march5},
        {"a date typed after Time to Beat 40", Before::TimeToBeatStored, QStringLiteral("1/1/2010"), ctrlZ, 40.0,
         QStringLiteral("3/5/2021"), entries("Undo Edit Time to Beat", "Redo Edit Release Date"), march5},
        {"a date that is no date typed after Time to Beat 40", Before::TimeToBeatStored, QStringLiteral("13/45/20x"),
         ctrlZ, 12.0, QStringLiteral("3/5/2021"), entries("(Undo)", "Redo Edit Time to Beat"), march5},
        {"nothing typed after Time to Beat 40", Before::TimeToBeatStored, QString(), ctrlZ, 12.0,
         QStringLiteral("3/5/2021"), entries("(Undo)", "Redo Edit Time to Beat"), march5},
        {"a date typed, Time to Beat 40 to redo", Before::TimeToBeatToRedo, QStringLiteral("1/1/2010"), redoKeys(),
         12.0, QStringLiteral("1/1/2010"), entries("Undo Edit Release Date", "(Redo)"), newYear2010},
    };
    for (const auto& [lending, lendToMenuBar] : lendings) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(lending) + ", " + c.name);
            holdBefore(game, Game::Field::TimeToBeat, 12.0);
            holdBefore(game, Game::Field::ReleaseDate, march5);
            library().undoStack()->clear();
            if (c.before != Before::Nothing) {
                typeOver(hours, QStringLiteral("40"));
                press(Qt::Key_Return);
            }
            if (c.before == Before::TimeToBeatToRedo)
                undoKey();
            if (c.typed.isNull())
                clickInto(date);
            else
                typeOver(date, c.typed);
            lendToMenuBar();

            for (const QKeySequence& key : c.keys)
                press(key[0].key(), key[0].keyboardModifiers());
            EXPECT_EQ(game->timeToBeat(), c.hoursAfter);
            EXPECT_EQ(game->releaseDate(), march5);
            EXPECT_EQ(date->text(), c.shownAfter);
            EXPECT_TRUE(window->menuBar()->hasFocus()) << "the menu bar keeps the keys, as after any shortcut";
            EXPECT_EQ(openEditMenu(), c.entriesAfter);
            escapeFromMenu();

            QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(board->width() / 4, board->height() - 4));
            ASSERT_TRUE(board->hasFocus());
            EXPECT_EQ(game->releaseDate(), c.storedOnceLeft);
            EXPECT_EQ(game->timeToBeat(), c.hoursAfter);
        }
    }
}

// The fields that do not write into the library keep their own undo: Ctrl+Z in the search,
// in Add Game's search, in Rename Column and in API Settings takes back what was typed
// there, and the library, with a step to undo, stays as it was.
TEST_F(OneHistoryTest, FieldsOutsideTheLibraryKeepTheirOwnUndo)
{
    renameCompleted();
    const Holding held = holding(library());
    const int steps = library().undoStack()->index();
    // Opens the sheet that `show` asks for, and gives its field the keyboard.
    const auto inSheet = [&](Modal modal, const std::function<void()>& show,
                             const std::function<QLineEdit*(QDialog&)>& field) -> QLineEdit* {
        show();
        QDialog* sheet = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (sheet = window->modals().dialog(modal)) && sheet->isVisible(); },
                                    HangGuardMs));
        if (!sheet)
            return nullptr;
        // The offscreen platform activates no window by itself.
        QApplication::setActiveWindow(sheet);
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet, HangGuardMs));
        QLineEdit* edit = field(*sheet);
        EXPECT_TRUE(QTest::qWaitFor([edit] { return edit->isEnabled(); }, HangGuardMs));
        edit->setFocus(Qt::TabFocusReason);
        return edit;
    };
    const std::pair<const char*, std::function<QLineEdit*()>> fields[] = {
        {"the search",
         [&] {
             QLineEdit* edit = window->findChild<SearchField*>()->lineEdit();
             edit->setFocus(Qt::TabFocusReason);
             return edit;
         }},
        {"Add Game",
         [&] {
             return inSheet(Modal::AddGameSheet, [&] { state().setTargetColumn(column(QStringLiteral("Backlog"))); },
                            [](QDialog& sheet) { return sheet.findChild<SearchArea*>()->searchField(); });
         }},
        {"Rename Column",
         [&] {
             return inSheet(
                 Modal::RenameColumnAlert,
                 [&] {
                     state().setColumnToRename(column(QStringLiteral("Backlog")));
                     state().setShowingRenameAlert(true);
                 },
                 [](QDialog& alert) { return alert.findChild<QLineEdit*>(); });
         }},
        {"API Settings",
         [&] {
             return inSheet(Modal::APIKeySheet, [&] { state().setShowingAPIKeySheet(true); },
                            [](QDialog& sheet) { return sheet.findChild<QLineEdit*>(CredentialStore::RawgAPIKey); });
         }},
    };
    for (const auto& [name, open] : fields) {
        SCOPED_TRACE(name);
        QLineEdit* edit = open();
        ASSERT_TRUE(edit && edit->hasFocus());
        const QString before = edit->text();
        press(Qt::Key_End);
        type(QStringLiteral("qq"));
        ASSERT_EQ(edit->text(), before + QStringLiteral("qq"));
        undoKey();
        EXPECT_EQ(edit->text(), before);
        EXPECT_EQ(difference(holding(library()), held), std::string());
        EXPECT_EQ(library().undoStack()->index(), steps);
        if (edit->window() != window)
            edit->window()->close();
        QCoreApplication::processEvents();
    }
}

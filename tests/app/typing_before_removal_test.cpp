#include "app/main_window.h"
#include "app/subsystem_wiring.h"
#include "board/card_actions.h"
#include "inspector/game_details_panel.h"
#include "inspector/inspector_cover_header.h"
#include "inspector/inspector_notes_block.h"
#include "inspector/inspector_text_field.h"
#include "mainwindow/bulk_actions.h"
#include "mainwindow/column_setup.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "model/game.h"
#include "services/lookup_test_support.h"
#include "sheets/game_adding.h"
#include "store/app_paths.h"
#include "store/model_context.h"
#include "support/hang_guard.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"
#include "transfer/csv_game_item.h"
#include "transfer/library_import.h"
#include "widgets/bound_text_editor.h"

#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

// Typing that an action takes the game away from before the typing paused is written to
// that game first: undoing the action gives the game back with all that was typed, and
// one more undo takes the typing back.

namespace {

class TypingBeforeRemovalTest : public LookupTest
{
protected:
    TypingBeforeRemovalTest() { QSettings().setValue(ContentViewState::ShowHistoryOnStartupKey, false); }

    void SetUp() override
    {
        LookupTest::SetUp();
        withoutIGDB();
        ensureDefaultColumns(*library);
        library->processPendingChanges();
        window = std::make_unique<MainWindow>(*library, paths, environment);
        plugInSubsystems(*window, paths, {});
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), HangGuardMs));
    }

    // A game of the first column, put there as `add` does, shown in the inspector.
    Game* showNewGame(const std::function<Game*(MainWindow&, BoardColumn&)>& add)
    {
        Game* game = add(*window, *library->columns().first());
        if (!game)
            return nullptr;
        library->processPendingChanges();
        window->state().setInspectorVisible(true);
        window->state().setSelectedGame(game);
        QCoreApplication::processEvents();
        return game;
    }

    TempDir dir;
    std::unique_ptr<ModelContext> library = openLibrary(dir.filePath(QStringLiteral("default.store")));
    const AppPaths paths{dir.path()};
    std::unique_ptr<MainWindow> window;
};

// Where the typing goes: a title and notes of ordinary length, written at every key
// within one step to undo, and notes long enough to be written only once the typing
// pauses.
struct TypedField
{
    const char* name;
    Game::Field field;
    QString before;
    BoundTextEditor* (*editor)(const GameDetailsPanel& panel);
};

const TypedField TypedFields[] = {
    {"title", Game::Field::Title, QStringLiteral("Hollow Frontier"),
     [](const GameDetailsPanel& panel) -> BoundTextEditor* {
         return panel.findChild<InspectorCoverHeader*>()->titleField();
     }},
    {"notes", Game::Field::PersonalNotes, QStringLiteral("Day 1"),
     [](const GameDetailsPanel& panel) { return panel.notesBlock()->notesEditor(); }},
    {"long notes", Game::Field::PersonalNotes, QString(BoundTextEditor::LongestTextWrittenEachKey * 2, u'w'),
     [](const GameDetailsPanel& panel) { return panel.notesBlock()->notesEditor(); }},
};

Game* addByHand(MainWindow&, BoardColumn& column)
{
    return addCustomGame(column, QStringLiteral("Hollow Frontier"));
}

Game* addByImport(MainWindow& window, BoardColumn& column)
{
    CSVGameItem row;
    row.title = QStringLiteral("Hollow Frontier");
    row.platform = QStringLiteral("PC");
    row.list = column.name();
    window.libraryImport().handleImportItems({row});
    if (!QTest::qWaitFor([&] { return !window.state().isImporting() && !column.games().isEmpty(); }, HangGuardMs))
        return nullptr;
    return column.games().constLast();
}

// Types into the field at its end, with the keyboard left in it.
QString typeInto(MainWindow& window, const TypedField& typed, const QString& keys)
{
    BoundTextEditor* editor = typed.editor(*window.findChild<GameDetailsPanel*>());
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, keys);
    return editor->text();
}

} // namespace

// The inspector's Delete Game, the card menu's and the bulk delete of select mode, each
// within the pause of typing into a title or notes, the keyboard still in the field.
TEST_F(TypingBeforeRemovalTest, ADeleteWithinThePauseKeepsTheTypingForItsUndo)
{
    const std::pair<const char*, std::function<void(MainWindow&, Game&)>> deletes[] = {
        {"the inspector's Delete Game",
         [](MainWindow& window, Game&) {
             window.findChild<GameDetailsPanel*>()->notesBlock()->deleteButton()->click();
         }},
        {"the card menu's Delete Game", [](MainWindow& window, Game& game) { deleteGame(window.state(), game); }},
        {"the bulk delete",
         [](MainWindow& window, Game& game) {
             window.state().setSelectModeActive(true);
             window.state().setSelectedGameIDs({game.id()});
             deleteSelectedGames(window.state());
         }},
    };
    for (const auto& [removal, remove] : deletes) {
        for (const TypedField& typed : TypedFields) {
            SCOPED_TRACE(std::string(removal) + ", " + typed.name);
            Game* game = showNewGame(addByHand);
            ASSERT_TRUE(game);
            library->changeWithoutUndo([&] { game->setValue(typed.field, typed.before); });
            library->processPendingChanges();
            const QString typedText = typeInto(*window, typed, QStringLiteral("doomed"));
            ASSERT_EQ(typedText, typed.before + QStringLiteral("doomed"));

            remove(*window, *game);
            library->processPendingChanges();
            ASSERT_FALSE(game->isLive());

            library->undo();
            ASSERT_TRUE(game->isLive());
            EXPECT_EQ(game->value(typed.field).toString(), typedText) << "the game comes back as typed";
            library->undo();
            EXPECT_TRUE(game->isLive()) << "the typing is a step of its own";
            EXPECT_EQ(game->value(typed.field).toString(), typed.before);
            window->state().setSelectedGame(nullptr);
            library->remove(game);
            library->processPendingChanges();
        }
    }
}

// An undo that takes the game away (of an Add Game, of an import) within the pause takes
// the typing back first, and the game only with the undo after; redo gives both back.
TEST_F(TypingBeforeRemovalTest, AnUndoWithinThePauseTakesTheTypingBackFirst)
{
    const std::pair<const char*, Game* (*)(MainWindow&, BoardColumn&)> additions[] = {
        {"Add Game", addByHand},
        {"an import", addByImport},
    };
    for (const auto& [addition, add] : additions) {
        for (const TypedField& typed : TypedFields) {
            SCOPED_TRACE(std::string(addition) + ", " + typed.name);
            library->undoStack()->clear();
            Game* game = showNewGame(add);
            ASSERT_TRUE(game);
            library->changeWithoutUndo([&] { game->setValue(typed.field, typed.before); });
            library->processPendingChanges();
            const QString typedText = typeInto(*window, typed, QStringLiteral("doomed"));
            ASSERT_EQ(typedText, typed.before + QStringLiteral("doomed"));

            library->undo();
            EXPECT_TRUE(game->isLive());
            EXPECT_EQ(game->value(typed.field).toString(), typed.before);
            library->undo();
            EXPECT_FALSE(game->isLive());
            library->redo();
            library->redo();
            ASSERT_TRUE(game->isLive());
            EXPECT_EQ(game->value(typed.field).toString(), typedText);
            window->state().setSelectedGame(nullptr);
            library->remove(game);
            library->processPendingChanges();
        }
    }
}

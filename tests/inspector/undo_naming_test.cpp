/*
 * Tests UndoNameOnChange. While its parent object lives, it gives its name to the undo step of any
 * change to one field of the panel's shown game, whoever makes that change.
 */
#include "inspector/undo_naming.h"
#include "inspector_test_support.h"

namespace {

using UndoNamingTest = InspectorTest;

} // namespace

TEST_F(UndoNamingTest, ARowNamesTheStepWhenItsValueChangesWhileItExists)
{
    const auto panel = makePanel(game, context.get());
    auto row = std::make_unique<QObject>();
    // The watcher is parented to row, so resetting row later destroys the watcher and ends the
    // naming.
    new UndoNameOnChange(*panel, Game::Field::AboutGame, QStringLiteral("Edit Description"), row.get());
    // Each edit ends the turn before reading the last step name, so it sees what the watcher did
    // within that turn.
    const auto edit = [&](Game* target, Game::Field field, const QString& text) {
        target->setValue(field, text);
        endTurn();
        return lastUndoName();
    };

    EXPECT_EQ(edit(game, Game::Field::AboutGame, QStringLiteral("A")), QStringLiteral("Edit Description"));
    // A change to a field the watcher does not follow leaves the step unnamed.
    EXPECT_EQ(edit(game, Game::Field::PersonalNotes, QStringLiteral("B")), QString());

    // Whoever changes the value: a refresh's step is renamed by the row on screen.
    context->setActionName(QStringLiteral("Refresh Game Metadata"));
    game->setAboutGame(QStringLiteral("From the services"));
    endTurn();
    EXPECT_EQ(lastUndoName(), QStringLiteral("Edit Description"));

    // Showing another game names nothing; the row then follows that game.
    const int steps = context->undoStack()->index();
    panel->setGame(other);
    endTurn();
    EXPECT_EQ(context->undoStack()->index(), steps);
    EXPECT_EQ(edit(game, Game::Field::AboutGame, QStringLiteral("C")), QString());
    EXPECT_EQ(edit(other, Game::Field::AboutGame, QStringLiteral("D")), QStringLiteral("Edit Description"));

    row.reset();
    EXPECT_EQ(edit(other, Game::Field::AboutGame, QStringLiteral("E")), QString());

    const auto withoutUndoManager = makePanel(game, nullptr);
    new UndoNameOnChange(*withoutUndoManager, Game::Field::AboutGame, QStringLiteral("Edit Description"), withoutUndoManager.get());
    // With no undo manager there is no step to name, so the change leaves the name empty.
    EXPECT_EQ(edit(game, Game::Field::AboutGame, QStringLiteral("F")), QString());
}

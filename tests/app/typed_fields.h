#pragma once

// What a user leaves typed and uncommitted in the fields that commit on Return, on
// leaving them or once the typing pauses (the inspector's four numbers, its release date
// and its text editors; a column's name in "Rename Column"), for the quit to keep; and
// what the library holds once it has.
// Shared by the quit tests and the program that quits on a signal.
#include "app/main_window.h"
#include "inspector/game_details_panel.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/modal_presenter.h"
#include "model/board_column.h"
#include "store/model_context.h"
#include "support/committed_fields.h"
#include "support/hang_guard.h"
#include "support/window_keys.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <iterator>
#include <string>

namespace TypedFields {

inline const QString Title = QStringLiteral("Outer Wilds");
inline const QString ColumnName = QStringLiteral("Played Through");

// What is typed into each of CommittedFields, in their order, and whether a game holds it
// as the store gives it.
struct Typed
{
    QString text;
    bool (*stored)(const Game& game);
};
inline const Typed TypedValues[] = {
    {QStringLiteral("42"), [](const Game& game) { return game.purchasePrice() == 42.0; }},
    {QStringLiteral("43"), [](const Game& game) { return game.metascore() == 43; }},
    {QStringLiteral("44"), [](const Game& game) { return game.myRating() == 44; }},
    {QStringLiteral("45"), [](const Game& game) { return game.timeToBeat() == 45.0; }},
    {QStringLiteral("3/5/2021"),
     [](const Game& game) { return game.releaseDate() && game.releaseDate()->date() == QDate(2021, 3, 5); }},
    {QStringLiteral("Outer Wilds: Echoes of the Eye"),
     [](const Game& game) { return game.title() == QStringLiteral("Outer Wilds: Echoes of the Eye"); }},
    {QStringLiteral("Mobius Digital"), [](const Game& game) { return game.developer() == QStringLiteral("Mobius Digital"); }},
    {QStringLiteral("A loop of 22 minutes"),
     [](const Game& game) { return game.aboutGame() == QStringLiteral("A loop of 22 minutes"); }},
    {QStringLiteral("Find the Eye"), [](const Game& game) { return game.personalNotes() == QStringLiteral("Find the Eye"); }},
};
static_assert(std::size(TypedValues) == std::size(CommittedFields));

// Shows a new game in the inspector and types into each of its fields without Return.
// Each field then loses the keyboard as it does to another window, which leaves its
// edit open. With `renameAlert`, "Rename Column" then opens on the game's column and a
// new name is typed into it, also without Return. False when a field can't be reached.
inline bool typeWithoutCommitting(MainWindow& window, bool renameAlert)
{
    ModelContext& context = window.modelContext();
    QCoreApplication::processEvents(); // the starter columns
    if (context.columns().isEmpty())
        return false;
    BoardColumn* column = context.columns().first();
    Game::Init init;
    init.title = Title;
    init.column = column;
    auto* game = new Game(init);
    context.insert(game);
    context.processPendingChanges();
    window.state().setInspectorVisible(true);
    window.state().setSelectedGame(game);
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, HangGuardMs))
        return false;
    QCoreApplication::processEvents();
    auto* panel = window.findChild<GameDetailsPanel*>();
    if (!panel)
        return false;
    for (size_t i = 0; i < std::size(CommittedFields); ++i)
        retype(*CommittedFields[i].field(*panel), TypedValues[i].text, Qt::ActiveWindowFocusReason);

    if (renameAlert) {
        window.state().setColumnToRename(column);
        window.state().setRenameInput(column->name());
        window.state().setShowingRenameAlert(true);
        QDialog* alert = window.modals().dialog(Modal::RenameColumnAlert);
        if (!alert || !QTest::qWaitForWindowActive(alert, HangGuardMs))
            return false;
        auto* name = alert->findChild<QLineEdit*>();
        if (!name)
            return false;
        retype(*name, ColumnName);
    }
    return true;
}

// What of it the library lacks: the names of the fields whose typed value its one game
// does not hold, one after another; empty when everything typed was kept.
inline std::string missing(const ModelContext& context, bool renameAlert)
{
    if (context.games().size() != 1)
        return "the game";
    const Game* game = context.games().constFirst();
    QStringList missing;
    for (size_t i = 0; i < std::size(CommittedFields); ++i)
        if (!TypedValues[i].stored(*game))
            missing << QString::fromLatin1(CommittedFields[i].name);
    if (renameAlert && (!game->column() || game->column()->name() != ColumnName))
        missing << QStringLiteral("column name");
    return missing.join(QStringLiteral(", ")).toStdString();
}

} // namespace TypedFields

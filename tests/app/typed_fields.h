#pragma once

// What a user leaves typed and uncommitted in the fields that commit on Return or on
// leaving them (the inspector's four numbers and its release date; a column's name in
// "Rename Column"), for the quit to keep; and what the library holds once it has.
// Shared by the quit tests and the program that quits on a signal.
#include "app/main_window.h"
#include "inspector/badge_line_edit.h"
#include "inspector/game_details_panel.h"
#include "inspector/inspector_fields_section.h"
#include "inspector/release_date_editor.h"
#include "inspector/value_badge_field.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/modal_presenter.h"
#include "model/board_column.h"
#include "store/model_context.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <functional>
#include <string>

namespace TypedFields {

inline const QString Title = QStringLiteral("Outer Wilds");
inline const QString ColumnName = QStringLiteral("Played Through");

// The field, what is typed into it, and the value it stands for as the store gives it.
struct Entry
{
    const char* name;
    std::function<BadgeLineEdit*(InspectorFieldsSection&)> field;
    QString typed;
    std::function<bool(const Game&)> stored;
};

inline QList<Entry> entries()
{
    const auto badge = [](ValueBadgeKind kind) {
        return [kind](InspectorFieldsSection& fields) -> BadgeLineEdit* { return fields.valueBadge(kind); };
    };
    return {
        {"price", badge(ValueBadgeKind::PurchasePrice), QStringLiteral("42"),
         [](const Game& game) { return game.purchasePrice() == 42.0; }},
        {"critic score", badge(ValueBadgeKind::Metascore), QStringLiteral("43"),
         [](const Game& game) { return game.metascore() == 43; }},
        {"own rating", badge(ValueBadgeKind::MyRating), QStringLiteral("44"),
         [](const Game& game) { return game.myRating() == 44; }},
        {"time to beat", badge(ValueBadgeKind::TimeToBeat), QStringLiteral("45"),
         [](const Game& game) { return game.timeToBeat() == 45.0; }},
        {"release date",
         [](InspectorFieldsSection& fields) -> BadgeLineEdit* { return fields.releaseDateEditor()->typedField(); },
         QStringLiteral("3/5/2021"),
         [](const Game& game) { return game.releaseDate() && game.releaseDate()->date() == QDate(2021, 3, 5); }},
    };
}

// Replaces the field's text by `text` with the keys a user presses, sent to its window.
inline void retype(QWidget& field, const QString& text)
{
    QWindow* window = field.window()->windowHandle();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Delete);
    for (const QChar key : text)
        QTest::keyClick(window, key.toLatin1());
}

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
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    QCoreApplication::processEvents();
    auto* fields = window.findChild<InspectorFieldsSection*>();
    if (!fields)
        return false;
    for (const Entry& entry : entries()) {
        BadgeLineEdit* field = entry.field(*fields);
        field->setFocus(Qt::ActiveWindowFocusReason);
        retype(*field, entry.typed);
    }

    if (renameAlert) {
        window.state().setColumnToRename(column);
        window.state().setRenameInput(column->name());
        window.state().setShowingRenameAlert(true);
        QDialog* alert = window.modals().dialog(Modal::RenameColumnAlert);
        if (!alert || !QTest::qWaitForWindowActive(alert))
            return false;
        auto* name = alert->findChild<QLineEdit*>();
        if (!name)
            return false;
        name->setFocus();
        retype(*name, ColumnName);
    }
    return true;
}

// What of it the library lacks: the names of the fields whose typed value it does not
// hold, one after another; empty when everything typed was kept.
inline std::string missing(const ModelContext& context, bool renameAlert)
{
    const Game* game = nullptr;
    for (const Game* candidate : context.games())
        if (candidate->title() == Title)
            game = candidate;
    if (!game)
        return "the game";
    QStringList missing;
    for (const Entry& entry : entries())
        if (!entry.stored(*game))
            missing << QString::fromLatin1(entry.name);
    if (renameAlert && (!game->column() || game->column()->name() != ColumnName))
        missing << QStringLiteral("column name");
    return missing.join(QStringLiteral(", ")).toStdString();
}

} // namespace TypedFields

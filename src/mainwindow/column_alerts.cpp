/*
 * Builds the two column-naming alerts from one NameAlert template and ties each to the state.
 * Every edit of the field is written straight into the state, and acceptance runs renameColumn or
 * createColumn on what was written there. NameAlert also accepts itself when asked to commit a
 * pending edit while it is shown and the user has changed its field.
 */
#include "mainwindow/column_alerts.h"

#include "mainwindow/column_editing.h"
#include "mainwindow/content_view_state.h"
#include "widgets/pending_edit.h"
#include "widgets/whole_characters.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace {

constexpr int FieldWidth = 260;

QString text(const char* source)
{
    return QCoreApplication::translate("ColumnAlerts", source);
}

// A name typed into an alert that is still open when the application quits is taken as
// if `action` had been chosen.
class NameAlert : public QInputDialog, public PendingEdit
{
public:
    using QInputDialog::QInputDialog;

    void commitPendingEdit() override
    {
        // An unmodified field means nothing was typed, so the alert is then left as it is instead
        // of being accepted.
        if (isVisible() && findChild<QLineEdit*>()->isModified())
            accept();
    }
};

// An alert with a title, a name field and two buttons: "Cancel" and `action`.
QInputDialog* makeNameAlert(QWidget* window, const QString& title, const QString& action, const QString& name)
{
    auto* alert = new NameAlert(window);
    alert->setWindowTitle(title);
    alert->setLabelText(title);
    alert->setInputMode(QInputDialog::TextInput);
    alert->setTextValue(name);
    alert->setOkButtonText(action);
    alert->setCancelButtonText(text("Cancel"));
    auto* field = alert->findChild<QLineEdit*>();
    field->setPlaceholderText(text("Name"));
    field->setMinimumWidth(FieldWidth);
    editByWholeCharacters(*field);
    return alert;
}

} // namespace

QDialog* makeRenameColumnAlert(QWidget* window, ContentViewState& state)
{
    QInputDialog* alert = makeNameAlert(window, text("Rename Column"), text("Rename"), state.renameInput());
    // Each keystroke updates the state, so the accepted handlers read the name from the state
    // rather than from the dialog.
    QObject::connect(alert, &QInputDialog::textValueChanged, &state, &ContentViewState::setRenameInput);
    QObject::connect(alert, &QDialog::accepted, &state, [&state] { renameColumn(state); });
    return alert;
}

QDialog* makeNewColumnAlert(QWidget* window, ContentViewState& state)
{
    QInputDialog* alert = makeNameAlert(window, text("New Column Name"), text("Create"), state.newColumnName());
    QObject::connect(alert, &QInputDialog::textValueChanged, &state, &ContentViewState::setNewColumnName);
    QObject::connect(alert, &QDialog::accepted, &state, [&state] { createColumn(state); });
    // Cancelling empties the new column's name, while the rename alert leaves renameInput
    // unchanged.
    QObject::connect(alert, &QDialog::rejected, &state, [&state] { state.setNewColumnName(QString()); });
    return alert;
}

/*
 * Connects the import dialogs and alerts to a LibraryImport. The file dialog and the ID prompt
 * hand their answers to the import, and presentImportProblems turns the import's problem signals
 * into window-modal alerts over the window. The table question passes the lines back to the import
 * only when "Import Lines" was the button clicked.
 */
#include "sheets/import_dialogs.h"

#include "sheets/steam_import_sheet.h"
#include "transfer/import_file_dialog.h"
#include "transfer/library_import.h"
#include "widgets/plain_message_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

QDialog* makeImportFileDialog(QWidget* window, LibraryImport& import)
{
    auto* dialog = new ImportFileDialog(window);
    // The import is the connection's context, so the connection ends with it; the path is read
    // when the dialog is accepted, not when it is made.
    QObject::connect(dialog, &QDialog::accepted, &import, [dialog, &import] {
        // Not awaited: the import goes on by itself.
        import.importBackupOrCSV(dialog->chosenPath());
    });
    return dialog;
}

QDialog* makeSteamImportPrompt(QWidget* window, LibraryImport& import)
{
    // The import is captured by reference and used whenever the prompt hands over an ID.
    return new SteamImportSheet([&import](const QString& steamID) { import.importFromSteam(steamID); }, window);
}

namespace {

QString dialogText(const char* source)
{
    return QCoreApplication::translate("ImportDialogs", source);
}

void showAlert(QWidget& window, const QString& title, const QString& text)
{
    // open() shows the alert window-modal and returns at once.
    windowAlert(&window, QMessageBox::Information, title, text, QMessageBox::Ok)->open();
}

// Each line of a table without a column of titles is a title only when the user says so:
// Cancel, the default, serves another program's table.
void askAboutLines(QWidget& window, LibraryImport& import, const QString& question, const QList<CSVGameItem>& lines)
{
    QMessageBox* alert = windowAlert(&window, QMessageBox::Question, dialogText("No Title Column"), question);
    alert->setObjectName(QStringLiteral("untitledTableQuestion"));
    QPushButton* importLines = alert->addButton(dialogText("Import Lines"), QMessageBox::AcceptRole);
    QPushButton* cancel = alert->addButton(dialogText("Cancel"), QMessageBox::RejectRole);
    // Cancel is both the default and the escape button, so Enter and Escape both import nothing.
    alert->setDefaultButton(cancel);
    alert->setEscapeButton(cancel);
    // Any way of closing other than "Import Lines" leaves clickedButton different from
    // importLines, so nothing is imported. The lines are captured by value for the time the alert
    // is open.
    QObject::connect(alert, &QDialog::finished, &import, [alert, importLines, lines, &import] {
        if (alert->clickedButton() == importLines)
            import.handleImportItems(lines);
    });
    alert->open();
}

} // namespace

void presentImportProblems(QWidget& window, LibraryImport& import)
{
    // Each connection uses the window as its context, so the alerts stop once the window is
    // destroyed.
    QObject::connect(&import, &LibraryImport::importProblem, &window, [&window](const QString& text) {
        showAlert(window, dialogText("Nothing Imported"), text);
    });
    QObject::connect(&import, &LibraryImport::lookupsFailed, &window, [&window](const QString& text) {
        showAlert(window, dialogText("Imported Without Details"), text);
    });
    QObject::connect(&import, &LibraryImport::runStopped, &window, [&window](const QString& text) {
        showAlert(window, dialogText("Import Stopped"), text);
    });
    QObject::connect(&import, &LibraryImport::untitledTable, &window,
                     [&window, &import](const QString& question, const QList<CSVGameItem>& lines) {
                         askAboutLines(window, import, question, lines);
                     });
}

#include "sheets/import_dialogs.h"

#include "sheets/steam_import_sheet.h"
#include "transfer/import_file_dialog.h"
#include "transfer/library_import.h"

#include <QCoreApplication>
#include <QMessageBox>

QDialog* makeImportFileDialog(QWidget* window, LibraryImport& import)
{
    auto* dialog = new ImportFileDialog(window);
    QObject::connect(dialog, &QDialog::accepted, &import, [dialog, &import] {
        // Not awaited: the import goes on by itself.
        import.importBackupOrCSV(dialog->chosenPath());
    });
    return dialog;
}

QDialog* makeSteamImportPrompt(QWidget* window, LibraryImport& import)
{
    return new SteamImportSheet([&import](const QString& steamID) { import.importFromSteam(steamID); }, window);
}

namespace {

void showAlert(QWidget& window, const QString& title, const QString& text)
{
    auto* alert = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, &window);
    // It names files and Steam IDs as they are, never as markup.
    alert->setTextFormat(Qt::PlainText);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->open();
}

} // namespace

void presentImportProblems(QWidget& window, LibraryImport& import)
{
    QObject::connect(&import, &LibraryImport::importProblem, &window, [&window](const QString& text) {
        showAlert(window, QCoreApplication::translate("ImportDialogs", "Nothing Imported"), text);
    });
    QObject::connect(&import, &LibraryImport::lookupsFailed, &window, [&window](const QString& text) {
        showAlert(window, QCoreApplication::translate("ImportDialogs", "Imported Without Details"), text);
    });
}

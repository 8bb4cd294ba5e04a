/*
 * Builds the catalogue exporter's two callbacks over a window: one asks for the PDF's destination,
 * the other shows a failure warning. Both hold the window through a QPointer, so a window that is
 * gone by the time of the call is passed on as null.
 */
#include "exports/catalog_dialogs.h"

#include "exports/export_save_dialog.h"
#include "widgets/plain_message_box.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>

namespace {

QString askCatalogDestination(QWidget* window)
{
    // Guarded: the window, and the dialog with it, may close while the dialog is open.
    const QPointer<QFileDialog> dialog = makeExportSaveDialog(
        window, {QObject::tr("Save PDF Catalog"), QStandardPaths::DocumentsLocation,
                 QStringLiteral("My Game Collection.pdf"), QObject::tr("PDF (*.pdf)"), QStringLiteral("pdf")});
    // exec runs a nested event loop; if the dialog is destroyed during it, the QPointer turns null
    // and no path is returned.
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return {};
    const QStringList files = dialog->selectedFiles();
    delete dialog;
    // A cancelled dialog or an empty selection gives an empty path.
    return accepted && !files.isEmpty() ? files.first() : QString();
}

} // namespace

CatalogDialogs catalogDialogs(QWidget* window)
{
    const QPointer<QWidget> parent(window);
    return {[parent] { return askCatalogDestination(parent); },
            [parent](const QString& problem) {
                askPlainly(parent, QMessageBox::Warning, QObject::tr("Export Failed"),
                           QObject::tr("The PDF catalog could not be saved.\n\n%1").arg(problem));
            }};
}

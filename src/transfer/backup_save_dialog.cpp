/*
 * Runs the "Export Backup Package" flow: the exporter is prepared, the user picks a destination in
 * a save dialog filtered to the package extension, and the exporter saves there. A one-shot
 * handler on saveFinished is connected before save is called, so the result cannot pass unseen,
 * and it disconnects after its first call; only a failed save shows anything.
 */
#include "transfer/backup_save_dialog.h"

#include "transfer/library_export.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

BackupSaveDialog::BackupSaveDialog(QWidget* parent, const QString& defaultName)
    : PackageFileDialog(parent, tr("Export Backup Package"), AcceptSave)
{
    setNameFilter(tr("Brindlemoor Backup (*.%1)").arg(QLatin1String(BackupPackageExtension)));
    selectFile(defaultName);
}

QString askBackupDestination(QWidget* parent, const QString& defaultName)
{
    BackupSaveDialog dialog(parent, defaultName);
    dialog.exec();
    return dialog.chosenPath();
}

void exportBackupPackage(QWidget* window, LibraryExport& exporter)
{
    if (!exporter.prepare()) {
        QApplication::beep();
        return;
    }
    const QString destination = askBackupDestination(window, exporter.exportFilename());
    // An empty path means the dialog was cancelled, so nothing is written.
    if (destination.isEmpty())
        return;
    QObject::connect(
        &exporter, &LibraryExport::saveFinished, &exporter,
        [window = QPointer<QWidget>(window)](const QString&, const PackageWriteResult& result) {
            if (result.saved)
                return;
            QMessageBox box(QMessageBox::Warning, QObject::tr("Export Failed"),
                            QObject::tr("The backup package could not be saved.\n\n%1").arg(result.errorMessage),
                            QMessageBox::Ok, window);
            box.setTextFormat(Qt::PlainText); // the problem names files, which are never markup
            box.exec();
        },
        Qt::SingleShotConnection);
    exporter.save(destination);
}

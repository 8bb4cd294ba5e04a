#include "transfer/backup_save_dialog.h"

#include "transfer/library_export.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>

QString askBackupDestination(QWidget* parent, const QString& defaultName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists())
        folder = QDir::homePath();
    QFileDialog dialog(parent, QObject::tr("Export Backup Package"), QDir(folder).filePath(defaultName));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QObject::tr("Brindlemoor Backup (*.%1)").arg(QLatin1String(BackupPackageExtension)));
    dialog.setDefaultSuffix(QLatin1String(BackupPackageExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return withBackupExtension(dialog.selectedFiles().first());
}

void exportBackupPackage(QWidget* window, LibraryExport& exporter)
{
    if (!exporter.prepare()) {
        QApplication::beep();
        return;
    }
    const QString destination = askBackupDestination(window, exporter.exportFilename());
    if (destination.isEmpty())
        return;
    QObject::connect(
        &exporter, &LibraryExport::saveFinished, &exporter,
        [window = QPointer<QWidget>(window)](const QString&, const PackageWriteResult& result) {
            if (!result.saved)
                QMessageBox::warning(window, QObject::tr("Export Failed"),
                                     QObject::tr("The backup package could not be saved.\n\n%1").arg(result.errorMessage));
        },
        Qt::SingleShotConnection);
    exporter.save(destination);
}

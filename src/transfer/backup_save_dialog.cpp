#include "transfer/backup_save_dialog.h"

#include "transfer/import_source.h"
#include "transfer/library_export.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>

BackupSaveDialog::BackupSaveDialog(QWidget* parent, const QString& defaultName)
    : QFileDialog(parent, tr("Export Backup Package"))
{
    // Qt's own dialog: a platform dialog would open a package folder instead of picking it.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilter(tr("Brindlemoor Backup (*.%1)").arg(QLatin1String(BackupPackageExtension)));
    setDefaultSuffix(QLatin1String(BackupPackageExtension));
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists())
        folder = QDir::homePath();
    setDirectory(folder);
    selectFile(defaultName);
    // A double click has already entered the package: step back out and choose it.
    connect(this, &QFileDialog::directoryEntered, this, [this](const QString& path) {
        if (!isBackupPackagePath(path))
            return;
        selectFile(QDir::cleanPath(path));
        choose(path);
    });
    showPackagesAsFiles();
}

void BackupSaveDialog::showPackagesAsFiles()
{
    auto* list = findChild<QListView*>(QStringLiteral("listView"));
    auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!list || !name || !buttons || !buttons->button(QDialogButtonBox::Save))
        return;
    // Runs after the dialog's own handling, which calls the button "Open" on a folder.
    const auto saveLabel = [this, buttons] {
        if (isBackupPackagePath(selectedFiles().value(0)))
            buttons->button(QDialogButtonBox::Save)->setText(tr("&Save"));
    };
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, name, saveLabel] {
        const QFileInfo picked(selectedFiles().value(0));
        if (picked.isDir() && isBackupPackagePath(picked.filePath()) && name->text() != picked.fileName())
            name->setText(picked.fileName());
        saveLabel();
    });
    connect(name, &QLineEdit::textChanged, this, saveLabel);
}

QString BackupSaveDialog::chosenPath() const
{
    return result() == QDialog::Accepted ? m_chosen : QString();
}

void BackupSaveDialog::accept()
{
    const QFileInfo item(selectedFiles().value(0));
    if (item.filePath().isEmpty())
        return;
    // Any other folder is entered.
    if (item.isDir() && !isBackupPackagePath(item.filePath())) {
        QFileDialog::accept();
        return;
    }
    choose(withBackupExtension(item.filePath()));
}

void BackupSaveDialog::choose(const QString& path)
{
    const QFileInfo item(path);
    if ((item.exists() || item.isSymLink())
        && QMessageBox::warning(this, windowTitle(),
                                tr("%1 already exists.\nDo you want to replace it?").arg(item.fileName()),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return;
    m_chosen = QDir::cleanPath(path);
    QDialog::accept();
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

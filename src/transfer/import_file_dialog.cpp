#include "transfer/import_file_dialog.h"

#include "transfer/import_source.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

ImportFileDialog::ImportFileDialog(QWidget* parent)
    : QFileDialog(parent, tr("Import Backup/CSV"))
{
    // Qt's own dialog: a platform dialog would open a package folder instead of picking it.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setNameFilters({tr("Backups, CSV and Text Files (*.brindlebackup *.csv *.tsv *.txt)"), tr("All Files (*)")});
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    setDirectory(QDir(documents).exists() ? documents : QDir::homePath());
    connect(this, &QFileDialog::directoryEntered, this, [this](const QString& path) {
        if (isBackupPackagePath(path))
            choosePackage(path);
    });
}

QString ImportFileDialog::chosenPath() const
{
    if (result() != QDialog::Accepted)
        return {};
    return m_package.isEmpty() ? selectedFiles().value(0) : m_package;
}

void ImportFileDialog::accept()
{
    const QStringList selected = selectedFiles();
    if (selected.size() == 1 && QFileInfo(selected.first()).isDir() && isBackupPackagePath(selected.first())) {
        choosePackage(selected.first());
        return;
    }
    QFileDialog::accept();
}

void ImportFileDialog::choosePackage(const QString& path)
{
    m_package = QDir::cleanPath(path);
    QDialog::accept();
}

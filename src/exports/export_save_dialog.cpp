/*
 * Builds the save dialog every export shows: save mode for one kind of file, proposing the given
 * name inside a standard folder.
 */
#include "exports/export_save_dialog.h"

#include <QDir>
#include <QFileDialog>

QFileDialog* makeExportSaveDialog(QWidget* parent, const ExportSaveDialogSpec& spec)
{
    QString folder = QStandardPaths::writableLocation(spec.folder);
    // A standard folder that is unknown or not yet made falls back to the home folder.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    auto* dialog = new QFileDialog(parent, spec.title, QDir(folder).filePath(spec.fileName));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(spec.nameFilter);
    dialog->setDefaultSuffix(spec.suffix);
    dialog->setWindowModality(Qt::WindowModal);
    return dialog;
}

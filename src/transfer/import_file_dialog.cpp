/*
 * Opens the package dialog in open mode, filtering first for backups, CSV, TSV and text.
 */
#include "transfer/import_file_dialog.h"

ImportFileDialog::ImportFileDialog(QWidget* parent)
    : PackageFileDialog(parent, tr("Import Backup/CSV"), AcceptOpen)
{
    setNameFilters({tr("Backups, CSV and Text Files (*.brindlebackup *.csv *.tsv *.txt)"), tr("All Files (*)")});
}

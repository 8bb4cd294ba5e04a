#pragma once

#include "transfer/package_file_dialog.h"

class LibraryExport;
class QWidget;

// The save dialog of "Export Backup Package", proposing a name in the user's documents
// folder.
class BackupSaveDialog : public PackageFileDialog
{
    Q_OBJECT

public:
    BackupSaveDialog(QWidget* parent, const QString& defaultName);
};

// Asks where to save a backup package; empty when cancelled.
QString askBackupDestination(QWidget* parent, const QString& defaultName);

// The action of the toolbar's "Export Backup Package": builds the package, asks where
// to save it and writes it off the UI thread. Refused with a beep while an earlier
// package is still being written; a failed save is shown in a warning.
void exportBackupPackage(QWidget* window, LibraryExport& exporter);

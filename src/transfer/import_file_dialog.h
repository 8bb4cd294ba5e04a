#pragma once

#include "transfer/package_file_dialog.h"

// The file dialog of "Import Backup/CSV": picks one CSV or text file, or one backup
// package.
class ImportFileDialog : public PackageFileDialog
{
    Q_OBJECT

public:
    explicit ImportFileDialog(QWidget* parent = nullptr);
};

#pragma once

#include <QFileDialog>
#include <QString>

class LibraryExport;
class QWidget;

// The save dialog of "Export Backup Package", proposing a name in the user's documents
// folder. A package is a folder, but here it is chosen whole, like a file: picking an
// existing one in the list, double-clicking it or typing its name asks whether to
// replace it instead of opening it. Other folders are entered as usual.
class BackupSaveDialog : public QFileDialog
{
    Q_OBJECT

public:
    BackupSaveDialog(QWidget* parent, const QString& defaultName);

    // Where to save once the dialog is accepted, always with the package extension;
    // empty otherwise.
    QString chosenPath() const;

public Q_SLOTS:
    void accept() override;

private:
    // A package picked in the list gives its name to the name field, and the button
    // still reads "Save", as for a file.
    void showPackagesAsFiles();
    // Accepts `path`, once the user agrees to replace what is there.
    void choose(const QString& path);

    QString m_chosen;
};

// Asks where to save a backup package; empty when cancelled.
QString askBackupDestination(QWidget* parent, const QString& defaultName);

// The action of the toolbar's "Export Backup Package": builds the package, asks where
// to save it and writes it off the UI thread. Refused with a beep while an earlier
// package is still being written; a failed save is shown in a warning.
void exportBackupPackage(QWidget* window, LibraryExport& exporter);

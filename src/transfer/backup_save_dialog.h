#pragma once

#include <QString>

class LibraryExport;
class QWidget;

// Asks where to save a backup package, proposing `defaultName` in the user's documents
// folder. The path always carries the package extension; empty when cancelled.
QString askBackupDestination(QWidget* parent, const QString& defaultName);

// The action of the toolbar's "Export Backup Package": builds the package, asks where
// to save it and writes it off the UI thread. Refused with a beep while an earlier
// package is still being written; a failed save is shown in a warning.
void exportBackupPackage(QWidget* window, LibraryExport& exporter);

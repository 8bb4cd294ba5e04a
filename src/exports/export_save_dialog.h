#pragma once

#include <QStandardPaths>
#include <QString>

class QFileDialog;
class QWidget;

// What an export's save dialog asks for: its title, the name it proposes in a standard
// folder (the home folder when that one is missing), and the one kind of file it writes.
struct ExportSaveDialogSpec
{
    QString title;
    QStandardPaths::StandardLocation folder;
    QString fileName;
    QString nameFilter;
    QString suffix;
};

// A window-modal save dialog for an export. The caller deletes it.
QFileDialog* makeExportSaveDialog(QWidget* parent, const ExportSaveDialogSpec& spec);

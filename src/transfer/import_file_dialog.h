#pragma once

#include <QFileDialog>

// The file dialog of "Import Backup/CSV": picks one CSV or text file, or one backup
// package. A package is a folder, but it is chosen whole, like a file, whether it is
// opened with the button or with a double click; other folders are entered as usual.
class ImportFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit ImportFileDialog(QWidget* parent = nullptr);

    // The picked item once the dialog is accepted; empty otherwise.
    QString chosenPath() const;

public Q_SLOTS:
    void accept() override;

private:
    void choosePackage(const QString& path);

    QString m_package;
};

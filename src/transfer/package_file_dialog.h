#pragma once

#include <QFileDialog>
#include <QString>

class QLineEdit;
class QListView;

// Qt's own file dialog, for the files of the imports and the export: a backup package is
// a folder, but here it is chosen whole, like a file, whether it is picked in the list,
// double-clicked or typed; other folders are entered as usual. What is typed into the
// name field names the item itself, relative to the folder shown: a bare name, a
// relative or an absolute path, "~" for the home folder. Saving adds the package
// extension when it is missing and asks before replacing anything.
class PackageFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    // The item chosen once the dialog is accepted (for a save, always with the package
    // extension); empty otherwise.
    QString chosenPath() const;

public Q_SLOTS:
    void accept() override;

protected:
    // Opens on the user's documents folder (the home folder when there is none).
    PackageFileDialog(QWidget* parent, const QString& title, AcceptMode mode);

private:
    // The item the user means: a row picked in the list since the name field was last
    // typed into, otherwise what the field says.
    QString pickedPath() const;
    // The row selected in the list, by a pick or by Qt's completion.
    QString selectedPath() const;
    // What the name field says, relative to the folder shown.
    QString typedPath() const;
    void enterFolder(const QString& path);
    // Accepts `path`; a save first asks whether to replace what is there.
    void choose(const QString& path);
    void updateAcceptButton();

    QListView* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QString m_chosen;
    // The name field was typed into after the last pick in the list.
    bool m_typed = false;
    // Between a key's textEdited and its textChanged.
    bool m_typing = false;
};

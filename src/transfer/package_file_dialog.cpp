#include "transfer/package_file_dialog.h"

#include "transfer/import_source.h"
#include "transfer/library_export.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

PackageFileDialog::PackageFileDialog(QWidget* parent, const QString& title, AcceptMode mode)
    : QFileDialog(parent, title)
{
    // Qt's own dialog: a platform dialog would open a package folder instead of picking it.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(mode);
    setFileMode(mode == AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    setDirectory(QDir(documents).exists() ? documents : QDir::homePath());

    m_list = findChild<QListView*>(QStringLiteral("listView"));
    m_name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // A double click has already entered the package: step back out and choose it.
    connect(this, &QFileDialog::directoryEntered, this, [this](const QString& path) {
        if (!isBackupPackagePath(path))
            return;
        m_typed = false;
        selectFile(QDir::cleanPath(path));
        choose(path);
    });
    // A key typed into the name field comes as textEdited and then as textChanged, on
    // which Qt's completion selects the row that the text names: only a pick in the list
    // itself names the item, and a package picked there gives its name to the field.
    connect(m_name, &QLineEdit::textEdited, this, [this] {
        m_typed = true;
        m_typing = true;
    });
    connect(m_name, &QLineEdit::textChanged, this, [this] {
        m_typing = false;
        updateAcceptButton();
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_typing)
            return;
        const QFileInfo picked(selectedPath());
        if (!picked.filePath().isEmpty()) {
            m_typed = false;
            if (picked.isDir() && isBackupPackagePath(picked.filePath()))
                m_name->setText(picked.fileName());
        }
        updateAcceptButton();
    });
}

QString PackageFileDialog::chosenPath() const
{
    return result() == QDialog::Accepted ? m_chosen : QString();
}

QString PackageFileDialog::pickedPath() const
{
    const QString selected = m_typed ? QString() : selectedPath();
    return selected.isEmpty() ? typedPath() : selected;
}

QString PackageFileDialog::selectedPath() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : rows.first().data(QFileSystemModel::FilePathRole).toString();
}

QString PackageFileDialog::typedPath() const
{
    // Exactly as typed: Qt's own reading splits a name at its double quotes.
    QString typed = m_name->text();
    if (typed.isEmpty())
        return {};
    if (typed == u"~" || typed.startsWith(QLatin1String("~/")))
        typed.replace(0, 1, QDir::homePath());
    return QDir::cleanPath(directory().absoluteFilePath(typed));
}

void PackageFileDialog::accept()
{
    const QString path = pickedPath();
    if (path.isEmpty())
        return;
    const QFileInfo item(path);
    if (item.isDir() && !isBackupPackagePath(path)) {
        enterFolder(path);
        return;
    }
    if (acceptMode() == AcceptSave) {
        choose(withBackupExtension(path));
        return;
    }
    if (!item.exists()) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        tr("%1\nFile not found.\nPlease verify the correct file name was given.").arg(item.fileName()),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText); // a file's name is never markup
        box.exec();
        return;
    }
    choose(path);
}

void PackageFileDialog::enterFolder(const QString& path)
{
    // A typed folder's name would name an item inside it once it is entered.
    if (m_typed)
        m_name->clear();
    m_typed = false;
    setDirectory(path);
}

void PackageFileDialog::choose(const QString& path)
{
    const QFileInfo item(path);
    if (acceptMode() == AcceptSave && (item.exists() || item.isSymLink())) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        tr("%1 already exists.\nDo you want to replace it?").arg(item.fileName()),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        box.setTextFormat(Qt::PlainText); // a file's name is never markup
        if (box.exec() != QMessageBox::Yes)
            return;
    }
    m_chosen = QDir::cleanPath(path);
    QDialog::accept();
}

void PackageFileDialog::updateAcceptButton()
{
    // Runs after the dialog's own handling, which judges by its own reading of the name
    // field and calls the button "Open" on any folder: only a folder that is entered opens.
    auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    const bool saving = acceptMode() == AcceptSave;
    QPushButton* button = buttons ? buttons->button(saving ? QDialogButtonBox::Save : QDialogButtonBox::Open) : nullptr;
    if (!button)
        return;
    const QFileInfo picked(pickedPath());
    button->setEnabled(!picked.filePath().isEmpty());
    if (saving && !(picked.isDir() && !isBackupPackagePath(picked.filePath())))
        button->setText(tr("&Save"));
}

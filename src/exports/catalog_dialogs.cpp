#include "exports/catalog_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>

namespace {

QString askCatalogDestination(QWidget* window)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists())
        folder = QDir::homePath();
    QFileDialog dialog(window, QObject::tr("Save PDF Catalog"),
                       QDir(folder).filePath(QStringLiteral("My Game Collection.pdf")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QObject::tr("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

CatalogDialogs catalogDialogs(QWidget* window)
{
    const QPointer<QWidget> parent(window);
    return {[parent] { return askCatalogDestination(parent); },
            [parent](const QString& problem) {
                QMessageBox::warning(parent, QObject::tr("Export Failed"),
                                     QObject::tr("The PDF catalog could not be saved.\n\n%1").arg(problem));
            }};
}

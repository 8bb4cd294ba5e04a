/*
 * Builds, without showing it, a message box that offers three answers for the held-back rows. Once
 * the dialog finishes, the button that closed it is turned into one call on the import.
 */
#include "mainwindow/duplicates_alert.h"

#include "transfer/duplicate_import.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString alertText(const char* source)
{
    return QCoreApplication::translate("DuplicatesAlert", source);
}

} // namespace

QDialog* makeDuplicatesAlert(QWidget* window, DuplicateImport& import)
{
    auto* alert = new QMessageBox(window);
    alert->setWindowTitle(alertText("Duplicates Found"));
    alert->setText(alertText("Duplicates Found"));
    alert->setInformativeText(
        alertText("Some games in this import are already on your board. Would you like to skip the duplicates?"));
    QPushButton* skip = alert->addButton(alertText("Skip Duplicates"), QMessageBox::AcceptRole);
    QPushButton* importAll = alert->addButton(alertText("Import All"), QMessageBox::AcceptRole);
    QPushButton* cancel = alert->addButton(alertText("Cancel"), QMessageBox::RejectRole);
    // Return picks Skip Duplicates.
    alert->setDefaultButton(skip);
    alert->setEscapeButton(cancel);
    // Every close other than by Skip Duplicates or Import All cancels the pending import, whether
    // it comes through Cancel, Escape or the window's close button. The import is captured by
    // reference.
    QObject::connect(alert, &QDialog::finished, alert, [alert, skip, importAll, &import] {
        const QAbstractButton* clicked = alert->clickedButton();
        if (clicked == skip)
            import.importSkippingDuplicates();
        else if (clicked == importAll)
            import.importAllPending();
        else
            import.cancelPendingImport();
    });
    return alert;
}

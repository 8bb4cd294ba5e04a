#include "mainwindow/duplicates_alert.h"

#include "mainwindow/duplicate_import.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("DuplicatesAlert", source);
}

} // namespace

QDialog* makeDuplicatesAlert(QWidget* window, DuplicateImport& import)
{
    auto* alert = new QMessageBox(window);
    alert->setWindowTitle(text("Duplicates Found"));
    alert->setText(text("Duplicates Found"));
    alert->setInformativeText(
        text("Some games in this import are already on your board. Would you like to skip the duplicates?"));
    QPushButton* skip = alert->addButton(text("Skip Duplicates"), QMessageBox::AcceptRole);
    QPushButton* importAll = alert->addButton(text("Import All"), QMessageBox::AcceptRole);
    QPushButton* cancel = alert->addButton(text("Cancel"), QMessageBox::RejectRole);
    alert->setDefaultButton(skip);
    alert->setEscapeButton(cancel);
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

/*
 * Builds Qt message boxes whose text is always shown as plain text. One kind is returned unopened
 * for the caller to show; the other runs modally at once and returns the answer.
 */
#include "widgets/plain_message_box.h"

QMessageBox* windowAlert(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                         QMessageBox::StandardButtons buttons)
{
    auto* alert = new QMessageBox(icon, title, text, buttons, parent);
    // Qt deletes the box when it closes, so the caller need not keep or free the pointer.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->setTextFormat(Qt::PlainText);
    return alert;
}

QMessageBox::StandardButton askPlainly(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                       const QString& text, QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    box.setTextFormat(Qt::PlainText);
    // exec runs a local event loop until the box closes, then returns the pressed standard button
    // as an int.
    return QMessageBox::StandardButton(box.exec());
}

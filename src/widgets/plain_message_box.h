#pragma once

#include <QMessageBox>

// Message boxes whose text is shown as it is, never as markup: they name files, titles,
// host names and what servers and tables said.

// A box for `parent`'s window that blocks only that window and goes once closed; the
// caller opens it.
QMessageBox* windowAlert(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                         QMessageBox::StandardButtons buttons = QMessageBox::NoButton);

// Asks and waits for the answer.
QMessageBox::StandardButton askPlainly(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                       const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                       QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

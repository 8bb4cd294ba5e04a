#pragma once

#include "support/hang_guard.h"
#include "support/saved_grab.h"
#include "support/window_keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

// The parts of Qt's own file dialog that a test clicks.

inline QListView* fileList(const QFileDialog& dialog)
{
    return dialog.findChild<QListView*>(QStringLiteral("listView"));
}

// Where the entry of the shown folder stands in the list, once the listing is in.
inline QPoint fileListEntry(const QFileDialog& dialog, const QString& name)
{
    QListView* list = fileList(dialog);
    EXPECT_NE(list, nullptr);
    QModelIndex found;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
            if (index.data().toString() == name)
                found = index;
        }
        return found.isValid();
    }, HangGuardMs));
    return list->visualRect(found).center();
}

// The button that accepts the dialog: "Open" or "Save".
inline QPushButton* acceptButton(const QFileDialog& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return buttons->button(dialog.acceptMode() == QFileDialog::AcceptOpen ? QDialogButtonBox::Open : QDialogButtonBox::Save);
}

inline QLineEdit* fileNameField(const QFileDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Types `keys` into the dialog's name field as a keyboard does, over what it holds, with
// a turn of the event loop after each key, as Qt's completion takes it.
inline void typeIntoNameField(QFileDialog& dialog, const QString& keys)
{
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, HangGuardMs));
    fileNameField(dialog)->setFocus();
    fileNameField(dialog)->selectAll();
    typeIntoWindow(dialog.windowHandle(), keys, [] { QCoreApplication::processEvents(); });
}

// Answers the next message box that `dialog` opens with `answer`, from inside the box's
// own event loop; gives the box's text, empty while none came. The box is grabbed as
// `grabName` when one is given.
inline std::shared_ptr<QString> answerMessageBox(QFileDialog& dialog, QMessageBox::StandardButton answer,
                                                 const QString& grabName = {})
{
    auto asked = std::make_shared<QString>();
    auto* timer = new QTimer(&dialog);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, asked, answer, grabName] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        *asked = box->text();
        EXPECT_EQ(box->textFormat(), Qt::PlainText) << "a file's name is never read as markup";
        if (!grabName.isEmpty())
            saveGrab(box->grab().toImage(), grabName);
        box->button(answer)->click();
        timer->deleteLater();
    });
    timer->start();
    return asked;
}

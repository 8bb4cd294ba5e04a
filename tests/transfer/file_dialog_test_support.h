#pragma once

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QListView>
#include <QPushButton>
#include <QTest>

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
    }));
    return list->visualRect(found).center();
}

// The button that accepts the dialog: "Open" or "Save".
inline QPushButton* acceptButton(const QFileDialog& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return buttons->button(dialog.acceptMode() == QFileDialog::AcceptOpen ? QDialogButtonBox::Open : QDialogButtonBox::Save);
}

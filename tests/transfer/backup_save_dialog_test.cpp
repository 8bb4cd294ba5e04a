#include "transfer/backup_save_dialog.h"

#include "file_dialog_test_support.h"
#include "support/saved_grab.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

class BackupSaveDialogTest : public ::testing::Test
{
protected:
    BackupSaveDialogTest()
    {
        dir.write(QStringLiteral("Old.brindlebackup/board.csv"), "Title\nHalo\n");
        dir.write(QStringLiteral("Plain/notes.txt"), "mine");
        open();
    }

    // A fresh dialog on the test's folder.
    void open()
    {
        dialog = std::make_unique<BackupSaveDialog>(nullptr, QStringLiteral("Brindlemoor_Backup_2024-03-07_3-05_PM"));
        dialog->setDirectory(dir.path());
        dialog->show();
    }

    QPoint entry(const QString& name) const { return fileListEntry(*dialog, name); }
    QWidget* listArea() const { return fileList(*dialog)->viewport(); }
    QPushButton* saveButton() const { return acceptButton(*dialog); }
    QLineEdit* nameField() const { return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }
    void type(const QString& name) const
    {
        nameField()->clear();
        QTest::keyClicks(nameField(), name);
    }

    // Answers the question about replacing with `answer` when it opens, from inside its
    // own event loop; gives what it asked, empty while none was asked.
    std::shared_ptr<QString> answerReplaceQuestion(QMessageBox::StandardButton answer)
    {
        auto asked = std::make_shared<QString>();
        auto* timer = new QTimer(dialog.get());
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, asked, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            *asked = box->text();
            saveGrab(box->grab().toImage(), QStringLiteral("backup_replace_question"));
            box->button(answer)->click();
            timer->deleteLater();
        });
        timer->start();
        return asked;
    }

    TempDir dir;
    std::unique_ptr<BackupSaveDialog> dialog;
};

// However an existing package is chosen, it is not opened: the dialog asks whether to
// replace it, and only a yes chooses it.
TEST_F(BackupSaveDialogTest, ChoosingAnExistingPackageAsksToReplaceIt)
{
    const QString old = dir.filePath(QStringLiteral("Old.brindlebackup"));
    const QString question = QStringLiteral("Old.brindlebackup already exists.\nDo you want to replace it?");
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"typed without the extension", [&] { type(QStringLiteral("Old")); saveButton()->click(); }},
        {"typed with the extension",
         [&] {
             type(QStringLiteral("Old.brindlebackup"));
             EXPECT_EQ(saveButton()->text(), QStringLiteral("&Save"));
             saveButton()->click();
         }},
        {"picked in the list",
         [&] {
             QTest::mouseClick(listArea(), Qt::LeftButton, {}, entry(QStringLiteral("Old.brindlebackup")));
             saveGrab(dialog->grab().toImage(), QStringLiteral("backup_save_dialog"));
             // Named and saved like a file.
             EXPECT_EQ(nameField()->text(), QStringLiteral("Old.brindlebackup"));
             EXPECT_EQ(saveButton()->text(), QStringLiteral("&Save"));
             saveButton()->click();
         }},
        {"double-clicked",
         [&] {
             const QPoint package = entry(QStringLiteral("Old.brindlebackup"));
             QTest::mousePress(listArea(), Qt::LeftButton, {}, package);
             QTest::mouseRelease(listArea(), Qt::LeftButton, {}, package);
             QTest::mouseDClick(listArea(), Qt::LeftButton, {}, package);
         }},
    };
    for (const auto& [way, choose] : ways) {
        SCOPED_TRACE(way);
        open();
        std::shared_ptr<QString> asked = answerReplaceQuestion(QMessageBox::No);
        choose();
        EXPECT_EQ(*asked, question);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->chosenPath().isEmpty());
        EXPECT_EQ(dialog->directory().absolutePath(), dir.path()) << "the package is not opened";

        asked = answerReplaceQuestion(QMessageBox::Yes);
        choose();
        EXPECT_EQ(*asked, question);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->chosenPath(), old);
    }
    EXPECT_EQ(dir.read(QStringLiteral("Old.brindlebackup/board.csv")), "Title\nHalo\n") << "choosing changes nothing";
}

TEST_F(BackupSaveDialogTest, ANewNameIsChosenWithoutAQuestionAndOtherFoldersAreEntered)
{
    const std::shared_ptr<QString> asked = answerReplaceQuestion(QMessageBox::Yes);
    QTest::mouseClick(listArea(), Qt::LeftButton, {}, entry(QStringLiteral("Plain")));
    saveButton()->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->directory().absolutePath(), dir.filePath(QStringLiteral("Plain")));

    type(QStringLiteral("My.Backup"));
    saveButton()->click();
    EXPECT_TRUE(asked->isEmpty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->chosenPath(), dir.filePath(QStringLiteral("Plain/My.Backup.brindlebackup")));
}

TEST_F(BackupSaveDialogTest, ProposesTheDatedNameAndCancelChoosesNothing)
{
    EXPECT_EQ(nameField()->text(), QStringLiteral("Brindlemoor_Backup_2024-03-07_3-05_PM"));
    dialog->reject();
    EXPECT_TRUE(dialog->chosenPath().isEmpty());
}

} // namespace

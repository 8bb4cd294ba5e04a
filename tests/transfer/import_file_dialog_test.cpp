/*
 * Tests ImportFileDialog by clicking, double-clicking and typing names in a temporary folder that
 * holds a .brindlebackup package, an ordinary folder named Plain and a loose text file. The
 * fixture builds that tree, points the dialog at it and shows it before each test. The support
 * helpers locate rows, the list viewport and the accept button. The tests check that a package is
 * picked whole while an ordinary folder is entered, that chosenPath is filled only when the dialog
 * accepts, and that an unknown typed name raises a message box and leaves the dialog open.
 */
#include "transfer/import_file_dialog.h"

#include "file_dialog_test_support.h"
#include "support/hang_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

class ImportFileDialogTest : public ::testing::Test
{
protected:
    ImportFileDialogTest()
    {
        // The .brindlebackup folder with a board.csv inside is the package case, Plain is the
        // ordinary folder, and list.txt is a file at the top level.
        dir.write(QStringLiteral("Backup.brindlebackup/board.csv"), "Title,Platform\n");
        dir.write(QStringLiteral("Plain/list.csv"), "Halo\n");
        dir.write(QStringLiteral("list.txt"), "Halo\n");
        // The dialog must list the temporary folder before any test looks up entries by name.
        dialog.setDirectory(dir.path());
        dialog.show();
    }

    // Returns the row's position for clicks on listArea(), so both refer to the list's viewport.
    QPoint entry(const QString& name) const { return fileListEntry(dialog, name); }
    QWidget* listArea() const { return fileList(dialog)->viewport(); }
    QPushButton* openButton() const { return acceptButton(dialog); }

    TempDir dir;
    ImportFileDialog dialog;
};

TEST_F(ImportFileDialogTest, PackageFolderIsChosenWholeWithTheButton)
{
    QTest::mouseClick(listArea(), Qt::LeftButton, {}, entry(QStringLiteral("Backup.brindlebackup")));
    // The screenshot is saved only when the variable names a folder, and it is taken after the
    // click so the package shows as selected.
    if (const QByteArray folder = qgetenv("BRINDLEMOOR_SCREENSHOTS"); !folder.isEmpty())
        dialog.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/import_file_dialog.png"));
    // With a package selected, Open accepts the dialog instead of entering the folder.
    QTest::mouseClick(openButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.chosenPath(), dir.filePath(QStringLiteral("Backup.brindlebackup")));
}

TEST_F(ImportFileDialogTest, DoubleClickOnAPackagePicksIt)
{
    const QPoint package = entry(QStringLiteral("Backup.brindlebackup"));
    // The press and release select the item first, as the first click of a real double-click
    // would.
    QTest::mousePress(listArea(), Qt::LeftButton, {}, package);
    QTest::mouseRelease(listArea(), Qt::LeftButton, {}, package);
    QTest::mouseDClick(listArea(), Qt::LeftButton, {}, package);
    // The pick may close the dialog later, so the test waits with HangGuardMs as the limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, HangGuardMs));
    EXPECT_EQ(dialog.chosenPath(), dir.filePath(QStringLiteral("Backup.brindlebackup")));
}

TEST_F(ImportFileDialogTest, OtherFoldersAreEnteredAndFilesChosen)
{
    // Open on an ordinary folder navigates into it and chooses nothing.
    QTest::mouseClick(listArea(), Qt::LeftButton, {}, entry(QStringLiteral("Plain")));
    QTest::mouseClick(openButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.directory().absolutePath(), dir.filePath(QStringLiteral("Plain")));
    EXPECT_TRUE(dialog.chosenPath().isEmpty());

    QTest::mouseClick(listArea(), Qt::LeftButton, {}, entry(QStringLiteral("list.csv")));
    QTest::mouseClick(openButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.chosenPath(), dir.filePath(QStringLiteral("Plain/list.csv")));
}

// What is typed names the item itself, wherever it lies: a package or a file in another
// folder is picked as it is, a folder is entered, and a name of nothing is said to be
// missing.
TEST_F(ImportFileDialogTest, ATypedNameOrPathPicksExactlyThatItem)
{
    // A package nested inside Plain covers a typed relative path that has a folder part.
    dir.write(QStringLiteral("Plain/Other.brindlebackup/board.csv"), "Title,Platform\n");
    // Each pair is the typed text and the expected path relative to dir, and the last pair types
    // an absolute path.
    const std::vector<std::pair<QString, QString>> picks = {
        {QStringLiteral("list.txt"), QStringLiteral("list.txt")},
        {QStringLiteral("Backup.brindlebackup"), QStringLiteral("Backup.brindlebackup")},
        {QStringLiteral("Plain/Other.brindlebackup"), QStringLiteral("Plain/Other.brindlebackup")},
        {dir.filePath(QStringLiteral("Plain/list.csv")), QStringLiteral("Plain/list.csv")},
    };
    for (const auto& [typed, picked] : picks) {
        SCOPED_TRACE(typed.toStdString());
        // A new dialog is made for each entry, because a successful pick closes the dialog.
        ImportFileDialog fresh;
        fresh.setDirectory(dir.path());
        fresh.show();
        // The trailing newline submits the name as Enter would.
        typeIntoNameField(fresh, typed + u'\n');
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fresh.isVisible(); }, HangGuardMs));
        EXPECT_EQ(fresh.chosenPath().toStdString(), dir.filePath(picked).toStdString());
    }

    typeIntoNameField(dialog, QStringLiteral("Plain\n"));
    EXPECT_EQ(dialog.directory().absolutePath(), dir.filePath(QStringLiteral("Plain")));
    // The answer is arranged before the typing that raises the box, and the box's text is captured
    // in said.
    const std::shared_ptr<QString> said = answerMessageBox(dialog, QMessageBox::Ok);
    typeIntoNameField(dialog, QStringLiteral("Missing.csv\n"));
    EXPECT_EQ(said->toStdString(), "Missing.csv\nFile not found.\nPlease verify the correct file name was given.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.chosenPath().isEmpty());
}

TEST_F(ImportFileDialogTest, CancelChoosesNothing)
{
    QTest::mouseClick(listArea(), Qt::LeftButton, {}, entry(QStringLiteral("list.txt")));
    // Selecting a file and then rejecting leaves chosenPath empty, so selection alone never
    // chooses anything.
    dialog.reject();
    EXPECT_TRUE(dialog.chosenPath().isEmpty());
}

} // namespace

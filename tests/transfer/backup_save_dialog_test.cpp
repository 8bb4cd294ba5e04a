/*
 * Tests a save dialog for backup packages, which are folders ending in ".brindlebackup". The
 * fixture builds a temporary folder holding one package, "Old.brindlebackup", and a plain folder,
 * "Plain", then opens a fresh dialog on it with a dated proposed name. Each test drives the dialog
 * with clicks, typing or Return, and reads the outcome from its visibility, its shown directory
 * and chosenPath(). Any replace question is answered by a handler that must be armed before the
 * action that raises it. Typed names are checked to gain the extension only when it is missing,
 * and to resolve relative to the shown folder.
 */
#include "transfer/backup_save_dialog.h"

#include "file_dialog_test_support.h"
#include "support/hang_guard.h"
#include "support/saved_grab.h"
#include "support/temp_dir.h"
#include "transfer/backup_package_writer.h"
#include "transfer/folder_entries.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class BackupSaveDialogTest : public ::testing::Test
{
protected:
    BackupSaveDialogTest()
    {
        // The package is a folder with a file inside, so the last check of the first test can
        // prove that choosing it leaves its content untouched.
        dir.write(QStringLiteral("Old.brindlebackup/board.csv"), "Title\nHalo\n");
        dir.write(QStringLiteral("Plain/notes.txt"), "mine");
        // Opening in the constructor means every test starts with a shown dialog; tests that need
        // a clean one call open() again, which replaces the old dialog.
        open();
    }

    // A fresh dialog on the test's folder.
    void open()
    {
        dialog = std::make_unique<BackupSaveDialog>(nullptr, QStringLiteral("Brindlemoor_Backup_2024-03-07_3-05_PM"));
        // The directory is set before show() so the first listing is already the test's folder.
        dialog->setDirectory(dir.path());
        dialog->show();
    }

    QPoint entry(const QString& name) const { return fileListEntry(*dialog, name); }
    QWidget* listArea() const { return fileList(*dialog)->viewport(); }
    QPushButton* saveButton() const { return acceptButton(*dialog); }
    QLineEdit* nameField() const { return fileNameField(*dialog); }
    void type(const QString& name) const
    {
        // keyClicks appends to whatever the field holds, so without the clear the proposed dated
        // name would prefix every typed name.
        nameField()->clear();
        QTest::keyClicks(nameField(), name);
    }

    // Answers the question about replacing with `answer` when it opens; gives what it
    // asked, empty while none was asked.
    std::shared_ptr<QString> answerReplaceQuestion(QMessageBox::StandardButton answer)
    {
        // The message box is found by this object name; the returned string stays empty until that
        // box has opened and been answered.
        return answerMessageBox(*dialog, answer, QStringLiteral("backup_replace_question"));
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
    // Each way is run twice in the loop below, first declined and then accepted, so it must be
    // repeatable on one dialog.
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
             // Press and release come before the double click, as a real double click follows a
             // first click that selects the entry.
             QTest::mousePress(listArea(), Qt::LeftButton, {}, package);
             QTest::mouseRelease(listArea(), Qt::LeftButton, {}, package);
             QTest::mouseDClick(listArea(), Qt::LeftButton, {}, package);
         }},
    };
    for (const auto& [way, choose] : ways) {
        SCOPED_TRACE(way);
        // A fresh dialog per way matters because the accepted answer at the end of the previous
        // pass hides the dialog and sets its chosen path.
        open();
        // The answer is armed before choose() because the question opens inside it.
        std::shared_ptr<QString> asked = answerReplaceQuestion(QMessageBox::No);
        choose();
        EXPECT_EQ(*asked, question);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->chosenPath().isEmpty());
        // Declining must leave the dialog in the test's folder rather than inside the package.
        EXPECT_EQ(dialog->directory().absolutePath(), dir.path()) << "the package is not opened";

        asked = answerReplaceQuestion(QMessageBox::Yes);
        choose();
        EXPECT_EQ(*asked, question);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->chosenPath(), old);
    }
    EXPECT_EQ(dir.read(QStringLiteral("Old.brindlebackup/board.csv")), "Title\nHalo\n") << "choosing changes nothing";
}

// The packages below `folder`, as paths relative to it.
QStringList packagesBelow(const QString& folder)
{
    QStringList found;
    // Dirs matches packages because they are folders; Hidden also catches dot-named ones, and the
    // sort makes the comparison order-free.
    QDirIterator it(folder, {QStringLiteral("*.brindlebackup")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

// A name or a path typed into the name field and ended with Return, as a user does,
// saves exactly where it says: the extension is added only when it is missing, a
// folder part is kept, relative to the folder shown, and a package that stands there
// is replaced only once the user agrees.
TEST_F(BackupSaveDialogTest, ATypedNameOrPathSavesWhereItSays)
{
    dir.write(QStringLiteral("Plain/Other.brindlebackup/board.csv"), "Title\nHalo\n");
    // "~" stands for the folder "Plain" here.
    const struct Home
    {
        // The destructor puts HOME back even when an ASSERT ends the test early, so later tests
        // see the real home.
        QByteArray own = qgetenv("HOME");
        ~Home() { qputenv("HOME", own); }
    } home;
    qputenv("HOME", QFile::encodeName(dir.filePath(QStringLiteral("Plain"))));
    const QString plain = dir.filePath(QStringLiteral("Plain"));
    struct Case
    {
        QString typed;
        QString written; // below the test's folder
        bool replaces;
    };
    // For example, "./Plain/../Old" resolves to Old.brindlebackup in the test's folder, which
    // exists, so the question is expected and answered yes.
    const std::vector<Case> cases = {
        {QStringLiteral("Old"), QStringLiteral("Old.brindlebackup"), true},
        {QStringLiteral("Old.brindlebackup"), QStringLiteral("Old.brindlebackup"), true},
        {QStringLiteral("New"), QStringLiteral("New.brindlebackup"), false},
        {QStringLiteral("New.brindlebackup"), QStringLiteral("New.brindlebackup"), false},
        {QStringLiteral("My.Backup"), QStringLiteral("My.Backup.brindlebackup"), false},
        {QStringLiteral("Plain/New"), QStringLiteral("Plain/New.brindlebackup"), false},
        {QStringLiteral("Plain/Other.brindlebackup"), QStringLiteral("Plain/Other.brindlebackup"), true},
        {QStringLiteral("./Plain/../Old"), QStringLiteral("Old.brindlebackup"), true},
        {plain + QStringLiteral("/Other.brindlebackup"), QStringLiteral("Plain/Other.brindlebackup"), true},
        {plain + QStringLiteral("/Other"), QStringLiteral("Plain/Other.brindlebackup"), true},
        {plain + QStringLiteral("/New.brindlebackup"), QStringLiteral("Plain/New.brindlebackup"), false},
        {QStringLiteral("~/Other.brindlebackup"), QStringLiteral("Plain/Other.brindlebackup"), true},
        // Not a list of names, as Qt's own reading takes it.
        {QStringLiteral("Best \"of\" Old"), QStringLiteral("Best \"of\" Old.brindlebackup"), false},
    };
    // Writing a package to each chosen path proves the path is a usable target, not only a string.
    const BrindleBackupDocument document{QStringLiteral("Title\nNew\n"), {}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const QStringList before = packagesBelow(dir.path());
        open();
        entry(QStringLiteral("Old.brindlebackup")); // the listing is in
        const std::shared_ptr<QString> asked = answerReplaceQuestion(QMessageBox::Yes);
        // The trailing newline acts as Return.
        typeIntoNameField(*dialog, c.typed + u'\n');
        // The dialog may close after the keystroke returns, so the test waits, bounded by
        // HangGuardMs, instead of checking at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, HangGuardMs));

        const QString written = dir.filePath(c.written);
        EXPECT_EQ(dialog->chosenPath().toStdString(), written.toStdString());
        EXPECT_EQ(asked->toStdString(),
                  c.replaces ? (QFileInfo(written).fileName() + QStringLiteral(" already exists.\nDo you want to replace it?")).toStdString()
                             : std::string());
        ASSERT_TRUE(writeBackupPackage(document, dialog->chosenPath()).saved);
        EXPECT_EQ(dir.read(c.written + QStringLiteral("/board.csv")), "Title\nNew\n");
        // A case that replaces leaves the set of packages as it was; any other adds exactly its
        // own, and nothing may appear elsewhere.
        QStringList after = before;
        if (!c.replaces)
            after << c.written;
        after.sort();
        EXPECT_EQ(packagesBelow(dir.path()).join(u' ').toStdString(), after.join(u' ').toStdString()) << "no package anywhere else";
        // Removing the new package keeps "New" and "New.brindlebackup", which write the same path,
        // both expecting no question.
        if (!c.replaces)
            removeEntry(written);
    }
}

TEST_F(BackupSaveDialogTest, ANewNameIsChosenWithoutAQuestionAndOtherFoldersAreEntered)
{
    const std::shared_ptr<QString> asked = answerReplaceQuestion(QMessageBox::Yes);
    // A name that matches a plain folder, ended with Return, enters that folder instead of
    // choosing it.
    typeIntoNameField(*dialog, QStringLiteral("Plain\n"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->directory().absolutePath(), dir.filePath(QStringLiteral("Plain")));
    EXPECT_TRUE(nameField()->text().isEmpty()) << "the folder's name would name an item inside it now";

    dialog->setDirectory(dir.path());
    QTest::mouseClick(listArea(), Qt::LeftButton, {}, entry(QStringLiteral("Plain")));
    // Save on a selected plain folder also enters it, the same as Return on its typed name.
    saveButton()->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->directory().absolutePath(), dir.filePath(QStringLiteral("Plain")));

    type(QStringLiteral("My.Backup"));
    saveButton()->click();
    // No question is asked because Plain holds no My.Backup.brindlebackup.
    EXPECT_TRUE(asked->isEmpty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->chosenPath(), dir.filePath(QStringLiteral("Plain/My.Backup.brindlebackup")));
}

TEST_F(BackupSaveDialogTest, ProposesTheDatedNameAndCancelChoosesNothing)
{
    EXPECT_EQ(nameField()->text(), QStringLiteral("Brindlemoor_Backup_2024-03-07_3-05_PM"));
    // Rejecting must leave chosenPath() empty, whatever name the field proposed.
    dialog->reject();
    EXPECT_TRUE(dialog->chosenPath().isEmpty());
}

} // namespace

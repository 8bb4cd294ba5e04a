/*
 * Tests ImportPresenter, which watches the import flags of ContentViewState, opens a window-modal
 * ImportFileDialog or a SteamImportSheet for them, and hands the result to LibraryImport. The
 * fixture builds a library in a temporary folder, the view state, an in-memory credential store, a
 * service environment and an importer that writes into Documents under that folder, and then the
 * presenter on a shown window. Each test raises a flag, acts on the presented widget, and checks
 * three things: the flag is cleared, the import starts, and clearing the flag closes a new
 * presentation without importing anything.
 */
#include "transfer/import_presenter.h"

#include "mainwindow/content_view_state.h"
#include "support/memory_credential_store.h"
#include "transfer/import_source.h"
#include "transfer/library_import.h"
#include "transfer_test_support.h"

#include <QMessageBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

namespace {

class ImportPresenterTest : public ::testing::Test
{
protected:
    ImportPresenterTest()
    {
        // Points the Steam endpoint at the local machine before the window is shown.
        environment.endpoints.steam = QStringLiteral("http://127.0.0.1:9");
        window.show();
    }

    // Members are built in declaration order, and each one needs the members above it, such as
    // context before state and importer before presenter.
    TempDir dir;
    std::unique_ptr<ModelContext> context = openLibrary(dir);
    ContentViewState state{context.get()};
    MemoryCredentialStore credentials;
    ServiceEnvironment environment{credentials};
    LibraryImport importer{*context, state, environment, dir.filePath(QStringLiteral("Documents"))};
    QWidget window;
    ImportPresenter presenter{window, state, importer};
};

TEST_F(ImportPresenterTest, FileImporterFlagOpensTheDialogAndThePickIsImported)
{
    // The pause finishes at once, so the import never waits between steps.
    importer.setPause([](std::chrono::milliseconds) -> QCoro::Task<> { co_return; });
    const QString list = dir.write(QStringLiteral("list.txt"), "Halo\nCeleste\n");
    state.setShowingFileImporter(true);
    ImportFileDialog* dialog = presenter.fileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);

    // Accepting clears the flag, and the two lines of the list become two games.
    dialog->selectFile(list);
    dialog->accept();
    EXPECT_FALSE(state.isShowingFileImporter());
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->games().size() == 2; }));

    // Clearing the flag closes the dialog without a pick.
    state.setShowingFileImporter(true);
    ASSERT_NE(presenter.fileDialog(), nullptr);
    // Each time the flag is raised, a new dialog is made.
    EXPECT_NE(presenter.fileDialog(), dialog);
    state.setShowingFileImporter(false);
    // The dialog may close later, so the test waits for the presenter to drop it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return presenter.fileDialog() == nullptr; }));
    EXPECT_EQ(context->games().size(), 2);
}

TEST_F(ImportPresenterTest, SteamFlagOpensThePromptWhoseIdStartsTheImport)
{
    state.setShowingSteamImportSheet(true);
    SteamImportSheet* sheet = presenter.steamImportSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    // The id is typed into the sheet, and the import button hands it on and clears the flag.
    QTest::keyClicks(sheet->idField(), QStringLiteral("76561197960287930"));
    QTest::mouseClick(sheet->importButton(), Qt::LeftButton);
    EXPECT_FALSE(state.isShowingSteamImportSheet());

    // Without a Steam key nothing is fetched, and the alert says so.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.findChild<QMessageBox*>() != nullptr; }));
    auto* alert = window.findChild<QMessageBox*>();
    // The expected text comes from importProblemText with the same id, so the test does not depend
    // on the wording.
    EXPECT_EQ(alert->text(), importProblemText(ImportProblem::SteamNoAnswer, QStringLiteral("76561197960287930")));
    if (const QByteArray folder = qgetenv("BRINDLEMOOR_SCREENSHOTS"); !folder.isEmpty())
        alert->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/import_problem_alert.png"));

    // A new presentation starts empty; clearing the flag closes it without a call.
    state.setShowingSteamImportSheet(true);
    ASSERT_NE(presenter.steamImportSheet(), nullptr);
    EXPECT_NE(presenter.steamImportSheet(), sheet);
    // The new sheet's id field starts empty, even though the previous sheet had an id typed in.
    EXPECT_TRUE(presenter.steamImportSheet()->steamIDInput().isEmpty());
    state.setShowingSteamImportSheet(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return presenter.steamImportSheet() == nullptr; }));
}

} // namespace

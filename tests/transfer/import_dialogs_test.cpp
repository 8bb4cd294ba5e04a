#include "sheets/import_dialogs.h"

#include "mainwindow/content_view_state.h"
#include "mainwindow/modal_presenter.h"
#include "sheets/steam_import_sheet.h"
#include "support/memory_credential_store.h"
#include "transfer/import_file_dialog.h"
#include "transfer/import_source.h"
#include "transfer/library_import.h"
#include "transfer_test_support.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// The import's dialogs as the window presents them.
class ImportDialogsTest : public ::testing::Test
{
protected:
    ImportDialogsTest()
    {
        environment.endpoints.steam = QStringLiteral("http://127.0.0.1:9");
        presenter.registerFactory(Modal::FileImporter, [this](QWidget* parent, ContentViewState&) {
            return makeImportFileDialog(parent, importer);
        });
        presenter.registerFactory(Modal::SteamImportSheet, [this](QWidget* parent, ContentViewState&) {
            return makeSteamImportPrompt(parent, importer);
        });
        presentImportProblems(window, importer);
        window.show();
    }

    TempDir dir;
    std::unique_ptr<ModelContext> context = openLibrary(dir);
    ContentViewState state{context.get()};
    MemoryCredentialStore credentials;
    ServiceEnvironment environment{credentials};
    LibraryImport importer{*context, state, environment, dir.filePath(QStringLiteral("Documents"))};
    QWidget window;
    ModalPresenter presenter{state, &window};
};

TEST_F(ImportDialogsTest, FileImporterFlagOpensTheDialogAndThePickIsImported)
{
    importer.setPause([](std::chrono::milliseconds) -> QCoro::Task<> { co_return; });
    const QString list = dir.write(QStringLiteral("list.txt"), "Halo\nCeleste\n");
    state.setShowingFileImporter(true);
    QPointer<ImportFileDialog> dialog = qobject_cast<ImportFileDialog*>(presenter.dialog(Modal::FileImporter));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);

    dialog->selectFile(list);
    dialog->accept();
    EXPECT_FALSE(state.isShowingFileImporter());
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->games().size() == 2; }));

    // Clearing the flag closes the dialog without a pick.
    state.setShowingFileImporter(true);
    ASSERT_TRUE(presenter.dialog(Modal::FileImporter));
    EXPECT_NE(presenter.dialog(Modal::FileImporter), dialog.data());
    state.setShowingFileImporter(false);
    EXPECT_EQ(presenter.dialog(Modal::FileImporter), nullptr);
    QTest::qWait(20);
    EXPECT_EQ(context->games().size(), 2);
}

TEST_F(ImportDialogsTest, SteamFlagOpensThePromptWhoseIdStartsTheImport)
{
    state.setShowingSteamImportSheet(true);
    QPointer<SteamImportSheet> sheet = qobject_cast<SteamImportSheet*>(presenter.dialog(Modal::SteamImportSheet));
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    QTest::keyClicks(sheet->idField(), QStringLiteral("76561197960287930"));
    QTest::mouseClick(sheet->importButton(), Qt::LeftButton);
    EXPECT_FALSE(state.isShowingSteamImportSheet());

    // Without a Steam key nothing is fetched, and the alert says so.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.findChild<QMessageBox*>() != nullptr; }));
    auto* alert = window.findChild<QMessageBox*>();
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("Nothing Imported"));
    EXPECT_EQ(alert->text(), importProblemText(ImportProblem::SteamNoKey, QStringLiteral("76561197960287930")));
    EXPECT_EQ(alert->textFormat(), Qt::PlainText) << "a file's name or an ID is never read as markup";
    if (const QByteArray folder = qgetenv("BRINDLEMOOR_SCREENSHOTS"); !folder.isEmpty())
        alert->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/import_problem_alert.png"));

    // A new presentation starts empty; clearing the flag closes it without a call.
    state.setShowingSteamImportSheet(true);
    auto* next = qobject_cast<SteamImportSheet*>(presenter.dialog(Modal::SteamImportSheet));
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, sheet.data());
    EXPECT_TRUE(next->steamIDInput().isEmpty());
    state.setShowingSteamImportSheet(false);
    EXPECT_EQ(presenter.dialog(Modal::SteamImportSheet), nullptr);
}

// A run whose lookups failed says so over the window, under a title of its own.
TEST_F(ImportDialogsTest, FailedLookupsAreSaidInAnAlert)
{
    Q_EMIT importer.lookupsFailed(QStringLiteral("2 of 2 imported titles got no details."));
    auto* alert = window.findChild<QMessageBox*>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("Imported Without Details"));
    EXPECT_EQ(alert->text(), QStringLiteral("2 of 2 imported titles got no details."));
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
}

} // namespace

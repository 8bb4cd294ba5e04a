/*
 * These tests drive the import's dialogs and alerts the way the window presents them. A
 * ModalPresenter turns ContentViewState flags into dialogs built by registered factories, and
 * presentImportProblems turns LibraryImport's signals into message boxes parented to the window.
 * Each test sets a flag, emits a signal or starts an import. It then finds the resulting widget
 * through the presenter or among the window's children, works it with QTest, and checks both the
 * state flags and the games that land in the library.
 */
#include "sheets/import_dialogs.h"

#include "mainwindow/content_view_state.h"
#include "mainwindow/modal_presenter.h"
#include "sheets/steam_import_sheet.h"
#include "support/hang_guard.h"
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
        // Points the Steam endpoint at the loopback address so no test here can reach the real
        // service; the keyless Steam test stops before any request anyway.
        environment.endpoints.steam = QStringLiteral("http://127.0.0.1:9");
        // The presenter calls a factory each time the matching flag turns on, which is why each
        // presentation below gets a new dialog rather than the previous one.
        presenter.registerFactory(Modal::FileImporter, [this](QWidget* parent, ContentViewState&) {
            return makeImportFileDialog(parent, importer);
        });
        presenter.registerFactory(Modal::SteamImportSheet, [this](QWidget* parent, ContentViewState&) {
            return makeSteamImportPrompt(parent, importer);
        });
        // Connects the importer's problems, stops and questions to message boxes parented to the
        // window, so the tests find them with window.findChild.
        presentImportProblems(window, importer);
        // The window is shown so that its window-modal children can report isVisible as true.
        window.show();
    }

    // Members are built in declaration order, and that order is relied on. The context opens
    // inside dir, state wraps the context, and environment takes credentials. The importer needs
    // context, state and environment, and the presenter comes last so it can take state and
    // window.
    TempDir dir;
    std::unique_ptr<ModelContext> context = openLibrary(dir);
    ContentViewState state{context.get()};
    MemoryCredentialStore credentials;
    ServiceEnvironment environment{credentials};
    // Images brought in by an import are written to the Documents folder inside the temporary
    // directory.
    LibraryImport importer{*context, state, environment, dir.filePath(QStringLiteral("Documents"))};
    QWidget window;
    ModalPresenter presenter{state, &window};
};

TEST_F(ImportDialogsTest, FileImporterFlagOpensTheDialogAndThePickIsImported)
{
    // Replaces the importer's pause with a coroutine that finishes at once, so a run never waits
    // between steps.
    importer.setPause([](std::chrono::milliseconds) -> QCoro::Task<> { co_return; });
    // Two lines, so the wait below expects exactly two games.
    const QString list = dir.write(QStringLiteral("list.txt"), "Halo\nCeleste\n");
    // Setting the flag builds and shows the dialog synchronously; the presenter is asked for it on
    // the very next line without waiting.
    state.setShowingFileImporter(true);
    // Held in a QPointer so the later comparison with the next dialog does not read a dangling
    // pointer after this one is destroyed.
    QPointer<ImportFileDialog> dialog = qobject_cast<ImportFileDialog*>(presenter.dialog(Modal::FileImporter));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);

    dialog->selectFile(list);
    // Accepting clears the flag at once, but the games are created asynchronously, hence the
    // bounded wait.
    dialog->accept();
    EXPECT_FALSE(state.isShowingFileImporter());
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->games().size() == 2; }, HangGuardMs));

    // Clearing the flag closes the dialog without a pick.
    state.setShowingFileImporter(true);
    ASSERT_TRUE(presenter.dialog(Modal::FileImporter));
    // A fresh dialog for the new presentation, not the accepted one reused.
    EXPECT_NE(presenter.dialog(Modal::FileImporter), dialog.data());
    state.setShowingFileImporter(false);
    EXPECT_EQ(presenter.dialog(Modal::FileImporter), nullptr);
    // The short wait gives any stray import time to run; the count must still be two.
    QTest::qWait(20);
    EXPECT_EQ(context->games().size(), 2);
}

TEST_F(ImportDialogsTest, SteamFlagOpensThePromptWhoseIdStartsTheImport)
{
    state.setShowingSteamImportSheet(true);
    QPointer<SteamImportSheet> sheet = qobject_cast<SteamImportSheet*>(presenter.dialog(Modal::SteamImportSheet));
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    // Types the ID character by character into the prompt's field, as a user would.
    QTest::keyClicks(sheet->idField(), QStringLiteral("76561197960287930"));
    QTest::mouseClick(sheet->importButton(), Qt::LeftButton);
    // The button closes the prompt and clears the flag before the import has finished.
    EXPECT_FALSE(state.isShowingSteamImportSheet());

    // Without a Steam key nothing is fetched, and the alert says so.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.findChild<QMessageBox*>() != nullptr; }, HangGuardMs));
    auto* alert = window.findChild<QMessageBox*>();
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("Nothing Imported"));
    // The expected body comes from the same importProblemText function with the typed ID, so the
    // check follows the wording rather than copying it.
    EXPECT_EQ(alert->text(), importProblemText(ImportProblem::SteamNoKey, QStringLiteral("76561197960287930")));
    EXPECT_EQ(alert->textFormat(), Qt::PlainText) << "a file's name or an ID is never read as markup";
    // Saves a screenshot only when the environment variable names a folder; the test passes
    // without it.
    if (const QByteArray folder = qgetenv("BRINDLEMOOR_SCREENSHOTS"); !folder.isEmpty())
        alert->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/import_problem_alert.png"));

    // A new presentation starts empty; clearing the flag closes it without a call.
    state.setShowingSteamImportSheet(true);
    auto* next = qobject_cast<SteamImportSheet*>(presenter.dialog(Modal::SteamImportSheet));
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, sheet.data());
    // The new prompt must not carry over the ID typed into the previous one.
    EXPECT_TRUE(next->steamIDInput().isEmpty());
    state.setShowingSteamImportSheet(false);
    EXPECT_EQ(presenter.dialog(Modal::SteamImportSheet), nullptr);
}

// A run whose lookups failed, or that an undo stopped, says so over the window, under a
// title of its own.
TEST_F(ImportDialogsTest, RunsSayWhatBefellThemInAlerts)
{
    // Each case pairs a pointer to one of the importer's signals with the title and body its alert
    // must show.
    struct Case
    {
        void (LibraryImport::*signal)(const QString&);
        QString title;
        QString text;
    };
    const Case cases[] = {
        {&LibraryImport::lookupsFailed, "Imported Without Details", "2 of 2 imported titles got no details."},
        {&LibraryImport::runStopped, "Import Stopped", "The import stopped after 5,064 of 10,000 games."},
    };
    for (const Case& c : cases) {
        // Emits the signal as if a run had ended; the text passes through unchanged as the alert's
        // body.
        Q_EMIT(importer.*c.signal)(c.text);
        QPointer<QMessageBox> alert = window.findChild<QMessageBox*>();
        ASSERT_NE(alert, nullptr) << c.title.toStdString();
        EXPECT_EQ(alert->windowTitle(), c.title);
        EXPECT_EQ(alert->text(), c.text);
        EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
        // Accepting and waiting until the box is destroyed matters: otherwise the next case's
        // findChild could return this old box.
        alert->accept();
        ASSERT_TRUE(QTest::qWaitFor([&] { return alert.isNull(); }, HangGuardMs));
    }
}

// A picked table whose header names no column of titles asks once before any of its lines
// is a game: "Import Lines" makes each line one, "Cancel" (the default, and Escape) none.
TEST_F(ImportDialogsTest, ATableWithoutTitlesAsksBeforeItsLinesBecomeGames)
{
    // Immediate pauses, so the chosen lines are created without delay.
    importer.setPause([](std::chrono::milliseconds) -> QCoro::Task<> { co_return; });
    // The semicolon table's header has no Title, Name or Game column, which triggers the question.
    const QString table = dir.write(QStringLiteral("spiele.csv"), "Titel;Plattform\nPortal 2;PC\nHalf-Life;PC\n");
    // Starts an import of the table and waits for the question box by its object name. If it never
    // appears, a failure is recorded and null is returned.
    const auto ask = [&] {
        importer.importBackupOrCSV(table);
        QMessageBox* question = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            question = window.findChild<QMessageBox*>(QStringLiteral("untitledTableQuestion"));
            return question != nullptr;
        }, HangGuardMs));
        return question;
    };
    // Finds a button by its visible text. A missing button records a failure and yields null, so
    // the caller's click or comparison fails without crashing.
    const auto button = [](QMessageBox* question, const QString& text) {
        for (QAbstractButton* button : question->buttons())
            if (button->text() == text)
                return button;
        ADD_FAILURE() << "no button " << text.toStdString();
        return static_cast<QAbstractButton*>(nullptr);
    };

    // Declines twice, once by clicking Cancel and once with Escape. Each way must leave the
    // importing flag off and the library empty.
    for (const bool escape : {false, true}) {
        QPointer<QMessageBox> question = ask();
        ASSERT_TRUE(question);
        EXPECT_EQ(question->text(), QStringLiteral("No column is named Title, Name or Game. Import each line as a title?"));
        EXPECT_EQ(question->windowModality(), Qt::WindowModal);
        EXPECT_TRUE(question->isVisible());
        EXPECT_EQ(question->defaultButton(), button(question, QStringLiteral("Cancel")));
        if (escape)
            QTest::keyClick(question, Qt::Key_Escape);
        else
            QTest::mouseClick(button(question, QStringLiteral("Cancel")), Qt::LeftButton);
        // Waits until the box is destroyed so the next ask finds a new question and not this one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return question.isNull(); }, HangGuardMs));
        EXPECT_FALSE(state.isImporting());
        EXPECT_TRUE(context->games().isEmpty());
    }

    QPointer<QMessageBox> question = ask();
    ASSERT_TRUE(question);
    if (const QByteArray folder = qgetenv("BRINDLEMOOR_SCREENSHOTS"); !folder.isEmpty())
        question->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/untitled_table_question.png"));
    QTest::mouseClick(button(question, QStringLiteral("Import Lines")), Qt::LeftButton);
    // Three games, because the header line becomes a title as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->games().size() == 3 && !state.isImporting(); }, HangGuardMs));
    QStringList titles;
    for (const Game* game : context->games())
        titles << game->title();
    // Each raw line, separators included, becomes a title in file order.
    EXPECT_EQ(titles, (QStringList{"Titel;Plattform", "Portal 2;PC", "Half-Life;PC"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return question.isNull(); }, HangGuardMs));
    EXPECT_EQ(window.findChildren<QMessageBox*>().size(), 0) << "asked once";
}

} // namespace

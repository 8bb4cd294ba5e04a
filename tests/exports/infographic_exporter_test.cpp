/*
 * Tests the poster export flow around InfographicExporter. exportPoster opens a save dialog on the
 * window at once and writes a PNG only when a file is accepted. exportPosterTo writes to a given
 * path and reports a failure in a message box. The shared PosterExport refuses a second export
 * while one is running. The fixture library holds one Finished column with one game rated 100.
 */
#include "exports/infographic_exporter.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QTest>

#include <qcoro/qcorotask.h>

namespace {

class InfographicExporterTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so dir exists before context opens the store in it
    // and before poster takes its media path from it.
    InfographicExporterTest()
        : context(openLibrary(dir.filePath(QStringLiteral("default.store"))))
    {
        BoardColumn* column = addColumn(*context, QStringLiteral("Completed"), 0, ColumnCategory::Finished);
        addGame(*context, column, QStringLiteral("Celeste"))->setMyRating(100);
        endTurn();
        columns = context->columns();
        window.resize(800, 600);
        window.show();
    }

    // Both helpers search the window's children by object name and return null when no such child
    // exists. A null result means the dialog or box was never made, or has already been deleted.
    QFileDialog* saveDialog() const { return window.findChild<QFileDialog*>(QStringLiteral("posterSaveDialog")); }
    QMessageBox* failure() const { return window.findChild<QMessageBox*>(QStringLiteral("posterExportFailure")); }

    TempDir dir;
    std::unique_ptr<ModelContext> context;
    QList<BoardColumn*> columns;
    QWidget window;
    PosterExport poster{QStringList{dir.filePath(QStringLiteral("media"))}};
};

} // namespace

TEST_F(InfographicExporterTest, TheSaveDialogProposesThePosterAndCancellingDoesNothing)
{
    QCoro::Task<> exporting = InfographicExporter::exportPoster(&window, &poster, columns);
    QFileDialog* dialog = saveDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Save Collection Poster");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->nameFilters(), QStringList{"PNG Image (*.png)"});
    ASSERT_FALSE(dialog->selectedFiles().isEmpty());
    EXPECT_EQ(QFileInfo(dialog->selectedFiles().first()).fileName(), "My Collection Infographic.png");

    dialog->setDirectory(dir.path());
    dialog->reject();
    QCoro::waitFor(exporting);
    EXPECT_FALSE(poster.isRunning());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("My Collection Infographic.png"))));
    EXPECT_EQ(failure(), nullptr);
    // The dialog is gone only once pending events have been processed, so it is looked up again
    // after a zero-length wait.
    QTest::qWait(0);
    EXPECT_EQ(saveDialog(), nullptr);
}

TEST_F(InfographicExporterTest, TheChosenFileGetsThePosterWithItsExtension)
{
    QCoro::Task<> exporting = InfographicExporter::exportPoster(&window, &poster, columns);
    QFileDialog* dialog = saveDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(dir.path());
    // The chosen name has no extension, so the poster is written as poster.png at 3840 by 2160.
    dialog->selectFile(dir.filePath(QStringLiteral("poster")));
    static_cast<QDialog*>(dialog)->accept();
    QCoro::waitFor(exporting);
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("poster.png"))).size(), QSize(3840, 2160));
    EXPECT_EQ(failure(), nullptr);
    EXPECT_EQ(withPNGExtension(QStringLiteral("/a/b.PNG")), "/a/b.PNG");
    // The check for .png ignores case, and any other extension is kept with .png added after it.
    EXPECT_EQ(withPNGExtension(QStringLiteral("/a/b.jpg")), "/a/b.jpg.png");
}

TEST_F(InfographicExporterTest, AFailureIsShownWithTheFileAndTheReason)
{
    // The folder doesn't exist, so the write fails. The outcome is Failed, and the box's text must
    // name the file and carry the same error message as the result.
    const QString path = dir.filePath(QStringLiteral("missing/poster.png"));
    const PosterExportResult result =
        QCoro::waitFor(InfographicExporter::exportPosterTo(&window, &poster, columns, path));
    EXPECT_EQ(result.outcome, PosterExportResult::Outcome::Failed);
    QMessageBox* box = failure();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->text().contains(QStringLiteral("poster.png"))) << box->text().toStdString();
    EXPECT_TRUE(box->text().contains(result.errorMessage)) << box->text().toStdString();
    box->accept();
}

TEST_F(InfographicExporterTest, ASecondExportIsRefusedBeforeItsDialog)
{
    QCoro::Task<PosterExportResult> first =
        InfographicExporter::exportPosterTo(&window, &poster, columns, dir.filePath(QStringLiteral("first.png")));
    ASSERT_TRUE(poster.isRunning());
    // The first export is still running, so the second finishes without opening a dialog, and the
    // first still saves its file.
    QCoro::Task<> second = InfographicExporter::exportPoster(&window, &poster, columns);
    EXPECT_EQ(saveDialog(), nullptr);
    QCoro::waitFor(second);
    EXPECT_EQ(QCoro::waitFor(first).outcome, PosterExportResult::Outcome::Saved);
}

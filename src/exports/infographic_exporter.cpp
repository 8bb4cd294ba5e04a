/*
 * Runs the poster export from the user's side: it asks for a path in a save dialog, keeps only the
 * columns still live, hands them to PosterExport::exportTo and reports the outcome. The coroutines
 * resume after the dialog and after the export, so the objects they hold are guarded with QPointer
 * and checked after each wait.
 */
#include "exports/infographic_exporter.h"

#include "exports/export_save_dialog.h"
#include "model/board_column.h"
#include "widgets/plain_message_box.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include <qcoro/qcorosignal.h>

namespace {

void showPosterFailure(QWidget* window, const QString& path, const QString& reason)
{
    // The file's name goes in the message and its full native path in the informative text.
    QMessageBox* box = windowAlert(window, QMessageBox::Warning, QObject::tr("Export Failed"),
                                   QObject::tr("The poster could not be saved as “%1”: %2.")
                                       .arg(QFileInfo(path).fileName(), reason),
                                   QMessageBox::Ok);
    box->setObjectName(QStringLiteral("posterExportFailure"));
    box->setInformativeText(QDir::toNativeSeparators(path));
    box->open();
}

} // namespace

QFileDialog* makePosterSaveDialog(QWidget* parent)
{
    QFileDialog* dialog = makeExportSaveDialog(
        parent, {QObject::tr("Save Collection Poster"), QStandardPaths::PicturesLocation,
                 QString::fromLatin1(InfographicExporter::DefaultFileName), QObject::tr("PNG Image (*.png)"),
                 QStringLiteral("png")});
    dialog->setObjectName(QStringLiteral("posterSaveDialog"));
    return dialog;
}

QString withPNGExtension(const QString& path)
{
    // An empty path is returned as is. An ending of ".png" in any case is kept, so "Poster.PNG"
    // does not become "Poster.PNG.png".
    if (path.isEmpty() || path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return path;
    return path + QLatin1String(".png");
}

namespace InfographicExporter {

QCoro::Task<> exportPoster(QWidget* window, PosterExport* poster, QList<BoardColumn*> columns)
{
    // A second export while one runs is refused with a beep.
    if (poster->isRunning()) {
        QApplication::beep();
        co_return;
    }
    const QPointer<PosterExport> exporter(poster);
    // A column deleted while the dialog is open (by an undo) is left out.
    QList<QPointer<BoardColumn>> shown(columns.begin(), columns.end());
    QPointer<QFileDialog> dialog = makePosterSaveDialog(window);
    dialog->open();
    const int answer = co_await qCoro(dialog.data(), &QDialog::finished);
    // A dialog deleted while it was open ends the export here.
    if (!dialog)
        co_return;
    dialog->deleteLater();
    // selectedFiles is still read after deleteLater, since the deletion waits for the event loop.
    if (answer != QDialog::Accepted || dialog->selectedFiles().isEmpty() || !exporter)
        co_return;
    const QString path = withPNGExtension(dialog->selectedFiles().constFirst());
    QList<BoardColumn*> live;
    // A column is exported only if it still exists and reports isLive.
    for (const QPointer<BoardColumn>& column : std::as_const(shown))
        if (column && column->isLive())
            live.append(column);
    QCoro::Task<PosterExportResult> exporting = exportPosterTo(window, exporter, live, path);
    co_await exporting;
}

QCoro::Task<PosterExportResult> exportPosterTo(QWidget* window, PosterExport* poster, QList<BoardColumn*> columns,
                                               QString path)
{
    // The window may close during the export, so the failure alert is shown only while it still
    // exists. A refusal only beeps.
    const QPointer<QWidget> owner(window);
    QCoro::Task<PosterExportResult> exporting = poster->exportTo(std::move(columns), path);
    const PosterExportResult result = co_await exporting;
    if (result.outcome == PosterExportResult::Outcome::Refused)
        QApplication::beep();
    else if (result.outcome == PosterExportResult::Outcome::Failed && owner)
        showPosterFailure(owner, path, result.errorMessage);
    co_return result;
}

} // namespace InfographicExporter

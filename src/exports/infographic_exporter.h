#pragma once

#include "exports/poster_export.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

class BoardColumn;
class QFileDialog;
class QWidget;

// "Export Infographic One Sheet": asks where to save the collection poster and writes it
// there with the window's poster exporter. A poster that cannot be written is reported
// in a message naming the file and the reason; a saved one shows nothing. While a poster
// is still being made a second export is refused with a beep. Main thread; the window
// (and the exporter with it) may close while an export runs.
namespace InfographicExporter {

inline constexpr const char* DefaultFileName = "My Collection Infographic.png";

// The save dialog, then `exportPosterTo`. Cancelling the dialog does nothing.
QCoro::Task<> exportPoster(QWidget* window, PosterExport* poster, QList<BoardColumn*> columns);
// Below the dialog: the poster of the columns written to `path`.
QCoro::Task<PosterExportResult> exportPosterTo(QWidget* window, PosterExport* poster, QList<BoardColumn*> columns,
                                               QString path);

} // namespace InfographicExporter

// The window-modal save dialog titled "Save Collection Poster", proposing the default
// name in the user's pictures folder, for PNG images only. The caller deletes it.
QFileDialog* makePosterSaveDialog(QWidget* parent);
// The path with ".png" added when the user left it out.
QString withPNGExtension(const QString& path);

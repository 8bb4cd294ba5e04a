#pragma once

#include "services/service_environment.h"

#include <QFuture>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

class BoardColumn;

struct PosterExportResult
{
    enum class Outcome {
        Saved,
        Refused, // another poster was still being made
        Failed,
    };
    Outcome outcome = Outcome::Saved;
    // Why the file could not be written; reads well after a colon.
    QString errorMessage;
};

// Encodes the poster as PNG and writes it to `path` through an ExportFile: the file is
// replaced whole or, when anything fails, left as it was, and the result names the
// reason. Any thread.
PosterExportResult writePosterPNG(const QImage& poster, const QString& path);

// Makes collection posters: the snapshot of the columns is taken when an export starts,
// so nothing done to the library meanwhile changes the poster; the covers are fetched
// without blocking; the poster is painted on the UI thread and encoded and written on a
// worker. One export at a time. Main thread.
class PosterExport : public QObject
{
    Q_OBJECT

public:
    // Local covers come from `localFolders` only (see ExportCoverFetcher); remote ones are
    // fetched within `timeouts`.
    explicit PosterExport(QStringList localFolders, RequestTimeouts timeouts = {}, QObject* parent = nullptr);
    // A write that is running is finished first, so quitting never leaves half a file.
    ~PosterExport() override;

    // From the start of an export until its file is written or has failed.
    bool isRunning() const { return m_running; }

    // The poster of the columns, in the order given, written to `path` as a PNG of
    // 3840 × 2160 pixels. Refused while an export runs.
    QCoro::Task<PosterExportResult> exportTo(QList<BoardColumn*> columns, QString path);

private:
    QStringList m_localFolders;
    RequestTimeouts m_timeouts;
    bool m_running = false;
    QFuture<PosterExportResult> m_writing;
};

#include "exports/poster_export.h"

#include "exports/export_cover_fetcher.h"
#include "exports/export_snapshot.h"
#include "exports/poster_content.h"
#include "exports/poster_painter.h"
#include "exports/poster_statistics.h"
#include "transfer/export_file.h"

#include <QBuffer>
#include <QDate>
#include <QImageWriter>
#include <QPointer>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>

namespace {

constexpr qreal kPosterPixelRatio = 2;

PosterExportResult posterWriteFailed(const QString& reason)
{
    return {PosterExportResult::Outcome::Failed, reason};
}

} // namespace

PosterExportResult writePosterPNG(const QImage& poster, const QString& path)
{
    ExportFile file(path);
    if (!file.openForWriting())
        return posterWriteFailed(file.errorString());
    // Encoded in memory, then written: Qt's PNG writer leaks a row buffer whenever its
    // device fails a write, as a full disk makes the file fail. A buffer never fails.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(poster))
        return posterWriteFailed(writer.errorString());
    // A failed write is kept by the file, and its commit names the reason.
    file.write(png);
    if (!file.commit())
        return posterWriteFailed(file.errorString());
    return {};
}

PosterExport::PosterExport(QStringList localFolders, RequestTimeouts timeouts, QObject* parent)
    : QObject(parent)
    , m_localFolders(std::move(localFolders))
    , m_timeouts(timeouts)
{
}

PosterExport::~PosterExport()
{
    m_writing.waitForFinished();
}

// Every awaited result goes into a variable before it is used: GCC 12 destroys the
// temporaries of a co_await inside a larger expression twice.
QCoro::Task<PosterExportResult> PosterExport::exportTo(QList<BoardColumn*> columns, QString path)
{
    if (m_running)
        co_return PosterExportResult{PosterExportResult::Outcome::Refused, tr("a poster is being exported already")};
    m_running = true;
    // The exporter goes with its window; an export it leaves behind ends at its next step.
    const QPointer<PosterExport> self(this);

    const ExportSnapshot snapshot = takeExportSnapshot(columns);
    PosterContent content = makePosterContent(snapshot, computePosterStatistics(snapshot), QDate::currentDate());
    // Each export asks every server afresh; the fetcher lives as long as this export.
    ExportCoverFetcher fetcher(m_localFolders, m_timeouts);
    QCoro::Task<QList<QImage>> fetching = fetcher.fetch(content.coverRequests(kPosterPixelRatio));
    const QList<QImage> covers = co_await fetching;
    if (!self)
        co_return posterWriteFailed(tr("the application is quitting"));
    content.setCovers(covers);

    const QImage poster = renderPoster(content);
    m_writing = QtConcurrent::run(writePosterPNG, poster, path);
    QFuture<PosterExportResult> writing = m_writing;
    const PosterExportResult result = co_await writing;
    if (self)
        m_running = false;
    co_return result;
}

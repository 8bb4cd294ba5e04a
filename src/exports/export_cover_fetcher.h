#pragma once

#include "services/service_environment.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <qcoro/qcorotask.h>

// One cover an export wants: a game's cover text (posterCoverURL, so without "#custom")
// and the pixels of the frame it fills.
struct CoverRequest
{
    QString coverText;
    QSize pixelSize;

    friend bool operator==(const CoverRequest&, const CoverRequest&) = default;
};

// Fetches the covers of an export in batches, so a catalogue can ask page by page.
// Every picture is read or downloaded, decoded and cropped to fill its frame without
// blocking the event loop: files are read and pictures decoded on worker threads.
// - "http" and "https" addresses are downloaded through the shared picture downloads
//   with the services' idle and total time-outs and the pictures' size limit;
// - a "file://" text counts only by its file name (mediaFileName), and only when a regular
//   file of that name (not a link) is in the media folder; nothing is copied there;
// - anything else, and every failure, gives a null image: the placeholder.
// Main thread; the fetcher must outlive the batches it runs.
class ExportCoverFetcher
{
public:
    // `mediaFolder` may be empty: then no local cover is found.
    explicit ExportCoverFetcher(QString mediaFolder, RequestTimeouts timeouts = {});

    // One image per request, in order, each exactly `pixelSize` or null. The same
    // request twice in a batch is fetched once.
    QCoro::Task<QList<QImage>> fetch(QList<CoverRequest> requests);

private:
    QCoro::Task<QImage> fetchOne(CoverRequest request);
    QCoro::Task<QImage> download(QUrl address, QSize pixelSize);

    QString m_mediaFolder;
    RequestTimeouts m_timeouts;
};

// A picture scaled to cover `pixelSize` with its aspect kept and cropped to it, centred.
QImage coverFilled(const QImage& image, const QSize& pixelSize);

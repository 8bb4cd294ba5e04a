#pragma once

#include "services/service_environment.h"

#include <QImage>
#include <QList>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

// One cover an export wants: a game's cover text (posterCoverURL, so without "#custom")
// and the pixels of the frame it fills.
struct CoverRequest
{
    QString coverText;
    QSize pixelSize;

    friend bool operator==(const CoverRequest&, const CoverRequest&) = default;
};

// Fetches the covers of one export in batches, so a catalogue can ask page by page.
// Every picture is read or downloaded, decoded and cropped to fill its frame without
// blocking the event loop: files are read and pictures decoded on worker threads.
// - "http" and "https" addresses are downloaded through the shared picture downloads
//   with the services' idle and total time-outs and the pictures' size limit. A server
//   that let one download time out is not asked again by this fetcher: its later covers
//   are placeholders at once, so a dead image host costs an export one time-out, not
//   one per page;
// - a "file://" address is read under the rule the board's pictures follow
//   (loadOwnImageFile): only a regular file inside one of the local folders;
// - anything else, and every failure, gives a null image: the placeholder.
// One fetcher serves one export. Main thread; the fetcher must outlive the batches it runs.
class ExportCoverFetcher
{
public:
    // The folders local covers may be read from: the application's media and private
    // Documents folders. Empty: no local cover is found.
    explicit ExportCoverFetcher(QStringList localFolders, RequestTimeouts timeouts = {});

    // One image per request, in order, each exactly `pixelSize` or null. The same
    // request twice in a batch is fetched once.
    QCoro::Task<QList<QImage>> fetch(QList<CoverRequest> requests);

private:
    QCoro::Task<QImage> fetchOne(CoverRequest request);
    QCoro::Task<QImage> download(QUrl address, QSize pixelSize);

    QStringList m_localFolders;
    RequestTimeouts m_timeouts;
    QSet<QString> m_silentServers;
};

// A picture scaled to cover `pixelSize` with its aspect kept and cropped to it, centred.
QImage coverFilled(const QImage& image, const QSize& pixelSize);

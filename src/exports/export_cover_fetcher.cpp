/*
 * Fetches cover images and fits each to a requested pixel size. A request's text is read as a URL:
 * local file addresses are read on a worker thread, http and https addresses are downloaded
 * through the shared picture downloads and decoded off the UI thread, and anything else yields a
 * null image. Identical requests in one batch are fetched once. A server whose download timed out
 * is skipped for the rest of this fetcher's life.
 */
#include "exports/export_cover_fetcher.h"

#include "widgets/image_loading.h"
#include "widgets/picture_downloads.h"

#include <QUrl>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>

#include <vector>

namespace {

QImage filledOrNull(const ImageLoadResult& result, const QSize& pixelSize)
{
    // A load error yields a null image; otherwise the loaded image is filled to the size.
    return result.error ? QImage() : coverFilled(result.image, pixelSize);
}

// On a worker thread.
QImage readOwnCover(const QString& path, const QStringList& folders, const QSize& pixelSize)
{
    return filledOrNull(loadOwnImageFile(path, folders, pixelSize), pixelSize);
}

bool isWebAddress(const QUrl& address)
{
    const QString scheme = address.scheme();
    return address.isValid() && !address.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The server a download goes to: its scheme, host and port.
QString serverOf(const QUrl& address)
{
    // Without an explicit port the scheme's default is used, so an https address with or without
    // ":443" maps to the same server key.
    const int defaultPort = address.scheme() == QLatin1String("https") ? 443 : 80;
    return QStringLiteral("%1://%2:%3").arg(address.scheme(), address.host()).arg(address.port(defaultPort));
}

} // namespace

QImage coverFilled(const QImage& image, const QSize& pixelSize)
{
    if (image.isNull() || pixelSize.isEmpty())
        return {};
    // Scaling by expanding covers the whole target, and the centre is then cropped: a 400×600
    // image fitted to 200×200 scales to 200×300, and rows 50–250 are kept.
    const QImage scaled = image.scaled(pixelSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect crop(QPoint((scaled.width() - pixelSize.width()) / 2, (scaled.height() - pixelSize.height()) / 2),
                     pixelSize);
    return scaled.copy(crop).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

ExportCoverFetcher::ExportCoverFetcher(QStringList localFolders, RequestTimeouts timeouts)
    : m_localFolders(std::move(localFolders))
    , m_timeouts(timeouts)
{
}

// Every awaited result goes into a variable before it is used: GCC 12 destroys the
// temporaries of a co_await inside a larger expression twice.

QCoro::Task<QList<QImage>> ExportCoverFetcher::fetch(QList<CoverRequest> requests)
{
    // Every distinct request starts at once; they are awaited in turn.
    QList<CoverRequest> distinct;
    std::vector<QCoro::Task<QImage>> running;
    for (const CoverRequest& request : std::as_const(requests)) {
        // Duplicates are skipped here and mapped back below, so the result still has one image for
        // each original request, in its order.
        if (distinct.contains(request))
            continue;
        distinct.append(request);
        // Each task starts here, so all distinct fetches run at once while the loop below awaits
        // them in turn.
        running.push_back(fetchOne(request));
    }
    QList<QImage> fetched;
    for (QCoro::Task<QImage>& task : running) {
        QImage image = co_await task;
        fetched.append(image);
    }

    QList<QImage> images;
    for (const CoverRequest& request : std::as_const(requests))
        images.append(fetched.at(distinct.indexOf(request)));
    co_return images;
}

QCoro::Task<QImage> ExportCoverFetcher::fetchOne(CoverRequest request)
{
    // An empty size gets no image, before any reading or download.
    if (request.pixelSize.isEmpty())
        co_return QImage();
    const QUrl address(request.coverText);
    // A local file is read on a worker thread, with the configured folders passed along to
    // loadOwnImageFile.
    if (address.isValid() && address.isLocalFile()) {
        QFuture<QImage> reading =
            QtConcurrent::run(readOwnCover, address.toLocalFile(), m_localFolders, request.pixelSize);
        QImage image = co_await reading;
        co_return image;
    }
    if (!isWebAddress(address))
        co_return QImage();
    QImage image = co_await download(address, request.pixelSize);
    co_return image;
}

QCoro::Task<QImage> ExportCoverFetcher::download(QUrl address, QSize pixelSize)
{
    const QString server = serverOf(address);
    // Once a server has timed out, this fetcher does not ask it again, and its covers come back
    // null.
    if (m_silentServers.contains(server))
        co_return QImage();
    QFuture<PictureDownload> fetching =
        PictureDownloads::shared().fetch(address, int(m_timeouts.idle.count()), int(m_timeouts.total.count()));
    const PictureDownload picture = co_await fetching;
    // Only a timeout silences a server; other failures leave it to be tried on a later request.
    if (picture.timedOut)
        m_silentServers.insert(server);
    // An error answer (a 404 page) is no cover, even when it holds a picture.
    if (picture.failure || picture.isErrorAnswer)
        co_return QImage();
    // The bytes are captured by value, so the worker thread decodes its own copy.
    QFuture<QImage> decoding = QtConcurrent::run(
        [bytes = picture.bytes, pixelSize] { return filledOrNull(decodeImage(bytes, pixelSize), pixelSize); });
    QImage image = co_await decoding;
    co_return image;
}

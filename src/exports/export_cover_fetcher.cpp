#include "exports/export_cover_fetcher.h"

#include "transfer/media_file_name.h"
#include "widgets/image_loading.h"
#include "widgets/picture_downloads.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>

#include <vector>

namespace {

QImage filledOrNull(const ImageLoadResult& result, const QSize& pixelSize)
{
    return result.error ? QImage() : coverFilled(result.image, pixelSize);
}

// On a worker thread: the media folder's file of that name, when it is a regular file
// and no link.
QImage readMediaCover(const QString& path, const QSize& pixelSize)
{
    const QFileInfo file(path);
    if (file.isSymLink() || !file.isFile())
        return {};
    return filledOrNull(loadImageFile(path, kMaxImageSourceBytes, pixelSize), pixelSize);
}

bool isWebAddress(const QUrl& address)
{
    const QString scheme = address.scheme();
    return address.isValid() && !address.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

QImage coverFilled(const QImage& image, const QSize& pixelSize)
{
    if (image.isNull() || pixelSize.isEmpty())
        return {};
    const QImage scaled = image.scaled(pixelSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect crop(QPoint((scaled.width() - pixelSize.width()) / 2, (scaled.height() - pixelSize.height()) / 2),
                     pixelSize);
    return scaled.copy(crop).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

ExportCoverFetcher::ExportCoverFetcher(QString mediaFolder, RequestTimeouts timeouts)
    : m_mediaFolder(std::move(mediaFolder))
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
        if (distinct.contains(request))
            continue;
        distinct.append(request);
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
    if (request.pixelSize.isEmpty())
        co_return QImage();
    if (request.coverText.startsWith(QLatin1String("file://"))) {
        const std::optional<QString> name = mediaFileName(request.coverText);
        if (!name || m_mediaFolder.isEmpty())
            co_return QImage();
        QFuture<QImage> reading = QtConcurrent::run(readMediaCover, QDir(m_mediaFolder).filePath(*name), request.pixelSize);
        QImage image = co_await reading;
        co_return image;
    }
    const QUrl address(request.coverText);
    if (!isWebAddress(address))
        co_return QImage();
    QImage image = co_await download(address, request.pixelSize);
    co_return image;
}

QCoro::Task<QImage> ExportCoverFetcher::download(QUrl address, QSize pixelSize)
{
    QFuture<PictureDownload> fetching =
        PictureDownloads::shared().fetch(address, int(m_timeouts.idle.count()), int(m_timeouts.total.count()));
    const PictureDownload picture = co_await fetching;
    // An error answer (a 404 page) is no cover, even when it holds a picture.
    if (picture.failure || picture.isErrorAnswer)
        co_return QImage();
    QFuture<QImage> decoding = QtConcurrent::run(
        [bytes = picture.bytes, pixelSize] { return filledOrNull(decodeImage(bytes, pixelSize), pixelSize); });
    QImage image = co_await decoding;
    co_return image;
}

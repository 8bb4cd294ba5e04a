#include "widgets/brindle_image_cache.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <QtConcurrent>

#include <algorithm>

namespace {

// Reads the file at its resolved path, when that lies inside one of the folders.
ImageLoadResult loadFileInside(const QString& path, const QStringList& folders, const QSize& decodeSize)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (resolved.isEmpty())
        return ImageLoadResult::failure(ImageLoadError::Kind::FileUnreadable, QStringLiteral("No such file"));
    const bool inside = std::any_of(folders.cbegin(), folders.cend(), [&resolved](const QString& folder) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        return !root.isEmpty() && resolved.startsWith(root + u'/');
    });
    if (!inside)
        return ImageLoadResult::failure(ImageLoadError::Kind::OutsideOwnFolders,
                                        QStringLiteral("The file lies outside the application's folders"));
    return loadImageFile(resolved, kMaxImageSourceBytes, decodeSize);
}

} // namespace

BrindleImageCache::BrindleImageCache(QObject* parent, int countLimit, qint64 byteBudget)
    : QObject(parent)
    // Every picture costs at least an equal share of the budget, so one budget bounds
    // both the number of pictures and their bytes.
    , m_costUnit(std::max<qint64>(1, byteBudget / std::max(1, countLimit)))
{
    m_images.setMaxCost(byteBudget);
}

BrindleImageCache::~BrindleImageCache() = default;

BrindleImageCache& BrindleImageCache::shared()
{
    static QPointer<BrindleImageCache> instance;
    if (!instance)
        instance = new BrindleImageCache(QCoreApplication::instance());
    return *instance;
}

QString BrindleImageCache::cacheKey(const QString& url, const QSize& decodeSize)
{
    if (decodeSize.isEmpty())
        return url;
    // A text that starts with a digit is no URL the cache loads, so no full-size key
    // looks like this.
    return QStringLiteral("%1x%2 ").arg(decodeSize.width()).arg(decodeSize.height()) + url;
}

QImage BrindleImageCache::cachedImage(const QString& key)
{
    const QImage* image = m_images.object(key);
    return image ? *image : QImage();
}

BrindleImageCache::Lookup BrindleImageCache::request(const QString& url, const QSize& decodeSize)
{
    const QString key = cacheKey(url, decodeSize);
    if (QImage image = cachedImage(key); !image.isNull())
        return {image, std::nullopt};
    const QUrl address(url);
    if (url.isEmpty() || !address.isValid())
        return {QImage(), ImageLoadError{ImageLoadError::Kind::BadURL, QStringLiteral("Not a valid URL")}};
    const QString scheme = address.scheme();
    const bool isFile = address.isLocalFile();
    if (!isFile && scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {QImage(), ImageLoadError{ImageLoadError::Kind::UnsupportedURL, QStringLiteral("Unsupported URL")}};

    if (!m_loading.contains(key)) {
        m_loading.insert(key);
        if (isFile)
            loadFile(key, address.toLocalFile(), decodeSize);
        else
            loadRemote(key, address, decodeSize);
    }
    return {};
}

void BrindleImageCache::loadFile(const QString& key, const QString& path, const QSize& decodeSize)
{
    finishWhenDone(key, QtConcurrent::run([path, folders = m_localFolders, decodeSize] {
        return loadFileInside(path, folders, decodeSize);
    }));
}

void BrindleImageCache::loadRemote(const QString& key, const QUrl& address, const QSize& decodeSize)
{
    const PictureDownload download = downloadPicture(m_network, address, IdleTimeoutMs);
    QNetworkReply* reply = download.reply;
    connect(reply, &QNetworkReply::finished, this, [this, key, reply, tooLarge = download.tooLarge, decodeSize] {
        reply->deleteLater();
        if (*tooLarge) {
            finish(key, ImageLoadResult::failure(ImageLoadError::Kind::TooLarge,
                                                 QStringLiteral("The download is too large")));
            return;
        }
        // The status is not examined: an error page that arrived fails as undecodable,
        // an error answer that holds a picture shows it. Only a request that got no
        // answer at all fails as such.
        const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (reply->error() != QNetworkReply::NoError && !answered) {
            finish(key, ImageLoadResult::failure(ImageLoadError::Kind::Network, reply->errorString()));
            return;
        }
        const QByteArray bytes = reply->readAll();
        finishWhenDone(key, QtConcurrent::run([bytes, decodeSize] { return decodeImage(bytes, decodeSize); }));
    });
}

// Through the event loop even when the work is already done, so a result is never
// announced inside the `request` that started it.
void BrindleImageCache::finishWhenDone(const QString& key, const QFuture<ImageLoadResult>& work)
{
    auto* watcher = new QFutureWatcher<ImageLoadResult>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, key, watcher] {
        watcher->deleteLater();
        finish(key, watcher->result());
    });
    watcher->setFuture(work);
}

void BrindleImageCache::finish(const QString& key, const ImageLoadResult& result)
{
    m_loading.remove(key);
    if (result.error) {
        Q_EMIT imageFailed(key, *result.error);
        return;
    }
    // Kept whoever still shows the picture: the next view asking for it finds it at once.
    const qint64 cost = std::max<qint64>(result.image.sizeInBytes(), m_costUnit);
    m_images.insert(key, new QImage(result.image), cost);
    Q_EMIT imageLoaded(key, result.image);
}

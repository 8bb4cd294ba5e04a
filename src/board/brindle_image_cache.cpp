#include "board/brindle_image_cache.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <QtConcurrent>

#include <algorithm>
#include <memory>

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

QImage BrindleImageCache::cachedImage(const QString& url)
{
    const QImage* image = m_images.object(url);
    return image ? *image : QImage();
}

BrindleImageCache::Lookup BrindleImageCache::request(const QString& url)
{
    if (QImage image = cachedImage(url); !image.isNull())
        return {image, std::nullopt};
    const QUrl address(url);
    if (url.isEmpty() || !address.isValid())
        return {QImage(), ImageLoadError{ImageLoadError::Kind::BadURL, QStringLiteral("Not a valid URL")}};
    const QString scheme = address.scheme();
    const bool isFile = address.isLocalFile();
    if (!isFile && scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {QImage(), ImageLoadError{ImageLoadError::Kind::UnsupportedURL, QStringLiteral("Unsupported URL")}};

    if (!m_loading.contains(url)) {
        m_loading.insert(url);
        if (isFile)
            loadFile(url, address.toLocalFile());
        else
            loadRemote(url, address);
    }
    return {};
}

void BrindleImageCache::loadFile(const QString& url, const QString& path)
{
    finishWhenDone(url, QtConcurrent::run([path] { return loadImageFile(path); }));
}

void BrindleImageCache::loadRemote(const QString& url, const QUrl& address)
{
    QNetworkRequest request(address);
    request.setTransferTimeout(IdleTimeoutMs);
    QNetworkReply* reply = m_network.get(request);
    // A download that grows past what a picture may have is given up, whatever it claims.
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 received, qint64 total) {
        if (received > kMaxImageSourceBytes || total > kMaxImageSourceBytes) {
            *tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, url, reply, tooLarge] {
        reply->deleteLater();
        if (*tooLarge) {
            finish(url, ImageLoadResult::failure(ImageLoadError::Kind::TooLarge,
                                                 QStringLiteral("The download is too large")));
            return;
        }
        // The status is not examined: an error page that arrived fails as undecodable,
        // an error answer that holds a picture shows it. Only a request that got no
        // answer at all fails as such.
        const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (reply->error() != QNetworkReply::NoError && !answered) {
            finish(url, ImageLoadResult::failure(ImageLoadError::Kind::Network, reply->errorString()));
            return;
        }
        const QByteArray bytes = reply->readAll();
        finishWhenDone(url, QtConcurrent::run([bytes] { return decodeImage(bytes); }));
    });
}

// Through the event loop even when the work is already done, so a result is never
// announced inside the `request` that started it.
void BrindleImageCache::finishWhenDone(const QString& url, const QFuture<ImageLoadResult>& work)
{
    auto* watcher = new QFutureWatcher<ImageLoadResult>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, url, watcher] {
        watcher->deleteLater();
        finish(url, watcher->result());
    });
    watcher->setFuture(work);
}

void BrindleImageCache::finish(const QString& url, const ImageLoadResult& result)
{
    m_loading.remove(url);
    if (result.error) {
        Q_EMIT imageFailed(url, *result.error);
        return;
    }
    // Kept whoever still shows the URL: the next view asking for it finds it at once.
    const qint64 cost = std::max<qint64>(result.image.sizeInBytes(), m_costUnit);
    m_images.insert(url, new QImage(result.image), cost);
    Q_EMIT imageLoaded(url, result.image);
}

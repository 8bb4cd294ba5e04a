#include "widgets/brindle_image_cache.h"

#include "widgets/picture_downloads.h"
#include "widgets/timed_steps.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent>

#include <algorithm>

namespace {

// Past this many remembered failures, the expired ones are dropped.
constexpr qsizetype kFailurePruneCount = 1000;

int roundedUp(int pixels, int step)
{
    return (pixels + step - 1) / step * step;
}

} // namespace

BrindleImageCache::BrindleImageCache(QObject* parent, int countLimit, qint64 byteBudget)
    : QObject(parent)
    // Every picture costs at least an equal share of the budget, so one budget bounds
    // both the number of pictures and their bytes.
    , m_costUnit(std::max<qint64>(1, byteBudget / std::max(1, countLimit)))
    , m_clock(&Clock::system())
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

QSize BrindleImageCache::roundedDecodeSize(const QSize& decodeSize)
{
    if (decodeSize.isEmpty())
        return {};
    return QSize(roundedUp(decodeSize.width(), DecodeSizeStep), roundedUp(decodeSize.height(), DecodeSizeStep));
}

QString BrindleImageCache::cacheKey(const QString& url, const QSize& decodeSize)
{
    const QSize size = roundedDecodeSize(decodeSize);
    if (size.isEmpty())
        return url;
    // A text that starts with a digit is no URL the cache loads, so no full-size key
    // looks like this.
    return QStringLiteral("%1x%2 ").arg(size.width()).arg(size.height()) + url;
}

QImage BrindleImageCache::cachedImage(const QString& key)
{
    const QImage* image = m_images.object(key);
    return image ? *image : QImage();
}

std::optional<ImageLoadError> BrindleImageCache::recentFailure(const QString& key)
{
    const auto found = m_webFailures.constFind(key);
    if (found == m_webFailures.cend())
        return std::nullopt;
    if (m_clock->now() - found->when < FailureMemorySeconds)
        return found->error;
    m_webFailures.erase(found);
    return std::nullopt;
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
    if (m_loading.contains(key))
        return {};
    if (std::optional<ImageLoadError> failure = recentFailure(key))
        return {QImage(), failure};

    m_loading.insert(key);
    if (m_queued.isEmpty())
        QMetaObject::invokeMethod(this, &BrindleImageCache::startQueued, Qt::QueuedConnection);
    m_queued.append({key, address, roundedDecodeSize(decodeSize)});
    return {};
}

void BrindleImageCache::forgetFailure(const QString& url, const QSize& decodeSize)
{
    m_webFailures.remove(cacheKey(url, decodeSize));
}

void BrindleImageCache::startQueued()
{
    const QList<Load> queued = std::exchange(m_queued, {});
    for (const Load& load : queued) {
        if (load.address.isLocalFile())
            loadFile(load);
        else
            loadRemote(load);
    }
}

void BrindleImageCache::loadFile(const Load& load)
{
    finishWhenDone(load.key, QtConcurrent::run([path = load.address.toLocalFile(), folders = m_localFolders,
                                                size = load.decodeSize] { return loadOwnImageFile(path, folders, size); }));
}

void BrindleImageCache::loadRemote(const Load& load)
{
    m_webKeys.insert(load.key);
    PictureDownloads::shared()
        .fetch(load.address, m_idleTimeoutMs)
        .then(this, [this, key = load.key, size = load.decodeSize](const PictureDownload& download) {
            // The status is not examined: an error page that arrived fails as undecodable,
            // an error answer that holds a picture shows it. Only a request that got no
            // answer at all fails as such.
            if (download.failure) {
                finish(key, ImageLoadResult{QImage(), download.failure});
                return;
            }
            finishWhenDone(key, QtConcurrent::run([bytes = download.bytes, size] { return decodeImage(bytes, size); }));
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
    const bool fromWeb = m_webKeys.remove(key);
    if (result.error) {
        if (fromWeb) {
            if (m_webFailures.size() >= kFailurePruneCount) {
                const double now = m_clock->now();
                m_webFailures.removeIf([now](const auto& entry) { return now - entry.value().when >= FailureMemorySeconds; });
            }
            m_webFailures.insert(key, {*result.error, m_clock->now()});
        }
        Q_EMIT imageFailed(key, *result.error);
        return;
    }
    // Kept whoever still shows the picture: the next view asking for it finds it at once.
    const qint64 cost = std::max<qint64>(result.image.sizeInBytes(), m_costUnit);
    m_images.insert(key, new QImage(result.image), cost);
    Q_EMIT imageLoaded(key, result.image);
}

#pragma once

#include "widgets/image_loading.h"

#include <QCache>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

class Clock;

// The in-memory cache of decoded pictures shared by every image view: covers and
// screenshots from the web ("http" and "https") and picture files ("file://"), keyed by
// the exact URL text, so "…#custom" is a key of its own. A picture asked for at a decode
// size (a card's or a poster's cover, a thumbnail) is an entry of its own, keyed by
// `cacheKey`. Results are announced by key, so a list repaints only the rows that show
// that picture.
//
// A URL is loaded once at a time: a request while it loads joins the running load. Loads
// start on the next turn of the event loop, never inside the request (which a view makes
// while it paints). Files are read and every picture is decoded on a worker thread; web
// pictures come through the shared picture downloads. A web picture that failed is
// remembered for a minute: asked for again meanwhile, it fails at once without a
// request. A file that failed is read again at the next request. Main thread only.
//
// A stored image text comes from the user's files and imports, so a local file is read
// only when it lies inside one of the local folders (the application's media and
// private Documents folders): its path is resolved once, links followed, and the
// resolved path is what is read (loadOwnImageFile, the rule the exports share). Any
// other local file fails to load.
class BrindleImageCache : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultCountLimit = 250;
    // Stands in for eviction under memory pressure: the decoded pictures together stay
    // within this many bytes.
    static constexpr qint64 DefaultByteBudget = 384ll * 1024 * 1024;
    // A web request fails after this long without data.
    static constexpr int DefaultIdleTimeoutMs = 4'000;
    // How long a web picture that failed is not asked for again.
    static constexpr double FailureMemorySeconds = 60;
    // Decode sizes are rounded up to a multiple of this many pixels, so views a few
    // pixels apart (a poster grid being resized) share one picture instead of each
    // loading its own.
    static constexpr int DecodeSizeStep = 32;

    explicit BrindleImageCache(QObject* parent = nullptr, int countLimit = DefaultCountLimit,
                               qint64 byteBudget = DefaultByteBudget);
    ~BrindleImageCache() override;

    // The one instance of the application, created on first use.
    static BrindleImageCache& shared();

    // The folders local files may be read from; none at first.
    void setLocalFolders(const QStringList& folders) { m_localFolders = folders; }
    const QStringList& localFolders() const { return m_localFolders; }
    // For tests: the clock the failures are remembered by, and the idle time-out.
    void setClock(Clock& clock) { m_clock = &clock; }
    void setIdleTimeoutMs(int ms) { m_idleTimeoutMs = ms; }

    // What a request found out at once: the picture on a hit, the failure for a URL that
    // cannot be loaded at all or failed a moment ago (no request is made), or neither
    // while the picture loads; its result then comes through `imageLoaded` or
    // `imageFailed` under its key.
    struct Lookup
    {
        QImage image;
        std::optional<ImageLoadError> error;
        bool isLoading() const { return image.isNull() && !error; }
    };
    // With a `decodeSize` (pixels), a larger picture is decoded only as large as it takes
    // to cover that size (see decodeImage), rounded up to the step.
    Lookup request(const QString& url, const QSize& decodeSize = {});
    // The user asked to try again: the next request loads the picture even if it failed
    // a moment ago.
    void forgetFailure(const QString& url, const QSize& decodeSize = {});
    // The key of a picture at a decode size: the URL itself for the full size.
    static QString cacheKey(const QString& url, const QSize& decodeSize = {});

    // The picture if it is in memory (a hit counts as a use).
    QImage cachedImage(const QString& key);
    int count() const { return int(m_images.count()); }
    bool isLoading(const QString& key) const { return m_loading.contains(key); }

Q_SIGNALS:
    void imageLoaded(const QString& key, const QImage& image);
    void imageFailed(const QString& key, const ImageLoadError& error);

private:
    struct Load
    {
        QString key;
        QUrl address;
        QSize decodeSize;
    };
    struct Failure
    {
        ImageLoadError error;
        double when;
    };

    static QSize roundedDecodeSize(const QSize& decodeSize);
    std::optional<ImageLoadError> recentFailure(const QString& key);
    void startQueued();
    void loadFile(const Load& load);
    void loadRemote(const Load& load);
    void finishWhenDone(const QString& key, const QFuture<ImageLoadResult>& work);
    void finish(const QString& key, const ImageLoadResult& result);

    QCache<QString, QImage> m_images;
    qint64 m_costUnit;
    QSet<QString> m_loading;
    QList<Load> m_queued;
    QHash<QString, Failure> m_webFailures;
    QSet<QString> m_webKeys;
    Clock* m_clock;
    int m_idleTimeoutMs = DefaultIdleTimeoutMs;
    QStringList m_localFolders;
};

#pragma once

#include "board/image_loading.h"

#include <QCache>
#include <QFuture>
#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QString>

// The in-memory cache of decoded pictures shared by every image view: covers and
// screenshots from the web ("http" and "https") and picture files ("file://"), keyed by
// the exact URL text, so "…#custom" is a key of its own. Results are announced by URL,
// so a list repaints only the rows that show that URL.
//
// A URL is loaded once at a time: a request while it loads joins the running load.
// Failures are reported and never kept, so a later request tries again. Files are read
// and every picture is decoded on a worker thread. Main thread only.
class BrindleImageCache : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultCountLimit = 250;
    // Stands in for eviction under memory pressure: the decoded pictures together stay
    // within this many bytes.
    static constexpr qint64 DefaultByteBudget = 384ll * 1024 * 1024;
    // A web request fails after this long without data.
    static constexpr int IdleTimeoutMs = 60'000;

    explicit BrindleImageCache(QObject* parent = nullptr, int countLimit = DefaultCountLimit,
                               qint64 byteBudget = DefaultByteBudget);
    ~BrindleImageCache() override;

    // The one instance of the application, created on first use.
    static BrindleImageCache& shared();

    // What a request found out at once: the picture on a hit, the failure for a URL that
    // cannot be loaded at all (no request is made), or neither while the picture loads;
    // its result then comes through `imageLoaded` or `imageFailed`.
    struct Lookup
    {
        QImage image;
        std::optional<ImageLoadError> error;
        bool isLoading() const { return image.isNull() && !error; }
    };
    Lookup request(const QString& url);

    // The picture if it is in memory (a hit counts as a use).
    QImage cachedImage(const QString& url);
    int count() const { return int(m_images.count()); }
    bool isLoading(const QString& url) const { return m_loading.contains(url); }

Q_SIGNALS:
    void imageLoaded(const QString& url, const QImage& image);
    void imageFailed(const QString& url, const ImageLoadError& error);

private:
    void loadFile(const QString& url, const QString& path);
    void loadRemote(const QString& url, const QUrl& address);
    void finishWhenDone(const QString& url, const QFuture<ImageLoadResult>& work);
    void finish(const QString& url, const ImageLoadResult& result);

    QCache<QString, QImage> m_images;
    qint64 m_costUnit;
    QSet<QString> m_loading;
    QNetworkAccessManager m_network;
};

/*
 * Shows a picture asked of a BrindleImageCache (the shared one unless another is passed) and
 * tracks it through the Empty, Success and Failure phases. load() turns the URL and decode size
 * into a pixel-sized cache key, remembers it as the tracked key, and asks the cache. A picture or
 * error returned at once sets the phase directly; otherwise the view waits in Empty for an
 * imageLoaded or imageFailed signal carrying that key. Painting hands the phase to a replaceable
 * content function, whose default draws the fitted picture, a grey panel with a reload glyph, or a
 * fainter panel.
 */
#include "widgets/cached_async_image.h"

#include "widgets/brindle_image_cache.h"
#include "widgets/symbol_image.h"

#include <QPainter>
#include <QtMath>

namespace {

void paintDefaultContent(QPainter& painter, const QRect& rect, const CachedAsyncImage& view)
{
    switch (view.phase()) {
    case CachedAsyncImage::Phase::Success: {
        const QPixmap pixmap = view.fittedPixmap(rect.size());
        const QSizeF size = pixmap.deviceIndependentSize();
        // For a rect 10 points wide, QRect::center() gives x = 4, so a pixmap 6 points wide is
        // drawn from x = 4 − 3 + 0.5 = 1.5.
        painter.drawPixmap(QPointF(rect.center()) - QPointF(size.width(), size.height()) / 2 + QPointF(0.5, 0.5),
                           pixmap);
        break;
    }
    case CachedAsyncImage::Phase::Failure: {
        painter.fillRect(rect, QColor(128, 128, 128, 51));
        const QPixmap reload =
            symbolImage(QStringLiteral("arrow.clockwise"), QColor(128, 128, 128), 12, view.devicePixelRatioF());
        painter.drawPixmap(QPointF(rect.center()) - QPointF(6, 6), reload);
        break;
    }
    case CachedAsyncImage::Phase::Empty: painter.fillRect(rect, QColor(128, 128, 128, 26)); break;
    }
}

} // namespace

CachedAsyncImage::CachedAsyncImage(QWidget* parent, BrindleImageCache* cache)
    : QWidget(parent), m_cache(cache ? *cache : BrindleImageCache::shared()), m_content(paintDefaultContent)
{
    // Only answers for the key being tracked apply, so a late answer for an earlier URL or decode
    // size is dropped.
    connect(&m_cache, &BrindleImageCache::imageLoaded, this, [this](const QString& key, const QImage& image) {
        if (m_trackingKey == key)
            setPhase(Phase::Success, image);
    });
    connect(&m_cache, &BrindleImageCache::imageFailed, this, [this](const QString& key, const ImageLoadError& error) {
        // A failure is taken only while still waiting, so it never replaces a picture already
        // shown.
        if (m_trackingKey == key && m_phase == Phase::Empty)
            setPhase(Phase::Failure, {}, error);
    });
}

void CachedAsyncImage::setUrl(const std::optional<QString>& url)
{
    if (url == m_url)
        return;
    m_url = url;
    // While hidden the new URL is only stored; showEvent loads it later.
    if (isVisible())
        load();
}

void CachedAsyncImage::setDecodeSize(const QSize& points)
{
    if (points == m_decodeSize)
        return;
    m_decodeSize = points;
    if (isVisible())
        load();
}

void CachedAsyncImage::setContent(Content content)
{
    m_content = content ? std::move(content) : Content(paintDefaultContent);
    update();
}

void CachedAsyncImage::load()
{
    const std::optional<QString> url = m_url;
    if (!url) {
        setPhase(Phase::Failure, {}, ImageLoadError{ImageLoadError::Kind::BadURL, QStringLiteral("No URL")});
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // Rounded up to whole pixels: 41×40 points at ratio 1.5 become 62×60. An empty decode size
    // gives 0×0.
    const QSize pixels(qCeil(m_decodeSize.width() * ratio), qCeil(m_decodeSize.height() * ratio));
    const QString key = BrindleImageCache::cacheKey(*url, pixels);
    // Only a picture already shown for this key is skipped; an Empty or Failure phase asks the
    // cache again.
    if (m_trackingKey == key && m_phase == Phase::Success)
        return;
    m_trackingKey = key;
    const BrindleImageCache::Lookup lookup = m_cache.request(*url, pixels);
    if (!lookup.image.isNull())
        setPhase(Phase::Success, lookup.image);
    else if (lookup.error)
        setPhase(Phase::Failure, {}, lookup.error);
    else
        setPhase(Phase::Empty);
}

void CachedAsyncImage::setPhase(Phase phase, const QImage& image, const std::optional<ImageLoadError>& error)
{
    // phaseChanged fires only when the phase or the image's cacheKey differs, but every call drops
    // the fitted pixmap and repaints.
    const bool changed = phase != m_phase || image.cacheKey() != m_image.cacheKey();
    m_phase = phase;
    m_image = image;
    m_error = error;
    m_fitted = QPixmap();
    update();
    if (changed)
        Q_EMIT phaseChanged(phase);
}

QPixmap CachedAsyncImage::fittedPixmap(const QSize& size) const
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size * ratio;
    if (m_image.isNull())
        return {};
    // Rescales when nothing is kept or when the kept size differs from what the image scales to
    // now; for example, a 400×300 image in a 100×100 pixel box is kept at 100×75.
    if (m_fitted.isNull() || (m_fitted.size() != m_image.size().scaled(pixels, Qt::KeepAspectRatio))) {
        QImage fitted = m_image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        fitted.setDevicePixelRatio(ratio);
        m_fitted = QPixmap::fromImage(fitted);
    }
    return m_fitted;
}

void CachedAsyncImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_content(painter, rect(), *this);
}

void CachedAsyncImage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Loading on every show is what retries a failed picture.
    load();
}

#pragma once

#include "widgets/image_loading.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class BrindleImageCache;

// The picture view of the whole application: it shows a URL (a web address or a
// "file://" picture) through the shared image cache and draws whatever its content
// function makes of the loading phase. It loads when it comes on screen and when it is
// given another URL; a picture it already shows is not loaded again, and a failed one
// only when it comes back on screen or gets a new URL.
class CachedAsyncImage : public QWidget
{
    Q_OBJECT

public:
    enum class Phase { Empty, Success, Failure };

    // Draws the view's current phase into its rectangle.
    using Content = std::function<void(QPainter& painter, const QRect& rect, const CachedAsyncImage& view)>;

    explicit CachedAsyncImage(QWidget* parent = nullptr, BrindleImageCache* cache = nullptr);

    // None: nothing to show, which fails at once.
    void setUrl(const std::optional<QString>& url);
    std::optional<QString> url() const { return m_url; }

    // Decodes a larger picture only as large as it takes to cover `points` at the view's
    // pixel ratio (a thumbnail's size); empty, the default, is the full size.
    void setDecodeSize(const QSize& points);
    QSize decodeSize() const { return m_decodeSize; }

    // The default content fits the picture into the view, keeping its aspect; it shows a
    // faint panel while loading and a reload glyph after a failure.
    void setContent(Content content);

    Phase phase() const { return m_phase; }
    // The picture in the success phase.
    QImage image() const { return m_image; }
    // Why the picture failed, in the failure phase.
    std::optional<ImageLoadError> error() const { return m_error; }

    // Starts showing the view's URL, unless it shows that picture already.
    void load();

    // The picture fitted into the rectangle, scaled once per size and kept.
    QPixmap fittedPixmap(const QSize& size) const;

Q_SIGNALS:
    void phaseChanged(CachedAsyncImage::Phase phase);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setPhase(Phase phase, const QImage& image = {}, const std::optional<ImageLoadError>& error = std::nullopt);

    BrindleImageCache& m_cache;
    std::optional<QString> m_url;
    QSize m_decodeSize;
    // The cache key of the picture being shown.
    std::optional<QString> m_trackingKey;
    Phase m_phase = Phase::Empty;
    QImage m_image;
    std::optional<ImageLoadError> m_error;
    Content m_content;
    mutable QPixmap m_fitted;
};

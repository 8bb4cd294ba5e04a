#pragma once

#include "inspector/custom_media_type.h"
#include "inspector/image_galleries.h"
#include "widgets/cached_async_image.h"

class QAbstractButton;
class QMenu;

// One thumbnail of an inspector gallery: the picture cut to fill its rounded frame, a
// star badge and a coloured outline on a current cover, and a delete badge on a picture
// the user added. A click taps it; its context menu makes it the main or the vertical
// cover. The picture loads through the shared image cache, decoded no larger than the
// thumbnail, off the UI thread.
class SmartGalleryImage : public CachedAsyncImage
{
    Q_OBJECT

public:
    // What the thumbnail shows: its picture; for a local file, the loading or the failure
    // look; for a web picture, one quiet placeholder until the picture is there.
    enum class Look { Picture, Loading, Failure, Placeholder };

    static constexpr qreal CornerRadius = 6;

    SmartGalleryImage(const MediaGalleryItem& item, GalleryThumbnailMarks marks, const QSize& size,
                      QWidget* parent = nullptr);

    const MediaGalleryItem& item() const { return m_item; }
    void setItem(const MediaGalleryItem& item);
    GalleryThumbnailMarks marks() const { return m_marks; }
    void setMarks(GalleryThumbnailMarks marks);

    // The outline's colour; transparent for none.
    QColor strokeColor() const;
    // Whether the picture is a local file ("file://").
    bool isLocal() const;
    Look look() const;

    // Shown only for the user's own pictures.
    QAbstractButton* deleteBadge() const { return m_deleteBadge; }
    QMenu* contextMenu() const { return m_menu; }

Q_SIGNALS:
    void tapped();
    void deleteRequested();
    void setMainRequested();
    void setVerticalRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void paintThumbnail(QPainter& painter, const QRect& rect);
    void paintStarBadge(QPainter& painter, const QRect& rect) const;

    MediaGalleryItem m_item;
    GalleryThumbnailMarks m_marks;
    QAbstractButton* m_deleteBadge;
    QMenu* m_menu;
    bool m_pressed = false;
};

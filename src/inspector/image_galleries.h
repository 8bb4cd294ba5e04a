#pragma once

#include "inspector/custom_media_type.h"

#include <QList>
#include <QString>

class GameDetailsPanelState;

// The inspector's three picture strips, in the order they are shown.
enum class GalleryKind { Vertical, Main, Memories };

inline constexpr GalleryKind AllGalleryKinds[] = {GalleryKind::Vertical, GalleryKind::Main, GalleryKind::Memories};

// The outline of a thumbnail: yellow marks the cover of its own strip, the accent colour
// the vertical cover among the main pictures.
enum class GalleryStroke { Clear, Yellow, Accent };

struct GalleryThumbnailMarks
{
    bool star = false;
    GalleryStroke stroke = GalleryStroke::Clear;

    friend bool operator==(const GalleryThumbnailMarks&, const GalleryThumbnailMarks&) = default;
};

// Which of the game's two covers a picture is chosen as.
enum class GalleryCover { Main, Vertical };

// The pictures of the panel's game in its three strips, and what the strips do to the
// panel. The web pictures are the panel's screenshots and IGDB images, taken as the
// services sent them and only when they are web addresses; the game's own references go
// through the media resolver, so a user's image points into the media folder. The lists
// are built afresh on every call. Main thread only.
class ImageGalleries
{
public:
    explicit ImageGalleries(GameDetailsPanelState& panel);

    // The screenshots, then the user's main covers, with the current cover first
    // (inserted when no picture of the list is it), each picture once.
    QList<MediaGalleryItem> mainGalleryItems() const;
    // The IGDB images, then the user's vertical covers, with the current vertical cover
    // first in the same way.
    QList<MediaGalleryItem> verticalGalleryItems() const;
    // The user's memories, each once.
    QList<MediaGalleryItem> memoryGalleryItems() const;
    QList<MediaGalleryItem> items(GalleryKind kind) const;

    // Whether a gallery picture is the game's main or vertical cover, whatever the
    // markers and surrounding blanks of either text.
    bool isCurrentMainCover(const QString& image) const;
    bool isCurrentVerticalCover(const QString& image) const;
    // The star and outline of a picture in a strip.
    GalleryThumbnailMarks marks(GalleryKind kind, const QString& image) const;

    // Opens the full-size viewer on the pictures of a strip, at `position`.
    void openGalleryViewer(const QList<MediaGalleryItem>& items, int position, bool vertical) const;
    // Makes the picture the chosen cover: its text with the cover marker, locked.
    void chooseGalleryCover(const MediaGalleryItem& item, GalleryCover cover) const;

    // The prefixes of the item that stands for a current cover missing from its list.
    static constexpr QLatin1String ActiveMainPrefix{"active_main_"};
    static constexpr QLatin1String ActiveVerticalPrefix{"active_vert_"};

private:
    QString resolved(const QString& stored) const;
    QList<MediaGalleryItem> customItems(const QStringList& stored, CustomMediaType kind) const;
    // The current cover moved to the front of `items`, or an item for it put there.
    void putCurrentCoverFirst(QList<MediaGalleryItem>& items, const QString& cover, QLatin1String prefix,
                              CustomMediaType kind) const;
    bool isCurrentCover(const QString& cover, const QString& image) const;

    GameDetailsPanelState& m_panel;
};

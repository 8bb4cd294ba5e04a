#pragma once

#include "inspector/image_galleries.h"

#include <QList>
#include <QMetaObject>
#include <QWidget>

#include <array>

class Game;
class GameDetailsPanelState;
class QFrame;
class QHBoxLayout;
class SmartGalleryImage;

// The inspector's picture strips: "Vertical Box Art", "Main Covers & Media" and
// "Personal Memories", each a heading over a row of thumbnails that scrolls sideways,
// followed by a divider, and shown only while it has pictures. The strips follow the
// game, the panel's web pictures and the covers; a thumbnail keeps its picture while its
// picture stays in the strip. A click opens the full-size viewer on the strip; the
// thumbnails' menus choose covers and their badges delete the user's images.
class ImageGalleriesView : public QWidget
{
    Q_OBJECT

public:
    ImageGalleriesView(GameDetailsPanelState& state, QWidget* parent);

    // The sections and their dividers are laid out this wide.
    void setRowWidth(int width);

    // A strip's section: its heading over its row of thumbnails.
    QWidget* sectionWidget(GalleryKind kind) const { return section(kind).box; }
    bool isSectionShown(GalleryKind kind) const;
    QList<SmartGalleryImage*> thumbnails(GalleryKind kind) const;
    // The thumbnail size of a strip, in points.
    static QSize thumbnailSize(GalleryKind kind);

private:
    struct Section
    {
        QWidget* box = nullptr;
        QFrame* divider = nullptr;
        QHBoxLayout* row = nullptr;
        QList<MediaGalleryItem> items;
        QList<SmartGalleryImage*> thumbnails;
    };

    Section& section(GalleryKind kind) { return m_sections.at(std::size_t(kind)); }
    const Section& section(GalleryKind kind) const { return m_sections.at(std::size_t(kind)); }
    void makeSection(GalleryKind kind);
    SmartGalleryImage* makeThumbnail(GalleryKind kind, const MediaGalleryItem& item);
    void watch(Game* game);
    // Changes come in bursts (a delete rewrites a list and a cover): the strips are
    // rebuilt once, from the event loop, never inside a thumbnail's own handler.
    void scheduleRebuild();
    void rebuild();
    void rebuild(GalleryKind kind);

    GameDetailsPanelState& m_state;
    ImageGalleries m_galleries;
    std::array<Section, 3> m_sections;
    QMetaObject::Connection m_gameConnection;
    bool m_rebuildScheduled = false;
};

/*
 * Builds the three gallery lists of the shown game and the marks on their thumbnails, reading the
 * game and its web pictures from the panel state. The main and vertical lists hold the fetched web
 * pictures first, then the user's resolved images. The current cover is then moved or prepended to
 * the front, and repeats are dropped, keeping each picture's first place. Viewer openings and
 * cover choices go back to GameDetailsPanelState, which stores the cover and moves the picture.
 */
#include "inspector/image_galleries.h"

#include "inspector/game_details_panel_state.h"
#include "model/game.h"
#include "services/web_image_url.h"

#include <QSet>

namespace {

MediaGalleryItem webItem(const QString& image)
{
    // A web picture is not custom and has no custom type; both of its texts hold the address.
    return {image, image, false, std::nullopt};
}

// Each picture once, at its first place.
QList<MediaGalleryItem> withoutRepeats(const QList<MediaGalleryItem>& items)
{
    QList<MediaGalleryItem> kept;
    // Repeats are found by exact image text, not by comparison form.
    QSet<QString> seen;
    for (const MediaGalleryItem& item : items) {
        if (!seen.contains(item.image)) {
            seen.insert(item.image);
            kept.append(item);
        }
    }
    return kept;
}

} // namespace

ImageGalleries::ImageGalleries(GameDetailsPanelState& panel)
    : m_panel(panel)
{
}

QString ImageGalleries::resolved(const QString& stored) const
{
    return m_panel.mediaStore().resolveCustomMediaURL(stored);
}

QList<MediaGalleryItem> ImageGalleries::customItems(const QStringList& stored, CustomMediaType kind) const
{
    QList<MediaGalleryItem> items;
    for (const QString& entry : stored) {
        const QString image = resolved(entry);
        // Every stored entry is resolved, counted as custom and tagged with the given kind.
        items.append({image, image, true, kind});
    }
    return items;
}

void ImageGalleries::putCurrentCoverFirst(QList<MediaGalleryItem>& items, const QString& cover, QLatin1String prefix,
                                          CustomMediaType kind) const
{
    // Without a cover, the order stays as built.
    if (cover.isEmpty())
        return;
    const QString key = coverComparisonForm(resolved(cover));
    // Matched by comparison form, so a marked or padded stored cover finds its plain gallery
    // entry, and only the first such entry moves.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (coverComparisonForm(items.at(i).image) == key) {
            items.move(i, 0);
            return;
        }
    }
    const QString image = resolved(cover);
    items.prepend({prefix + image, image, image.contains(QLatin1String("file://")), kind});
}

QList<MediaGalleryItem> ImageGalleries::mainGalleryItems() const
{
    const Game* game = m_panel.game();
    if (!game)
        return {};
    QList<MediaGalleryItem> items;
    for (const RAWGScreenshot& shot : m_panel.screenshots()) {
        // Only a web address is shown, so an answer can't make the inspector read a
        // local file.
        if (webImageURL(shot.image))
            items.append(webItem(shot.image));
    }
    items += customItems(game->customCovers(), CustomMediaType::MainCover);
    putCurrentCoverFirst(items, game->coverURL(), ActiveMainPrefix, CustomMediaType::MainCover);
    // Repeats go after the cover has moved, so the cover keeps the front and its later copies are
    // dropped.
    return withoutRepeats(items);
}

QList<MediaGalleryItem> ImageGalleries::verticalGalleryItems() const
{
    const Game* game = m_panel.game();
    if (!game)
        return {};
    QList<MediaGalleryItem> items;
    for (const QString& cover : m_panel.igdbCovers()) {
        if (webImageURL(cover))
            items.append(webItem(cover));
    }
    items += customItems(game->customVerticalCovers(), CustomMediaType::VerticalCover);
    putCurrentCoverFirst(items, game->verticalCoverURL().value_or(QString()), ActiveVerticalPrefix,
                         CustomMediaType::VerticalCover);
    return withoutRepeats(items);
}

QList<MediaGalleryItem> ImageGalleries::memoryGalleryItems() const
{
    const Game* game = m_panel.game();
    if (!game)
        return {};
    // Memories have no web pictures and no current cover to put first.
    return withoutRepeats(customItems(game->customMemories(), CustomMediaType::Memory));
}

QList<MediaGalleryItem> ImageGalleries::items(GalleryKind kind) const
{
    switch (kind) {
    case GalleryKind::Vertical: return verticalGalleryItems();
    case GalleryKind::Main: return mainGalleryItems();
    case GalleryKind::Memories: return memoryGalleryItems();
    }
    // Reached only by a value outside the listed kinds, which gets an empty list.
    return {};
}

bool ImageGalleries::isCurrentCover(const QString& cover, const QString& image) const
{
    const QString key = coverComparisonForm(resolved(cover));
    // A gallery picture is already resolved (or a web address): only its marker and
    // blanks go.
    return !key.isEmpty() && key == coverComparisonForm(image);
}

bool ImageGalleries::isCurrentMainCover(const QString& image) const
{
    const Game* game = m_panel.game();
    return game && isCurrentCover(game->coverURL(), image);
}

bool ImageGalleries::isCurrentVerticalCover(const QString& image) const
{
    const Game* game = m_panel.game();
    return game && game->verticalCoverURL() && isCurrentCover(*game->verticalCoverURL(), image);
}

GalleryThumbnailMarks ImageGalleries::marks(GalleryKind kind, const QString& image) const
{
    const bool isVertical = isCurrentVerticalCover(image);
    // The vertical gallery marks only the vertical cover, in yellow.
    if (kind == GalleryKind::Vertical)
        return {isVertical, isVertical ? GalleryStroke::Yellow : GalleryStroke::Clear};
    const bool isMain = isCurrentMainCover(image);
    // Elsewhere the main cover wins: an image that is both covers gets yellow, and one that is
    // only the vertical cover gets the accent.
    const GalleryStroke stroke = isMain ? GalleryStroke::Yellow : isVertical ? GalleryStroke::Accent : GalleryStroke::Clear;
    return {isMain || isVertical, stroke};
}

void ImageGalleries::openGalleryViewer(const QList<MediaGalleryItem>& items, int position, bool vertical) const
{
    QStringList images;
    images.reserve(items.size());
    // The viewer gets the image texts in gallery order, so `position` indexes the same list.
    for (const MediaGalleryItem& item : items)
        images.append(item.image);
    m_panel.openGalleryViewer(images, position, vertical);
}

void ImageGalleries::chooseGalleryCover(const MediaGalleryItem& item, GalleryCover cover) const
{
    // The cover marker is appended here; the panel state stores the text as it is.
    const QString chosen = item.image + CoverMarker;
    if (cover == GalleryCover::Main)
        m_panel.applyMainCover(chosen);
    else
        m_panel.applyVerticalCover(chosen);
}

/*
 * Works out the viewer's stepping, its counter and its cover texts from the image list and the
 * selected index.
 */
#include "inspector/gallery_viewer_position.h"

#include "inspector/custom_media_type.h"

std::optional<int> GalleryViewerPosition::previousIndex() const
{
    // At the first picture, or with nothing selected, the selection is returned unchanged, even
    // when empty.
    return canShowPrevious() ? std::optional<int>(*selectedIndex - 1) : selectedIndex;
}

std::optional<int> GalleryViewerPosition::nextIndex() const
{
    // Steps from currentIndex, so with nothing selected, next leads to index 1.
    return canShowNext() ? std::optional<int>(currentIndex() + 1) : selectedIndex;
}

QString GalleryViewerPosition::counterText() const
{
    return QStringLiteral("%1 of %2").arg(qint64(currentIndex()) + 1).arg(images.size());
}

QString GalleryViewerPosition::currentDisplayForm() const
{
    return isInRange() ? withoutCoverMarker(images.at(currentIndex())) : QString();
}

std::optional<QString> GalleryViewerPosition::coverChoice() const
{
    if (!isInRange())
        return std::nullopt;
    // Unlike currentDisplayForm, the text is not stripped before the marker is added.
    return images.at(currentIndex()) + CoverMarker;
}

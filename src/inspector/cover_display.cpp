/*
 * Gives the cover box its load text and its empty height, and opens the viewer on the game's
 * cover.
 */
#include "inspector/cover_display.h"

#include "inspector/custom_media_type.h"
#include "inspector/game_details_panel_state.h"
#include "inspector/media_store.h"

QString coverDisplayString(const MediaStore& media, const QString& storedCoverURL)
{
    return withoutCoverMarker(media.resolveCustomMediaURL(storedCoverURL));
}

double emptyCoverBoxHeight(double rowWidth)
{
    // 9 / 16 = 0.5625, so rows 320 wide give a box 180 high.
    return 0.5625 * rowWidth;
}

void openCoverViewer(GameDetailsPanelState& panel)
{
    const Game* game = panel.game();
    if (!game || game->coverURL().isEmpty())
        return;
    // Unlike coverDisplayString, this keeps the cover marker, and the viewer opens at index 0 of a
    // one-picture list.
    panel.openGalleryViewer({panel.mediaStore().resolveCustomMediaURL(game->coverURL())}, 0, false);
}

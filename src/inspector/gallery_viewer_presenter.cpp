/*
 * Opens, steers and forgets the full-size viewer as the panel state's gallery selection changes.
 * follow runs on each change. With a viewer open it only passes the new index on, and with none it
 * opens a viewer when there is an index. The viewer's index changes and its closing feed back into
 * the state, and its cover requests go straight to the state's apply slots.
 */
#include "inspector/gallery_viewer_presenter.h"

#include "inspector/game_details_panel_state.h"
#include "inspector/unified_image_gallery_view.h"

GalleryViewerPresenter::GalleryViewerPresenter(GameDetailsPanelState& state, QWidget* host)
    : QObject(host)
    , m_state(state)
    , m_host(host)
{
    connect(&state, &GameDetailsPanelState::galleryViewerChanged, this, &GalleryViewerPresenter::follow);
}

void GalleryViewerPresenter::follow()
{
    const std::optional<int> index = m_state.selectedGalleryIndex();
    if (m_viewer) {
        // An open viewer gets every index, an empty one included, and is not rebuilt.
        m_viewer->setSelectedIndex(index);
        return;
    }
    if (!index)
        return;
    m_viewer = new UnifiedImageGalleryView(m_state.activeGalleryImages(), index, m_state.isGalleryVertical(), m_host);
    // Deleted on close, which also turns the QPointer to null. The finished handler below clears
    // it as well.
    m_viewer->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_viewer, &UnifiedImageGalleryView::selectedIndexChanged, this,
            [this](std::optional<int> selected) { m_state.setSelectedGalleryIndex(selected); });
    connect(m_viewer, &QDialog::finished, this, [this] {
        // Gone for good: a later selection opens a new viewer.
        m_viewer = nullptr;
        m_state.setSelectedGalleryIndex(std::nullopt);
    });
    connect(m_viewer, &UnifiedImageGalleryView::setMainCoverRequested, &m_state, &GameDetailsPanelState::applyMainCover);
    connect(m_viewer, &UnifiedImageGalleryView::setVerticalCoverRequested, &m_state,
            &GameDetailsPanelState::applyVerticalCover);
    m_viewer->open();
}

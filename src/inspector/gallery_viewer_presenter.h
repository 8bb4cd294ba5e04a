#pragma once

#include "inspector/unified_image_gallery_view.h"

#include <QObject>
#include <QPointer>

class GameDetailsPanelState;
class QWidget;

// Presents the full-size viewer over the panel while the panel's state selects a picture,
// keeps the two in step, and hands the viewer's cover choices to the panel. Closing the
// viewer clears the selection; clearing it (another game, say) closes the viewer.
class GalleryViewerPresenter : public QObject
{
    Q_OBJECT

public:
    GalleryViewerPresenter(GameDetailsPanelState& state, QWidget* host);

    // The open viewer; none while closed.
    UnifiedImageGalleryView* viewer() const { return m_viewer; }

private:
    void follow();

    GameDetailsPanelState& m_state;
    QWidget* m_host;
    QPointer<UnifiedImageGalleryView> m_viewer;
};

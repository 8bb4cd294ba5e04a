#pragma once

#include "inspector/gallery_viewer_position.h"

#include <QDialog>

#include <optional>

class BusyIndicator;
class CachedAsyncImage;
class QLabel;
class QPushButton;
class SymbolButton;

// The full-size viewer of the inspector's pictures: one picture of a list at a time, with
// previous and next (also the Left and Right keys, never wrapping around), a counter, a
// close button, and two buttons that make the shown picture a cover. It stays open after a
// choice. The texts come as the galleries and the cover header hand them over (a user's
// image already resolved into the media folder); the picture loads through the shared
// image cache, off the UI thread.
class UnifiedImageGalleryView : public QDialog
{
    Q_OBJECT

public:
    enum class Look { Picture, Failure, Progress, Nothing };

    static constexpr QSize HorizontalSize{900, 600};
    static constexpr QSize VerticalSize{600, 800};

    UnifiedImageGalleryView(QStringList images, std::optional<int> selectedIndex, bool isVertical,
                            QWidget* parent = nullptr);

    const GalleryViewerPosition& position() const { return m_position; }
    // Shows another picture; none closes the viewer.
    void setSelectedIndex(std::optional<int> index);

    void showPrevious();
    void showNext();
    void setCurrentAsMainCover();
    void setCurrentAsVerticalCover();

    Look look() const;
    SymbolButton* closeButton() const { return m_close; }
    SymbolButton* previousButton() const { return m_previous; }
    SymbolButton* nextButton() const { return m_next; }
    QLabel* counter() const { return m_counter; }
    QPushButton* setVerticalButton() const { return m_setVertical; }
    QPushButton* setMainButton() const { return m_setMain; }
    CachedAsyncImage* picture() const { return m_picture; }

Q_SIGNALS:
    void selectedIndexChanged(std::optional<int> index);
    // The text to store as the cover: the shown picture's text with the cover marker.
    void setMainCoverRequested(const QString& url);
    void setVerticalCoverRequested(const QString& url);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showCurrent();
    void updateProgress();
    void paintPicture(QPainter& painter, const QRect& rect) const;
    bool showsLocalFailure() const;

    GalleryViewerPosition m_position;
    SymbolButton* m_close;
    SymbolButton* m_previous;
    SymbolButton* m_next;
    CachedAsyncImage* m_picture;
    BusyIndicator* m_progress;
    QLabel* m_counter;
    QPushButton* m_setVertical;
    QPushButton* m_setMain;
};

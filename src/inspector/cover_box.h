#pragma once

#include <QPointer>
#include <QWidget>

class CachedAsyncImage;
class Game;
class GameDetailsPanelState;

// The shown game's main cover, large, as wide as the rows: the picture scaled to fit and
// its own proportions setting the height, or the controller placeholder in a 16:9 box
// while there is none (no cover, loading, or a cover that can't be shown). Pictures load
// through the shared image cache, off the UI thread. A click opens the full-size viewer.
class CoverBox : public QWidget
{
    Q_OBJECT

public:
    CoverBox(GameDetailsPanelState& panel, QWidget* parent = nullptr);

    void setRowWidth(int width);
    // The text the box loads: the resolved cover without its marker.
    QString displayString() const { return m_displayString; }
    CachedAsyncImage* image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void watch(Game* game);
    void loadCover();
    void fitHeight();

    GameDetailsPanelState& m_panel;
    CachedAsyncImage* m_image;
    QPointer<Game> m_game;
    QMetaObject::Connection m_gameConnection;
    QString m_displayString;
    int m_rowWidth = 0;
    bool m_isPressed = false;
};

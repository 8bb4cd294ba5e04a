#pragma once

#include "board/poster_grid.h"
#include "mainwindow/card_order.h"

#include <QListView>
#include <QPersistentModelIndex>

#include <functional>

class ContentViewState;
class Game;
class GameCollectionPoster;
class GameListModel;
class QMenu;
struct ModelChanges;

// The poster grid: every game that passes the search and smart filter, by title, as a
// vertically scrolling grid of 2:3 posters (as many columns as fit at 150 pixels, widened
// up to 220, 32 apart and 32 in from the edges). A click on a poster reports the game,
// also in select mode; its context menu moves, rates or deletes the game. It offers no drag
// and drop and keeps no selection of its own.
//
// The list is rebuilt when the filter result, the set of games or a title changes, and
// only while the grid is on screen; any other edit repaints the game's poster in place.
class GameCollectionView : public QListView
{
    Q_OBJECT

public:
    explicit GameCollectionView(ContentViewState& state, QWidget* parent = nullptr);
    ~GameCollectionView() override;

    // What a click on a poster does; by default the window's selection action: the game
    // becomes the selection and shows in the inspector.
    void setOnSelectGame(std::function<void(Game&)> onSelectGame) { m_onSelectGame = std::move(onSelectGame); }
    // The goose pop-in, for a move into "Completed".
    void setOnTriggerGoose(std::function<void()> onTriggerGoose) { m_onTriggerGoose = std::move(onTriggerGoose); }

    // The games shown, in order.
    const QList<Game*>& games() const;
    const PosterGridLayout& gridLayout() const { return m_layout; }
    GameListModel& gameModel() const { return *m_model; }
    GameCollectionPoster& posterDelegate() const { return *m_delegate; }
    // The poster of a row, in viewport coordinates.
    QRect posterRect(int row) const;

    // The context menu of a poster, built afresh as it opens.
    QMenu* createPosterMenu(Game& game, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void onChangesCommitted(const ModelChanges& changes);
    void scheduleRebuild();
    void rebuild();
    void applyLayout();
    // Covers are asked for at the size the posters draw them.
    void updateCoverSize();
    // The row whose poster (not its gap) lies under a viewport point; -1 for none.
    int posterAt(const QPoint& pos) const;

    ContentViewState& m_state;
    GameListModel* m_model;
    GameCollectionPoster* m_delegate;
    TitleSortKeys m_titleKeys;
    PosterGridLayout m_layout;
    std::function<void(Game&)> m_onSelectGame;
    std::function<void()> m_onTriggerGoose;
    QPersistentModelIndex m_pressed;
    bool m_rebuildPending = false;
    bool m_isStale = true;
};

#pragma once

#include "board/board_drag.h"

#include "board/card_rows.h"

#include <QAbstractItemView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

class AnimatedValue;
class BoardColumn;
class GameListModel;
class ContentViewState;
class Game;
class GameCardDelegate;
struct BoardHooks;

// The vertical list of one column's cards. A click on a card selects it (or toggles it in
// select mode); a click on a failed cover loads it again. A card pulled out of the list is
// dragged (not in select mode).
//
// The list is the column's body for dragged cards: let go over it, a card joins the
// column. In a custom-ordered column each card is a target of its own, and the list plays
// the enter and exit of the card under the pointer; while a card hovers over a card, a line
// in the column's colour shows where it would go. Near the top or bottom edge a drag
// scrolls the list. The list takes no keyboard focus: the board moves the selection.
class CardListView : public QAbstractItemView
{
    Q_OBJECT

public:
    CardListView(BoardColumn& column, ContentViewState& state, GameListModel& model, const BoardHooks& hooks,
                 QWidget* parent = nullptr);

    GameCardDelegate& cardDelegate() const { return *m_delegate; }

    // Where the insertion line is drawn now, in viewport coordinates; empty without one.
    QRectF insertionLineRect() const;

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;

Q_SIGNALS:
    void cardMenuRequested(Game* game, const QPoint& globalPos);

protected:
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    // No keyboard cursor and no selection of the view's own: the board has its own.
    QModelIndex moveCursor(CursorAction, Qt::KeyboardModifiers) override { return {}; }
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect&, QItemSelectionModel::SelectionFlags) override {}
    QRegion visualRegionForSelection(const QItemSelection&) const override { return {}; }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The target under a point of the viewport: a card of a custom-ordered column, or the
    // column's body (no card).
    Game* cardTargetAt(const QPoint& pos) const;
    std::unique_ptr<DropDelegate> dropDelegate(Game* card);
    // Where the pointer is, in the target's own coordinates.
    QPointF targetLocation(Game* card, const QPoint& pos) const;
    // The pointer moved to `pos`: leaves the old target for the one there, and returns it.
    std::unique_ptr<DropDelegate> hoverAt(const QPoint& pos);
    void autoScroll();
    void startCardDrag(const QPoint& pos);

    // The first and last row on screen.
    std::pair<int, int> visibleRows() const;
    // The cards on screen are measured, and the rows laid out again while any turns out
    // taller or shorter than the layout made it.
    void measureShownCards();
    // Measures the cards of rows `first` to `last` and moves the rows to their heights.
    // Whether any row moved.
    bool measureRows(int first, int last);
    // Scrolls so that the card of `row` is at `top` again.
    void keepInPlace(int row, int top);
    // Covers are asked for at the size the cards draw them.
    void updateCoverSize();
    // Every row takes the height the delegate gives it now.
    void layOutCardsNow();
    // The cards' heights changed with the list's width or the check circles' room.
    void layOutCardsAnew();
    // The scroll bar's range and the repaint after the rows moved.
    void rowsMoved();
    void updateInsertionLine();
    void turnSpinners();

    BoardColumn& m_column;
    ContentViewState& m_state;
    GameListModel& m_model;
    const BoardHooks& m_hooks;
    GameCardDelegate* m_delegate;
    AnimatedValue* m_selectMode;
    AnimatedValue* m_lineBelow;
    QPersistentModelIndex m_pressed;
    DragStart m_dragStart;
    // While a drag hovers over the list: the card it is over (none: the body).
    bool m_isDragInside = false;
    QPointer<Game> m_hoveredCard;
    QPoint m_dragPos;
    QTimer m_autoScrollTimer;
    QRectF m_lastLine;
    QTimer* m_spinnerTimer;
    CardRows m_rows;
    bool m_isMeasuring = false;
};

#pragma once

#include "board/board_drag.h"
#include "board/column_frame.h"
#include "mainwindow/card_order.h"
#include "model/column_category.h"

#include <QList>

class CardListView;
class GameListModel;
class ColumnHeader;
class Game;
class QMenu;
struct BoardHooks;
struct ModelChanges;

// One expanded column of the board: a rounded panel in the column's tint with its
// header (name, count, gear menu), a divider and the list of its cards. The header drags
// the column and takes dragged columns; the list drags cards and takes dragged cards.
//
// The cards are re-sorted when the view comes on screen, when a game joins or leaves the
// column, when the search or filter result changes, when the sort option changes and
// when a dragged card is let go; at most once per turn, however many of these coincide.
// Any other edit of a game repaints its card where it is.
class BoardColumnView : public ColumnFrame
{
    Q_OBJECT

public:
    BoardColumnView(BoardColumn& column, ContentViewState& state, const BoardHooks& hooks,
                    QWidget* parent = nullptr);
    ~BoardColumnView() override;

    bool isGameDropTarget() const override;
    int matchedCount() const override { return m_matchedCount; }

    // The cards in display order.
    const QList<Game*>& processedGames() const;
    void recomputeProcessedGames();
    // "Sort Games By": stores the option and re-sorts at once.
    void changeSortOrder(SortOption option);

    // The gear menu and a card's context menu, built afresh as they open.
    QMenu* createColumnMenu(QWidget* parent);
    QMenu* createCardMenu(Game& game, QWidget* parent);

    ColumnHeader* header() const { return m_header; }
    CardListView* cardList() const { return m_cards; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The header's drags and drops.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onChangesCommitted(const ModelChanges& changes);
    void scheduleRecompute();
    void setCount(int count);
    void openColumnMenu();
    void openCardMenu(Game* game, const QPoint& globalPos);

    bool handleHeaderEvent(QEvent* event);

    GameListModel* m_model;
    ColumnHeader* m_header;
    CardListView* m_cards;
    ColumnCardOrder m_cardOrder;
    int m_matchedCount = 0;
    bool m_recomputePending = false;
    DragStart m_headerDrag;
};

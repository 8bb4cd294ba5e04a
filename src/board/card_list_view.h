#pragma once

#include <QListView>
#include <QPersistentModelIndex>
#include <QTimer>

#include <utility>

class AnimatedValue;
class BoardColumn;
class ColumnCardsModel;
class ContentViewState;
class Game;
class GameCardDelegate;

// The vertical list of one column's cards. A click on a card selects it (or toggles it in
// select mode); a click on a failed cover loads it again. While a card is dragged over a
// card of a custom-ordered column, a line in the column's colour shows where it would go.
// The list takes no keyboard focus: the board moves the selection.
class CardListView : public QListView
{
    Q_OBJECT

public:
    CardListView(BoardColumn& column, ContentViewState& state, ColumnCardsModel& model, QWidget* parent = nullptr);

    GameCardDelegate& cardDelegate() const { return *m_delegate; }

    // Where the insertion line is drawn now, in viewport coordinates; empty without one.
    QRectF insertionLineRect() const;

Q_SIGNALS:
    void cardMenuRequested(Game* game, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The first and last row on screen.
    std::pair<int, int> visibleRows() const;
    void updateInsertionLine();
    void turnSpinners();

    BoardColumn& m_column;
    ContentViewState& m_state;
    ColumnCardsModel& m_model;
    GameCardDelegate* m_delegate;
    AnimatedValue* m_selectMode;
    AnimatedValue* m_lineBelow;
    QPersistentModelIndex m_pressed;
    QRectF m_lastLine;
    QTimer m_spinnerTimer;
};

#pragma once

#include "board/board_drag.h"
#include "board/column_frame.h"

struct ModelChanges;

// A collapsed column: a 64-pixel strip in the column's tint with the expand symbol at
// the top, the name reading upwards and the count of its matching games in a circle at
// the bottom. A click anywhere on it expands the column; pulled, it drags the column.
// While a card is dragged it takes the card; while a column is dragged, the column.
class CollapsedColumnView : public ColumnFrame
{
    Q_OBJECT

public:
    CollapsedColumnView(BoardColumn& column, ContentViewState& state, const BoardHooks& hooks,
                        QWidget* parent = nullptr);

    bool isGameDropTarget() const override;
    int matchedCount() const override { return m_matchedCount; }
    // "Expand Column".
    void expandColumn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void onChangesCommitted(const ModelChanges& changes);
    void updateCount();

    int m_matchedCount = 0;
    DragStart m_drag;
};

#pragma once

#include "board/drop_delegates.h"

#include <QColor>
#include <QWidget>

class AnimatedValue;
class BoardColumn;
class ContentViewState;
struct BoardHooks;

// What an expanded column and a collapsed strip share: the column they show, the drop
// feedback that the board's overlay paints beside and around them (the glow under a
// dragged card, the bar where a dragged column would land), and the column-drag state
// that belongs to the column's own view, with the drop delegates that write it.
class ColumnFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr int CornerRadius = 12;

    // The hooks are the board's: read where they stand whenever they are used.
    ColumnFrame(BoardColumn& column, ContentViewState& state, const BoardHooks& hooks, QWidget* parent = nullptr);
    ~ColumnFrame() override;

    BoardColumn& column() const { return *m_column; }
    ContentViewState& state() const { return m_state; }
    const BoardHooks& hooks() const { return m_hooks; }

    // Whether a dragged card lights up the whole column.
    virtual bool isGameDropTarget() const = 0;
    // The number of the column's games that pass the search and filter.
    virtual int matchedCount() const = 0;

    // The column a dragged column hovers over here, and whether it would land after it;
    // set and cleared by the column drop delegate, and cleared when no column is dragged
    // any more.
    BoardColumn* dropTargetForColumn() const { return m_dropTargetForColumn; }
    void setDropTargetForColumn(BoardColumn* column);
    bool dropTargetColumnIsTrailing() const { return m_dropTargetColumnIsTrailing; }
    void setDropTargetColumnIsTrailing(bool trailing);

    // The bar shows while a column hovers here, unless it is this column itself; it takes
    // the dragged column's colour (this column's when none is dragged).
    bool showsColumnInsertionBar() const;
    QColor columnInsertionBarColor() const;

    // 0 to 1: how strongly the card-drop glow shows (it fades in and out).
    qreal glowLevel() const;
    // 0 on the leading side to 1 on the trailing side: where the bar stands (it slides).
    qreal insertionBarSide() const;
    // Every finished column is drawn in front of its neighbours and shows the goose.
    bool isFinished() const;

    // What takes a drop on the whole column (a collapsed strip, or the row's margin beside
    // a column) and the payload it accepts: a card while a card is dragged, which joins
    // the column last, as if let go below its last card; else a column while a column is
    // dragged, which lands before or after this one; else nothing.
    std::unique_ptr<DropDelegate> dropCatcher(DragContent* accepted = nullptr);

Q_SIGNALS:
    // Something the overlay paints for this column changed.
    void feedbackChanged();

protected:
    // A dragged column over this view, `width` wide (the header's or the strip's).
    ColumnMoveDropDelegate columnMoveDropDelegate(qreal width);
    // A dragged card over the column's body or strip.
    ColumnGameDropDelegate columnGameDropDelegate();
    // Starts dragging the column, shown as `picture` held at `hotSpot`.
    void dragColumn(const QPixmap& picture, const QPoint& hotSpot);

    // Call when anything `isGameDropTarget` reads may have changed.
    void updateGlow();
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    BoardColumn* m_column;
    ContentViewState& m_state;
    const BoardHooks& m_hooks;
    BoardColumn* m_dropTargetForColumn = nullptr;
    bool m_dropTargetColumnIsTrailing = false;
    AnimatedValue* m_glow;
    AnimatedValue* m_barSide;
};

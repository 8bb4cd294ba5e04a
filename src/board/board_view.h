#pragma once

#include "board/board_hooks.h"
#include "board/board_metrics.h"
#include "widgets/timed_steps.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class BoardColumn;
class BoardColumnView;
class BoardOverlay;
class CollapsedColumnView;
class ColumnColorPopover;
class ColumnFrame;
class ContentViewState;
class QDragMoveEvent;
class QDropEvent;
class QScrollArea;
class SpringAnimation;
struct ModelChanges;

// The board: the window's columns side by side in a horizontally scrolling row, with
// 20-pixel margins and 16-pixel gaps. Expanded columns share the width that the margins,
// gaps and 64-pixel collapsed strips leave, never narrower than 200 pixels; a scroll bar
// shows only when the row cannot fit. Finished columns are raised above their neighbours.
//
// The row knows every column by its width alone; only the columns in sight, and a
// column's width either side, have views, made as they scroll into reach. A column keeps
// its views while they are in use and for a while after, so what they hold survives the
// rebuilds of the row: a board of a few dozen columns never loses one, and one of
// thousands keeps only a few dozen.
//
// A card or column dragged near the left or right edge scrolls the row, so that every
// column can be reached, however few fit; what the row brings under the pointer becomes
// the target, as if the pointer had moved there. A drag over the row's margins (and over
// a gap between columns while the row scrolls) is the nearest column's, and one over a
// part of a column that takes no drag itself (the scroll bar of its cards, the line under
// its header) is that column's: a card let go there joins it last, as if let go below its
// last card, and a column lands beside it. Elsewhere between columns nothing takes a drop.
class BoardView : public QWidget
{
    Q_OBJECT
    // 0 to 1 (a little past it while the spring swings): how far the expanded columns have
    // moved from their widths before a collapse or expand to their new ones.
    Q_PROPERTY(qreal widthProgress READ widthProgress WRITE setWidthProgress)

public:
    // The drag scroll steps on `clock`; tests hand in a test clock.
    explicit BoardView(ContentViewState& state, Clock& clock = Clock::system(), QWidget* parent = nullptr);
    ~BoardView() override;

    void setHooks(const BoardHooks& hooks);
    const BoardHooks& hooks() const { return m_hooks; }

    // The view that shows the column now (expanded or collapsed); none for a column that
    // is not on the board or out of reach.
    ColumnFrame* frameFor(const BoardColumn* column) const;
    BoardColumnView* columnView(const BoardColumn* column) const;
    CollapsedColumnView* collapsedView(const BoardColumn* column) const;
    // The shown views in board order: those in reach of the visible part of the row.
    QList<ColumnFrame*> frames() const { return m_frames; }

    // Whole pixels: the width every expanded column ends at.
    int expandedColumnWidth() const;
    bool isAnimatingWidths() const;
    qreal widthProgress() const { return m_widthProgress; }
    void setWidthProgress(qreal progress);
    QScrollArea* scrollArea() const { return m_scrollArea; }
    BoardOverlay* overlay() const { return m_overlay; }
    ColumnColorPopover* colorPopover() const { return m_colorPopover; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ColumnViews
    {
        QPointer<BoardColumnView> expanded;
        QPointer<CollapsedColumnView> collapsed;
        // The last placement that showed one of them.
        quint64 lastShown = 0;
    };
    // A column's place in the row as the last rebuild found it.
    struct RowEntry
    {
        BoardColumn* column;
        bool collapsed;
        // Where its width springs from (an expanded column's only); none: it stands at
        // the expanded width.
        int widthBefore = -1;
    };

    void onChangesCommitted(const ModelChanges& changes);
    // A collapse or expand springs the other columns to their new widths; anything else
    // (a new column, a resize) sets them at once.
    void rebuildRow(bool animated = false);
    void applyWidths();
    // Sizes the row to its columns and the visible part of the board.
    void sizeRow();
    // Shows the columns in reach of the visible part of the row, in their places, and
    // hides the others.
    void placeFrames();
    ColumnFrame* viewFor(const RowEntry& entry);
    // Lets go of the views that have been out of reach longest, beyond the few kept.
    void releaseUnusedViews();
    static void discardViews(const ColumnViews& views);
    void showColorPopover();
    // Whether one of the board's own drags (a card or a column) runs.
    bool isDragging() const;
    void watchDrags();
    void followDrag(QWidget& target, const QDropEvent& event);
    void scheduleDragScroll();
    void dragScroll();
    void askDragAgain();
    // The widget of a column that takes drags at a place of the row (in its coordinates).
    // Where there is none, Qt gives them to the board's viewport, and the row answers.
    QWidget* columnTargetAt(const QPoint& inRow) const;
    // The column that takes a drag over a place of the row that no widget of a column
    // takes; none there.
    ColumnFrame* catchingColumn(const QPoint& inRow) const;
    void dragOverRow(QDragMoveEvent& drag, const QPoint& inRow);
    void leaveRow();
    void dropOnRow(QDropEvent& drop, const QPoint& inRow);

    ContentViewState& m_state;
    BoardHooks m_hooks;
    QScrollArea* m_scrollArea;
    QWidget* m_row;
    BoardOverlay* m_overlay;
    ColumnColorPopover* m_colorPopover;
    QHash<const BoardColumn*, ColumnViews> m_views;
    QList<RowEntry> m_entries;
    int m_collapsedCount = 0;
    BoardRowGeometry m_geometry;
    QList<ColumnFrame*> m_frames;
    quint64 m_placement = 0;
    // After a rebuild the same views may show a column of a new category.
    bool m_rowChanged = false;
    BoardColumnWidths m_widths;
    qreal m_widthProgress = 1;
    SpringAnimation* m_widthSpring;
    TimedSteps m_dragScrollTicks;
    int m_dragScrollStep = 0;
    // The column a drag over the row's own places goes to now.
    QPointer<ColumnFrame> m_catchingColumn;
    // Where the running drag was last seen.
    struct DragPointer
    {
        QPointF globalPosition;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
    };
    DragPointer m_dragPointer;
};

/*
 * Keeps the drop feedback that the board's overlay paints for one column view: two animated
 * values, for the card-drop glow and the side of the column insertion bar, plus the hovered-column
 * target and its side flag. Each change the overlay could draw is announced through
 * feedbackChanged. The window state's drag signals recompute the glow and clear the target once no
 * column is dragged, and the column's colour and category changes also re-announce. The delegate
 * factories give the drop delegates bindings to this view's own fields through a guarded pointer,
 * so deferred writes that land after the view is gone do nothing.
 */
#include "board/column_frame.h"

#include "board/board_drag.h"
#include "board/board_hooks.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "model/color_hex.h"
#include "widgets/animated_value.h"

#include <QMimeData>
#include <QPointer>

ColumnFrame::ColumnFrame(BoardColumn& column, ContentViewState& state, const BoardHooks& hooks, QWidget* parent)
    : QWidget(parent)
    , m_column(&column)
    , m_state(state)
    , m_hooks(hooks)
    , m_glow(new AnimatedValue(0, 200, QEasingCurve::InOutQuad, this))
    , m_barSide(new AnimatedValue(0, 150, QEasingCurve::InOutQuad, this))
{
    // Every animation step re-emits, so the overlay repaints on each frame of the fade or slide.
    connect(m_glow, &AnimatedValue::valueChanged, this, &ColumnFrame::feedbackChanged);
    connect(m_barSide, &AnimatedValue::valueChanged, this, &ColumnFrame::feedbackChanged);
    // A new drop-target column can change what isGameDropTarget returns, so the glow is
    // recomputed.
    connect(&state, &ContentViewState::dropTargetColumnChanged, this, &ColumnFrame::updateGlow);
    connect(&state, &ContentViewState::draggedColumnChanged, this, [this](BoardColumn* dragged) {
        // A column drag that ended anywhere leaves no bar behind.
        if (!dragged)
            setDropTargetForColumn(nullptr);
        updateGlow();
        Q_EMIT feedbackChanged(); // the bar's colour and presence
    });
    // Only the colour (the bar's colour) and the category (isFinished) feed what the overlay
    // draws.
    connect(&column, &BoardColumn::changed, this, [this](BoardColumn::Field field) {
        if (field == BoardColumn::Field::ColorHex || field == BoardColumn::Field::CategoryRaw)
            Q_EMIT feedbackChanged();
    });
}

ColumnFrame::~ColumnFrame() = default;

void ColumnFrame::setDropTargetForColumn(BoardColumn* column)
{
    // Delegates may write the same value again, and this skips the redundant repaint signal.
    if (column == m_dropTargetForColumn)
        return;
    m_dropTargetForColumn = column;
    Q_EMIT feedbackChanged();
}

void ColumnFrame::setDropTargetColumnIsTrailing(bool trailing)
{
    if (trailing == m_dropTargetColumnIsTrailing)
        return;
    m_dropTargetColumnIsTrailing = trailing;
    // The bar slides between 0 (leading) and 1 (trailing); the second argument tells the animation
    // whether this view is visible.
    m_barSide->moveTo(trailing ? 1 : 0, isVisible());
    Q_EMIT feedbackChanged();
}

bool ColumnFrame::showsColumnInsertionBar() const
{
    const BoardColumn* dragged = m_state.draggedColumn();
    // Example: dragging column A over A's own header sets the target to A, but no bar shows.
    return m_dropTargetForColumn == m_column && dragged != m_column;
}

QColor ColumnFrame::columnInsertionBarColor() const
{
    const BoardColumn* dragged = m_state.draggedColumn();
    return colorFromHex(dragged ? dragged->colorHex() : m_column->colorHex());
}

qreal ColumnFrame::glowLevel() const
{
    return m_glow->value();
}

qreal ColumnFrame::insertionBarSide() const
{
    return m_barSide->value();
}

bool ColumnFrame::isFinished() const
{
    return m_column->category() == ColumnCategory::Finished;
}

ColumnMoveDropDelegate ColumnFrame::columnMoveDropDelegate(qreal width)
{
    // The view may be gone by the time a deferred write lands.
    const QPointer<ColumnFrame> self(this);
    // Each lambda holds a guarded pointer: once the view is destroyed, reads give null or false
    // and writes are dropped.
    ColumnDropFeedback feedback{
        {[self] { return self ? self->dropTargetForColumn() : nullptr; },
         [self](BoardColumn* column) {
             if (self)
                 self->setDropTargetForColumn(column);
         }},
        {[self] { return self && self->dropTargetColumnIsTrailing(); },
         [self](bool trailing) {
             if (self)
                 self->setDropTargetColumnIsTrailing(trailing);
         }},
    };
    return ColumnMoveDropDelegate(m_state, *m_column, width, std::move(feedback), m_state.columns());
}

ColumnGameDropDelegate ColumnFrame::columnGameDropDelegate()
{
    return ColumnGameDropDelegate(m_state, *m_column, m_hooks.triggerGoose);
}

std::unique_ptr<DropDelegate> ColumnFrame::dropCatcher(DragContent* accepted)
{
    // Cards are checked first; starting either kind of drag clears the other dragged field in the
    // state.
    if (m_state.draggedGame()) {
        // The optional out-parameter reports the payload kind, text for cards and URL for columns,
        // matching what the providers put in the drag.
        if (accepted)
            *accepted = DragContent::Text;
        return std::make_unique<ColumnGameDropDelegate>(columnGameDropDelegate());
    }
    if (m_state.draggedColumn()) {
        if (accepted)
            *accepted = DragContent::URL;
        // This view's own width decides where the trailing half begins.
        return std::make_unique<ColumnMoveDropDelegate>(columnMoveDropDelegate(width()));
    }
    return nullptr;
}

void ColumnFrame::dragColumn(const QPixmap& picture, const QPoint& hotSpot)
{
    runDrag(*this, columnDragProvider(m_state, *m_column), picture, hotSpot, m_state);
}

void ColumnFrame::updateGlow()
{
    m_glow->moveTo(isGameDropTarget() ? 1 : 0, isVisible());
}

void ColumnFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // While the view was hidden, the state may have changed what isGameDropTarget returns, so it
    // is read again on show.
    updateGlow();
    Q_EMIT feedbackChanged();
}

void ColumnFrame::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    Q_EMIT feedbackChanged();
}

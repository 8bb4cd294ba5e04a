#include "board/board_view.h"

#include "board/board_column_view.h"
#include "board/board_drag.h"
#include "board/board_overlay.h"
#include "board/board_style.h"
#include "board/collapsed_column_view.h"
#include "board/column_color_popover.h"
#include "board/column_header.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "store/model_context.h"
#include "widgets/spring_animation.h"

#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// How many columns out of reach keep their views, the most recently shown first.
constexpr size_t kKeptUnusedColumns = 40;

// Refuses a drag where it is now, but takes its enter: Qt gives a widget that refused the
// enter neither the moves nor the drop that follow, and the pointer, or the row under it,
// may yet reach a place that takes the drag, or the edge that scrolls the row.
void refuseHere(QDragMoveEvent& drag)
{
    drag.setAccepted(drag.type() == QEvent::DragEnter);
}

} // namespace

BoardView::BoardView(ContentViewState& state, Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_scrollArea(new QScrollArea(this))
    , m_row(new QWidget)
    , m_overlay(nullptr)
    , m_colorPopover(new ColumnColorPopover(state, this))
    , m_widthSpring(new SpringAnimation(this, "widthProgress", this))
    , m_dragScrollTicks(clock)
{
    m_row->setAutoFillBackground(false);

    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // The detail behind the board takes the keys; a focused scroll area would scroll with them.
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    // The row is sized to its columns here: it has no layout to ask.
    m_scrollArea->setWidgetResizable(false);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->viewport()->setAutoFillBackground(false);
    m_scrollArea->setWidget(m_row);

    m_overlay = new BoardOverlay(state, m_scrollArea->viewport());
    m_scrollArea->viewport()->installEventFilter(this);
    m_row->installEventFilter(this);
    connect(m_scrollArea->horizontalScrollBar(), &QScrollBar::valueChanged, m_overlay, &BoardOverlay::refresh);
    m_scrollArea->viewport()->setAcceptDrops(true);

    connect(&state, &ContentViewState::draggedGameChanged, this, &BoardView::watchDrags);
    connect(&state, &ContentViewState::draggedColumnChanged, this, &BoardView::watchDrags);

    connect(&state, &ContentViewState::columnsChanged, this, [this] { rebuildRow(); });
    connect(state.modelContext(), &ModelContext::changesCommitted, this, &BoardView::onChangesCommitted);
    connect(&state, &ContentViewState::columnForColorPickerChanged, this, &BoardView::showColorPopover);
    rebuildRow();
}

BoardView::~BoardView() = default;

void BoardView::setHooks(const BoardHooks& hooks)
{
    // The column views read the hooks from here, so they see the new ones at once.
    m_hooks = hooks;
    m_overlay->setGooseImageProvider(hooks.gooseImage);
}

ColumnFrame* BoardView::frameFor(const BoardColumn* column) const
{
    for (ColumnFrame* frame : m_frames) {
        if (&frame->column() == column)
            return frame;
    }
    return nullptr;
}

BoardColumnView* BoardView::columnView(const BoardColumn* column) const
{
    return qobject_cast<BoardColumnView*>(frameFor(column));
}

CollapsedColumnView* BoardView::collapsedView(const BoardColumn* column) const
{
    return qobject_cast<CollapsedColumnView*>(frameFor(column));
}

void BoardView::onChangesCommitted(const ModelChanges& changes)
{
    constexpr quint32 collapsed = 1u << int(BoardColumn::Field::IsCollapsed);
    constexpr quint32 category = 1u << int(BoardColumn::Field::CategoryRaw);
    quint32 fields = 0;
    for (auto it = changes.updatedColumns.cbegin(); it != changes.updatedColumns.cend(); ++it)
        fields |= it.value();
    if (fields & (collapsed | category))
        rebuildRow(fields & collapsed);
}

void BoardView::rebuildRow(bool animated)
{
    const QList<BoardColumn*>& columns = m_state.columns();
    // Where the expanded columns stand now, for the spring to start from.
    QHash<const BoardColumn*, int> widthsBefore;
    if (animated && isVisible()) {
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (!m_entries[i].collapsed)
                widthsBefore.insert(m_entries[i].column, m_geometry.width(int(i)));
        }
    }

    // Views of columns that left the board go with them, once the event that removed
    // the column (a menu entry of the view itself, perhaps) is over.
    const QSet<const BoardColumn*> onBoard(columns.cbegin(), columns.cend());
    for (auto it = m_views.begin(); it != m_views.end();) {
        if (!onBoard.contains(it.key())) {
            discardViews(*it);
            it = m_views.erase(it);
        } else {
            ++it;
        }
    }

    m_entries.clear();
    m_entries.reserve(columns.size());
    m_collapsedCount = 0;
    for (BoardColumn* column : columns) {
        RowEntry entry{column, column->isCollapsed()};
        // A column that has just opened grows out of its strip.
        if (!widthsBefore.isEmpty() && !entry.collapsed)
            entry.widthBefore = widthsBefore.value(column, BoardMetrics::CollapsedColumnWidth);
        m_collapsedCount += entry.collapsed ? 1 : 0;
        m_entries << entry;
    }
    m_rowChanged = true;
    if (widthsBefore.isEmpty()) {
        m_widthSpring->stop();
        setWidthProgress(1);
    } else {
        setWidthProgress(0);
        m_widthSpring->animateTo(1, Spring{0.35, 0.82});
    }
    m_overlay->raise();
    showColorPopover();
}

int BoardView::expandedColumnWidth() const
{
    // Whole pixels, rounded down, so a row that fits never spills over by a fraction.
    return int(std::floor(m_widths.expanded));
}

bool BoardView::isAnimatingWidths() const
{
    return m_widthSpring->state() == QAbstractAnimation::Running;
}

void BoardView::setWidthProgress(qreal progress)
{
    m_widthProgress = progress;
    applyWidths();
}

void BoardView::applyWidths()
{
    m_widths = boardColumnWidths(width(), int(m_entries.size()), m_collapsedCount);
    const int target = expandedColumnWidth();
    std::vector<int> widths;
    widths.reserve(m_entries.size());
    for (const RowEntry& entry : std::as_const(m_entries)) {
        if (entry.collapsed) {
            widths.push_back(BoardMetrics::CollapsedColumnWidth);
            continue;
        }
        const int from = entry.widthBefore < 0 ? target : entry.widthBefore;
        widths.push_back(std::max(0, int(std::lround(from + (target - from) * m_widthProgress))));
    }
    m_geometry.setWidths(std::move(widths));
    m_scrollArea->setHorizontalScrollBarPolicy(m_widths.showsScrollBar ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
    sizeRow();
    placeFrames();
}

void BoardView::sizeRow()
{
    const QSize visible = m_scrollArea->viewport()->size();
    m_row->resize(std::max(visible.width(), m_geometry.totalWidth()), visible.height());
}

void BoardView::placeFrames()
{
    using namespace BoardMetrics;
    // What is in sight, and a column's width either side, ready to scroll in.
    const int left = -m_row->x();
    const auto [first, last] = m_geometry.columnsWithin(
        left - MinimumColumnWidth, left + m_scrollArea->viewport()->width() + MinimumColumnWidth);
    const int height = std::max(0, m_row->height() - 2 * RowMargin);
    ++m_placement;
    QList<ColumnFrame*> shown;
    shown.reserve(last - first);
    for (int i = first; i < last; ++i) {
        const RowEntry& entry = m_entries[i];
        ColumnFrame* frame = viewFor(entry);
        if (!entry.collapsed)
            frame->setFixedWidth(m_geometry.width(i));
        frame->setGeometry(m_geometry.left(i), RowMargin, m_geometry.width(i), height);
        shown << frame;
    }
    if (m_rowChanged || shown != m_frames) {
        m_rowChanged = false;
        const QSet<ColumnFrame*> staying(shown.cbegin(), shown.cend());
        for (ColumnFrame* frame : std::as_const(m_frames)) {
            if (!staying.contains(frame))
                frame->hide();
        }
        m_frames = shown;
        for (ColumnFrame* frame : std::as_const(m_frames))
            frame->show();
        // A finished column, with the goose it holds, lies in front of its neighbours.
        for (ColumnFrame* frame : std::as_const(m_frames)) {
            if (frame->isFinished())
                frame->raise();
        }
        m_overlay->setFrames(m_frames);
        releaseUnusedViews();
    }
    m_overlay->refresh();
}

ColumnFrame* BoardView::viewFor(const RowEntry& entry)
{
    ColumnViews& views = m_views[entry.column];
    views.lastShown = m_placement;
    if (entry.collapsed) {
        if (!views.collapsed)
            views.collapsed = new CollapsedColumnView(*entry.column, m_state, m_hooks, m_row);
        if (views.expanded)
            views.expanded->hide();
        return views.collapsed;
    }
    if (!views.expanded)
        views.expanded = new BoardColumnView(*entry.column, m_state, m_hooks, m_row);
    if (views.collapsed)
        views.collapsed->hide();
    return views.expanded;
}

void BoardView::releaseUnusedViews()
{
    // A drag may have started from a view out of reach, or hover over one: they stay
    // until it ends.
    if (m_state.draggedGame() || m_state.draggedColumn())
        return;
    std::vector<std::pair<quint64, const BoardColumn*>> unused;
    for (auto it = m_views.cbegin(); it != m_views.cend(); ++it) {
        if (it->lastShown != m_placement)
            unused.emplace_back(it->lastShown, it.key());
    }
    if (unused.size() <= kKeptUnusedColumns)
        return;
    // The most recently shown stay.
    std::sort(unused.begin(), unused.end(), std::greater<>());
    for (size_t i = kKeptUnusedColumns; i < unused.size(); ++i)
        discardViews(m_views.take(unused[i].second));
}

void BoardView::discardViews(const ColumnViews& views)
{
    for (ColumnFrame* frame : {static_cast<ColumnFrame*>(views.expanded), static_cast<ColumnFrame*>(views.collapsed)}) {
        if (frame) {
            frame->hide();
            frame->deleteLater();
        }
    }
}

void BoardView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scrollArea->setGeometry(rect());
    applyWidths();
}

bool BoardView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (auto* target = qobject_cast<QWidget*>(watched); target && isDragging()) {
            auto& drag = static_cast<QDragMoveEvent&>(*event);
            followDrag(*target, drag);
            if (target == m_scrollArea->viewport()) {
                // Where a column's own target refused the drag, Qt offers it to the
                // viewport: that target's answer stands.
                if (const QPoint inRow = m_row->mapFrom(target, drag.position().toPoint()); columnTargetAt(inRow))
                    refuseHere(drag);
                else
                    dragOverRow(drag, inRow);
                return true;
            }
        }
        break;
    case QEvent::DragLeave:
        if (watched == m_scrollArea->viewport())
            leaveRow();
        // Leaving one widget of the board for another, the drag still holds its place;
        // leaving the window, it does not.
        if (watched->isWindowType())
            m_dragScrollTicks.cancel();
        break;
    case QEvent::Drop:
        m_dragScrollTicks.cancel();
        if (watched == m_scrollArea->viewport() && isDragging()) {
            auto& drop = static_cast<QDropEvent&>(*event);
            if (const QPoint inRow = m_row->mapFrom(m_scrollArea->viewport(), drop.position().toPoint());
                columnTargetAt(inRow))
                drop.ignore();
            else
                dropOnRow(drop, inRow);
            return true;
        }
        break;
    default:
        break;
    }
    if (watched == m_scrollArea->viewport() && event->type() == QEvent::Resize) {
        m_overlay->setGeometry(m_scrollArea->viewport()->rect());
        sizeRow();
    }
    // Scrolled or resized: other columns come into reach.
    if (watched == m_row && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeFrames();
    // The columns moved or changed size: the feedback follows them.
    if ((watched == m_row || watched == m_scrollArea->viewport())
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::LayoutRequest))
        QMetaObject::invokeMethod(m_overlay, &BoardOverlay::refresh, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void BoardView::watchDrags()
{
    // A drag goes to whichever widget lies under it, mostly the columns' own: the program's
    // filter sees them all, and is there only while one of the board's drags runs.
    if (isDragging()) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        m_dragScrollTicks.cancel();
    }
}

bool BoardView::isDragging() const
{
    return m_state.draggedGame() || m_state.draggedColumn();
}

void BoardView::followDrag(QWidget& target, const QDropEvent& event)
{
    const QPointF position = event.position();
    m_dragPointer = {target.mapToGlobal(position), event.buttons(), event.modifiers()};
    QWidget* viewport = m_scrollArea->viewport();
    const bool overBoard = &target == viewport || viewport->isAncestorOf(&target);
    m_dragScrollStep =
        overBoard ? dragScrollStep(target.mapTo(viewport, position.toPoint()).x(), viewport->width()) : 0;
    if (m_dragScrollStep == 0)
        m_dragScrollTicks.cancel();
    else if (m_dragScrollTicks.pending() == 0)
        scheduleDragScroll();
}

QWidget* BoardView::columnTargetAt(const QPoint& inRow) const
{
    for (QWidget* widget = m_row->childAt(inRow); widget && widget != m_row; widget = widget->parentWidget()) {
        if (widget->acceptDrops())
            return widget;
    }
    return nullptr;
}

ColumnFrame* BoardView::catchingColumn(const QPoint& inRow) const
{
    // In a gap, only while the row scrolls: a column is about to come under the pointer.
    // In a margin, or on a part of a column that takes no drag (the nearest column then),
    // always.
    const bool inGap = !m_row->childAt(inRow) && !m_geometry.isInMargin(inRow.x(), inRow.y(), m_row->height());
    if (inGap && m_dragScrollStep == 0)
        return nullptr;
    const int nearest = m_geometry.nearestColumn(inRow.x());
    return nearest < 0 ? nullptr : frameFor(m_entries[nearest].column);
}

void BoardView::dragOverRow(QDragMoveEvent& drag, const QPoint& inRow)
{
    ColumnFrame* column = catchingColumn(inRow);
    const bool entering = column != m_catchingColumn;
    if (entering)
        leaveRow();
    DragContent accepted{};
    const std::unique_ptr<DropDelegate> delegate = column ? column->dropCatcher(&accepted) : nullptr;
    if (!delegate || !carries(drag.mimeData(), accepted) || !delegate->validateDrop()) {
        refuseHere(drag);
        return;
    }
    m_catchingColumn = column;
    if (entering) {
        delegate->dropEntered();
        // Come from the column itself, whose own target has just been left: its clear,
        // a moment from now, would undo this one's feedback, which is said again after it.
        QTimer::singleShot(DropDelegate::ExitClearDelayMs, this, [this, column = QPointer<ColumnFrame>(column)] {
            if (column && column == m_catchingColumn) {
                if (const std::unique_ptr<DropDelegate> again = column->dropCatcher())
                    again->dropEntered();
            }
        });
    }
    updateDrop(drag, *delegate, column->mapFrom(m_row, inRow));
}

void BoardView::leaveRow()
{
    const QPointer<ColumnFrame> left = std::exchange(m_catchingColumn, nullptr);
    if (!left)
        return;
    // Gone into the column itself, the drag is that column's own target's, which has
    // just taken it on: an exit would undo it. Where the drag went is known once the
    // widget it went to has heard of it.
    QTimer::singleShot(0, this, [this, left] {
        if (!left || left == m_catchingColumn)
            return;
        if (isDragging() && left->rect().contains(left->mapFromGlobal(m_dragPointer.globalPosition.toPoint())))
            return;
        if (const std::unique_ptr<DropDelegate> delegate = left->dropCatcher())
            delegate->dropExited();
    });
}

void BoardView::dropOnRow(QDropEvent& drop, const QPoint& inRow)
{
    m_catchingColumn = nullptr;
    ColumnFrame* column = catchingColumn(inRow);
    DragContent accepted{};
    const std::unique_ptr<DropDelegate> delegate = column ? column->dropCatcher(&accepted) : nullptr;
    if (delegate && carries(drop.mimeData(), accepted))
        performDrop(drop, *delegate);
    else
        drop.ignore();
}

void BoardView::scheduleDragScroll()
{
    m_dragScrollTicks.after(BoardMetrics::DragScrollIntervalMs / 1000.0, [this] { dragScroll(); });
}

void BoardView::dragScroll()
{
    QScrollBar* bar = m_scrollArea->horizontalScrollBar();
    const int before = bar->value();
    bar->setValue(before + m_dragScrollStep);
    if (bar->value() == before)
        return; // as far as it goes
    scheduleDragScroll();
    askDragAgain();
}

// The row moved under a pointer that stays where it is. Qt looks for what lies under a
// drag only when the pointer moves, and at the release drops only if the last answer took
// the drag: left alone, the target that scrolled away would stay the target, and its
// answer would decide the release wherever the pointer now rests. So the drag is told
// that the pointer moved to where it is, as the pointer tells it: Qt asks the window
// again, which leaves the old target for the one there now, and the release goes by that
// one's answer. The pointer's place is asked of the platform: one worked out again from the
// last drag event would creep off it at each step, by the rounding of a scaled screen.
// Outside a drag the move goes to the board, which takes none.
void BoardView::askDragAgain()
{
    const QPoint global = QCursor::pos();
    QMouseEvent move(QEvent::MouseMove, mapFromGlobal(global), global, Qt::NoButton, m_dragPointer.buttons,
                     m_dragPointer.modifiers);
    QCoreApplication::sendEvent(this, &move);
}

void BoardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), BoardStyle::withAlpha(BoardStyle::windowBackground(palette()), 0.4));
}

void BoardView::showColorPopover()
{
    BoardColumn* column = m_state.columnForColorPicker();
    BoardColumnView* view = column ? columnView(column) : nullptr;
    if (!view || !view->isVisible()) {
        if (m_colorPopover->isVisible())
            m_colorPopover->hide();
        return;
    }
    if (m_colorPopover->isVisible() && m_colorPopover->column() == column)
        return;
    m_colorPopover->showFor(*column, view->header()->gearButton());
}

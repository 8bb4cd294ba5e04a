#include "board/board_view.h"

#include "board/board_column_view.h"
#include "board/board_overlay.h"
#include "board/board_style.h"
#include "board/collapsed_column_view.h"
#include "board/column_color_popover.h"
#include "board/column_header.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "store/model_context.h"
#include "widgets/spring_animation.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QToolButton>

#include <cmath>

BoardView::BoardView(ContentViewState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_scrollArea(new QScrollArea(this))
    , m_row(new QWidget)
    , m_rowLayout(new QHBoxLayout(m_row))
    , m_overlay(nullptr)
    , m_colorPopover(new ColumnColorPopover(state, this))
    , m_widthSpring(new SpringAnimation(this, "widthProgress", this))
{
    m_rowLayout->setContentsMargins(BoardMetrics::RowMargin, BoardMetrics::RowMargin, BoardMetrics::RowMargin,
                                    BoardMetrics::RowMargin);
    m_rowLayout->setSpacing(BoardMetrics::ColumnSpacing);
    m_row->setAutoFillBackground(false);

    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // The detail behind the board takes the keys; a focused scroll area would scroll with them.
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->viewport()->setAutoFillBackground(false);
    m_scrollArea->setWidget(m_row);

    m_overlay = new BoardOverlay(state, m_scrollArea->viewport());
    m_scrollArea->viewport()->installEventFilter(this);
    m_row->installEventFilter(this);
    connect(m_scrollArea->horizontalScrollBar(), &QScrollBar::valueChanged, m_overlay, &BoardOverlay::refresh);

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
    m_widthsBefore.clear();
    if (animated && isVisible()) {
        for (const ColumnFrame* frame : std::as_const(m_frames)) {
            if (qobject_cast<const BoardColumnView*>(frame) && frame->isVisible())
                m_widthsBefore.insert(frame, frame->width());
        }
    }

    // Views of columns that left the board go with them, once the event that removed
    // the column (a menu entry of the view itself, perhaps) is over.
    const QSet<const BoardColumn*> onBoard(columns.cbegin(), columns.cend());
    for (auto it = m_views.begin(); it != m_views.end();) {
        if (!onBoard.contains(it.key())) {
            for (ColumnFrame* frame :
                 {static_cast<ColumnFrame*>(it->expanded), static_cast<ColumnFrame*>(it->collapsed)}) {
                if (frame) {
                    frame->hide();
                    frame->deleteLater();
                }
            }
            it = m_views.erase(it);
        } else {
            ++it;
        }
    }

    // From the end, so that no item left behind has to move up.
    for (int i = m_rowLayout->count(); i-- > 0;)
        delete m_rowLayout->takeAt(i);
    m_frames.clear();
    for (BoardColumn* column : columns) {
        ColumnViews& views = m_views[column];
        ColumnFrame* shown = nullptr;
        if (column->isCollapsed()) {
            if (!views.collapsed)
                views.collapsed = new CollapsedColumnView(*column, m_state, m_hooks, m_row);
            shown = views.collapsed;
            if (views.expanded)
                views.expanded->hide();
        } else {
            if (!views.expanded)
                views.expanded = new BoardColumnView(*column, m_state, m_hooks, m_row);
            shown = views.expanded;
            if (views.collapsed)
                views.collapsed->hide();
        }
        m_rowLayout->addWidget(shown);
        m_frames << shown;
    }
    m_rowLayout->addStretch(1);
    // A frame shown into the visible row lays the whole row out again; with thousands of
    // columns that is thousands of passes over thousands of frames. The row is laid out
    // once, when every frame is shown.
    m_rowLayout->setEnabled(false);
    for (ColumnFrame* frame : std::as_const(m_frames))
        frame->show();
    m_rowLayout->setEnabled(true);
    m_rowLayout->activate();
    // A finished column, with the goose it holds, lies in front of its neighbours.
    for (ColumnFrame* frame : std::as_const(m_frames)) {
        if (frame->isFinished())
            frame->raise();
    }
    m_overlay->setFrames(m_frames);
    m_overlay->raise();
    if (m_widthsBefore.isEmpty()) {
        m_widthSpring->stop();
        m_widthProgress = 1;
        applyWidths();
    } else {
        // A column that has just opened grows out of its strip.
        for (const ColumnFrame* frame : std::as_const(m_frames)) {
            if (qobject_cast<const BoardColumnView*>(frame) && !m_widthsBefore.contains(frame))
                m_widthsBefore.insert(frame, BoardMetrics::CollapsedColumnWidth);
        }
        setWidthProgress(0);
        m_widthSpring->animateTo(1, Spring{0.35, 0.82});
    }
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
    int collapsed = 0;
    for (const ColumnFrame* frame : std::as_const(m_frames))
        collapsed += qobject_cast<const CollapsedColumnView*>(frame) ? 1 : 0;
    m_widths = boardColumnWidths(width(), int(m_frames.size()), collapsed);
    const int target = expandedColumnWidth();
    for (ColumnFrame* frame : std::as_const(m_frames)) {
        if (!qobject_cast<BoardColumnView*>(frame))
            continue;
        const int from = m_widthsBefore.value(frame, target);
        frame->setFixedWidth(std::max(0, int(std::lround(from + (target - from) * m_widthProgress))));
    }
    m_scrollArea->setHorizontalScrollBarPolicy(m_widths.showsScrollBar ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
}

void BoardView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scrollArea->setGeometry(rect());
    applyWidths();
}

bool BoardView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scrollArea->viewport() && event->type() == QEvent::Resize)
        m_overlay->setGeometry(m_scrollArea->viewport()->rect());
    // The columns moved or changed size: the feedback follows them.
    if ((watched == m_row || watched == m_scrollArea->viewport())
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::LayoutRequest))
        QMetaObject::invokeMethod(m_overlay, &BoardOverlay::refresh, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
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

#include "board/card_list_view.h"

#include "board/board_hooks.h"
#include "board/board_metrics.h"
#include "board/board_style.h"
#include "board/card_actions.h"
#include "board/game_card_delegate.h"
#include "board/game_list_model.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "model/color_hex.h"
#include "model/game.h"
#include "widgets/animated_value.h"
#include "widgets/overlay_scroll_bar.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QtMath>

namespace {

constexpr int kSpinnerIntervalMs = 80;
constexpr qreal kLineHeight = 4;
constexpr qreal kLineShift = 6;

} // namespace

CardListView::CardListView(BoardColumn& column, ContentViewState& state, GameListModel& model,
                           const BoardHooks& hooks, QWidget* parent)
    : QAbstractItemView(parent)
    , m_column(column)
    , m_state(state)
    , m_model(model)
    , m_hooks(hooks)
    , m_delegate(new GameCardDelegate(state, model, column, this))
    , m_selectMode(new AnimatedValue(state.isSelectModeActive() ? 1 : 0, 200, QEasingCurve::InOutQuad, this))
    , m_lineBelow(new AnimatedValue(state.dropTargetIsBelow() ? 1 : 0, 150, QEasingCurve::InOutQuad, this))
    , m_spinnerTimer(new QTimer(this))
{
    setModel(&model);
    // A new order is laid out at once, not on the next turn, so the repaint it asks for is
    // the only one.
    connect(&model, &QAbstractItemModel::modelReset, this, &CardListView::executeDelayedItemsLayout);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(GameCardDelegate::RowHeight / 3);
    // Over the cards' outer gap, so a narrow column keeps its cards' text room.
    OverlayScrollBar::install(*this);
    setMouseTracking(true);
    // The column's tint shows through; the list's inset of 8 is split between this margin
    // and the gap that each card row keeps above and below its card.
    viewport()->setAutoFillBackground(false);
    setViewportMargins(0, 8 - GameCardDelegate::CardGap / 2, 0, 8 - GameCardDelegate::CardGap / 2);

    updateCoverSize();
    m_delegate->setRowWidth(viewport()->width());
    m_delegate->setSelectModeProgress(m_selectMode->value());
    connect(m_selectMode, &AnimatedValue::valueChanged, this, [this](qreal progress) {
        // The cards take the circle's room (and their heights with it) as it starts to
        // come, and give it back once it has gone.
        const bool roomChanges = (progress > 0) != (m_delegate->selectModeProgress() > 0);
        m_delegate->setSelectModeProgress(progress);
        if (roomChanges)
            layOutCardsAnew();
        viewport()->update();
    });
    connect(&state, &ContentViewState::isSelectModeActiveChanged, this,
            [this](bool active) { m_selectMode->moveTo(active ? 1 : 0, isVisible()); });
    const auto repaint = [this] { viewport()->update(); };
    connect(&state, &ContentViewState::selectedGameChanged, this, [this](Game* game) {
        viewport()->update();
        // The arrow keys walk the selection through the column: it stays in sight.
        if (const int row = m_model.rowOf(game); row >= 0)
            scrollTo(m_model.index(row), QAbstractItemView::EnsureVisible);
    });
    connect(&state, &ContentViewState::selectedGameIDsChanged, this, repaint);
    connect(&state, &ContentViewState::isFilterActiveCacheChanged, this, repaint);

    connect(m_lineBelow, &AnimatedValue::valueChanged, this, &CardListView::updateInsertionLine);
    connect(&state, &ContentViewState::dropTargetIsBelowChanged, this, [this](bool below) {
        m_lineBelow->moveTo(below ? 1 : 0, isVisible());
        updateInsertionLine();
    });
    connect(&state, &ContentViewState::dropTargetGameChanged, this, &CardListView::updateInsertionLine);
    connect(&state, &ContentViewState::draggedGameChanged, this, &CardListView::updateInsertionLine);

    m_spinnerTimer->setInterval(kSpinnerIntervalMs);
    connect(m_spinnerTimer, &QTimer::timeout, this, &CardListView::turnSpinners);

    viewport()->setAcceptDrops(true);
    m_autoScrollTimer.setInterval(BoardMetrics::DragScrollIntervalMs);
    connect(&m_autoScrollTimer, &QTimer::timeout, this, &CardListView::autoScroll);
}

QRectF CardListView::insertionLineRect() const
{
    const Game* target = m_state.dropTargetGame();
    // Only a custom order has a place between two cards; never on the dragged card itself.
    if (!target || target == m_state.draggedGame() || m_column.sortOption() != SortOption::Manual)
        return {};
    const int row = m_model.rowOf(target);
    if (row < 0)
        return {};
    const QRectF card = GameCardDelegate::cardRect(visualRect(m_model.index(row)));
    const qreal above = card.top() - kLineShift;
    const qreal below = card.bottom() - kLineHeight + kLineShift;
    const qreal top = above + (below - above) * m_lineBelow->value();
    return QRectF(card.left(), top, card.width(), kLineHeight);
}

void CardListView::updateInsertionLine()
{
    const QRectF line = insertionLineRect();
    const QRectF glow = line.adjusted(-8, -8, 8, 8);
    viewport()->update(m_lastLine.toAlignedRect());
    viewport()->update(glow.toAlignedRect());
    m_lastLine = line.isEmpty() ? QRectF() : glow;
}

void CardListView::updateCoverSize()
{
    const qreal ratio = viewport()->devicePixelRatioF();
    m_model.setCoverSize(QSize(qCeil(GameCardDelegate::CoverWidth * ratio), qCeil(GameCardDelegate::CoverHeight * ratio)));
}

int CardListView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

QRect CardListView::visualRect(const QModelIndex& index) const
{
    const_cast<CardListView*>(this)->executeDelayedItemsLayout();
    const int row = index.row();
    if (!index.isValid() || row >= m_rows.count())
        return {};
    return QRect(0, m_rows.top(row) - verticalOffset(), viewport()->width(), m_rows.height(row));
}

QModelIndex CardListView::indexAt(const QPoint& point) const
{
    const_cast<CardListView*>(this)->executeDelayedItemsLayout();
    if (point.x() < 0 || point.x() >= viewport()->width())
        return {};
    const int row = m_rows.rowAt(point.y() + verticalOffset());
    return row < 0 ? QModelIndex() : m_model.index(row);
}

std::pair<int, int> CardListView::visibleRows() const
{
    if (m_rows.count() == 0 || viewport()->height() <= 0)
        return {0, -1};
    const int top = verticalOffset();
    const int first = std::max(m_rows.rowAt(top), 0);
    const int last = m_rows.rowAt(top + viewport()->height() - 1);
    return {first, last < 0 ? m_rows.count() - 1 : last};
}

void CardListView::layOutCardsNow()
{
    m_rows.reset(m_model.rowCount(), [this](int row) { return m_delegate->rowHeight(row); });
    rowsMoved();
}

void CardListView::rowsMoved()
{
    updateGeometries();
    viewport()->update();
}

void CardListView::updateGeometries()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, std::max(0, m_rows.total() - viewport()->height()));
    QAbstractItemView::updateGeometries();
}

void CardListView::layOutCardsAnew()
{
    // The cards that were in view are measured first, so the estimate for the others
    // comes from them, and the first of them stays where it was.
    const auto [first, last] = visibleRows();
    const int firstTop = visualRect(m_model.index(first)).top();
    m_delegate->measureRows(first, last);
    layOutCardsNow();
    if (first <= last)
        keepInPlace(first, firstTop);
}

void CardListView::keepInPlace(int row, int top)
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + visualRect(m_model.index(row)).top() - top);
}

bool CardListView::measureRows(int first, int last)
{
    if (m_delegate->measureRows(first, last)) {
        layOutCardsNow();
        return true;
    }
    if (!m_rows.update(first, last, [this](int row) { return m_delegate->rowHeight(row); }))
        return false;
    rowsMoved();
    return true;
}

void CardListView::measureShownCards()
{
    if (m_isMeasuring)
        return;
    const QScopedValueRollback guard(m_isMeasuring, true);
    // A card that is not as tall as its estimate moves others into view or out of it:
    // those are measured on the next pass. Each pass measures cards for good, so a few
    // passes settle any screen.
    QScrollBar* bar = verticalScrollBar();
    for (int pass = 0; pass < 8; ++pass) {
        const auto [first, last] = visibleRows();
        // A card in view that was measured before stays where it is: the list scrolled
        // up over cards not seen yet, whose heights move the cards below them. A list
        // scrolled to its end stays at its end.
        const bool atEnd = bar->value() > 0 && bar->value() == bar->maximum();
        int anchor = first;
        while (anchor <= last && !m_delegate->isMeasured(anchor))
            ++anchor;
        const int anchorTop = visualRect(m_model.index(anchor)).top();
        if (!measureRows(first, last))
            return;
        if (atEnd)
            bar->setValue(bar->maximum());
        else if (anchor <= last)
            keepInPlace(anchor, anchorTop);
    }
}

void CardListView::doItemsLayout()
{
    QAbstractItemView::doItemsLayout(); // ends the wait for a delayed layout
    layOutCardsNow();
    measureShownCards();
}

void CardListView::scrollContentsBy(int dx, int dy)
{
    QAbstractItemView::scrollContentsBy(dx, dy);
    measureShownCards();
}

void CardListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    executeDelayedItemsLayout();
    const int row = index.row();
    if (!index.isValid() || row >= m_rows.count())
        return;
    // The card scrolled to and those that may stand beside it on screen are measured
    // first, so that it lands where it is asked to.
    if (!m_isMeasuring) {
        const int around = viewport()->height() / GameCardDelegate::RowHeight + 1;
        const QScopedValueRollback guard(m_isMeasuring, true);
        measureRows(row - around, std::min(row + around, m_rows.count() - 1));
    }
    const int top = m_rows.top(row);
    const int bottom = top + m_rows.height(row);
    const int room = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    switch (hint) {
    case EnsureVisible:
        if (top < bar->value())
            bar->setValue(top);
        else if (bottom > bar->value() + room)
            bar->setValue(std::min(top, bottom - room));
        break;
    case PositionAtTop:
        bar->setValue(top);
        break;
    case PositionAtBottom:
        bar->setValue(bottom - room);
        break;
    case PositionAtCenter:
        bar->setValue(top - (room - (bottom - top)) / 2);
        break;
    }
}

bool CardListView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize: {
        // A card's height follows the list's width: the cards are laid out afresh before
        // the list paints at a new width, not a turn later with a frame of overlapping
        // cards.
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width()) {
            m_delegate->setRowWidth(resize->size().width());
            layOutCardsAnew();
        }
        const bool handled = QAbstractItemView::viewportEvent(event);
        updateGeometries();
        measureShownCards(); // a taller list shows more cards
        return handled;
    }
    case QEvent::Paint:
        // Whatever brought cards into view or changed them, they are measured before
        // they are drawn.
        executeDelayedItemsLayout();
        measureShownCards();
        break;
    default:
        break;
    }
    return QAbstractItemView::viewportEvent(event);
}

void CardListView::paintEvent(QPaintEvent* event)
{
    // The rows on screen keep their failed covers; the others will try again.
    const auto [first, last] = visibleRows();
    m_model.setVisibleRows(first, last);
    updateCoverSize(); // the window may have moved to a screen of another pixel ratio

    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m_model.index(row);
        option.rect = visualRect(index);
        if (option.rect.intersects(event->rect()))
            m_delegate->paint(&painter, option, index);
    }

    const QRectF line = insertionLineRect();
    if (!line.isEmpty()) {
        painter.setRenderHint(QPainter::Antialiasing);
        BoardStyle::fillWithGlow(painter, line, colorFromHex(m_column.colorHex()), 6);
    }

    // The spinners turn only while a cover on screen loads; the last one to arrive
    // repaints its card, which stops them.
    if (m_delegate->takePaintedLoadingCover()) {
        if (!m_spinnerTimer->isActive())
            m_spinnerTimer->start();
    } else if (!m_model.isAnyCoverLoading()) {
        m_spinnerTimer->stop();
    }
}

// Every cover on screen is painted again while any of the column's covers loads: the
// ones still loading turn, the others are blitted from their kept thumbnails.
void CardListView::turnSpinners()
{
    if (!m_model.isAnyCoverLoading()) {
        m_spinnerTimer->stop();
        return;
    }
    const auto [first, last] = visibleRows();
    for (int row = first; row <= last; ++row)
        viewport()->update(m_delegate->partsOf(visualRect(m_model.index(row)), row).cover.toAlignedRect());
}

void CardListView::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton ? QPersistentModelIndex(indexAt(event->position().toPoint()))
                                                  : QPersistentModelIndex();
    m_dragStart.press(*event);
    event->accept();
}

void CardListView::mouseMoveEvent(QMouseEvent* event)
{
    // No rubber band and no drag selection: the board has its own selection. In select
    // mode a card does not drag, and letting go still counts as a click.
    event->accept();
    if (m_pressed.isValid() && !m_state.isSelectModeActive() && m_dragStart.movedFarEnough(*event))
        startCardDrag(event->position().toPoint());
}

void CardListView::startCardDrag(const QPoint& pos)
{
    const QModelIndex index = m_pressed;
    m_pressed = QPersistentModelIndex(); // a drag is no click
    m_dragStart.reset();
    Game* game = m_model.gameAt(index.row());
    if (!game)
        return;
    std::unique_ptr<QMimeData> payload = gameDragProvider(m_state, *game);
    if (!payload)
        return;

    // The card as it is drawn, without its row's gaps.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    const QRectF card = GameCardDelegate::cardRect(option.rect);
    const qreal ratio = devicePixelRatioF();
    QPixmap picture((card.size() * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.translate(-card.topLeft());
        m_delegate->paint(&painter, option, index);
    }
    runDrag(*this, std::move(payload), picture, pos - card.topLeft().toPoint(), m_state);
}

void CardListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click is two clicks, each handled on release.
    mousePressEvent(event);
}

void CardListView::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool isClick = event->button() == Qt::LeftButton && index.isValid() && index == m_pressed;
    m_pressed = QPersistentModelIndex();
    event->accept();
    if (!isClick)
        return;
    Game* game = m_model.gameAt(index.row());
    const bool onCover = m_delegate->partsOf(visualRect(index), index.row()).cover.contains(event->position());
    if (onCover && m_model.cover(index.row()).phase == GameListModel::CoverPhase::Failure) {
        m_model.retryCover(index.row());
        return;
    }
    handleCardTap(m_state, *game);
}

void CardListView::contextMenuEvent(QContextMenuEvent* event)
{
    if (Game* game = m_model.gameAt(indexAt(event->pos()).row()))
        Q_EMIT cardMenuRequested(game, event->globalPos());
    event->accept();
}

Game* CardListView::cardTargetAt(const QPoint& pos) const
{
    // Only a custom order has places between cards; elsewhere the whole list is the body.
    if (m_column.sortOption() != SortOption::Manual)
        return nullptr;
    return m_model.gameAt(indexAt(pos).row());
}

std::unique_ptr<DropDelegate> CardListView::dropDelegate(Game* card)
{
    if (card)
        return std::make_unique<GameDropDelegate>(m_state, m_column, *card, m_hooks.triggerGoose);
    return std::make_unique<ColumnGameDropDelegate>(m_state, m_column, m_hooks.triggerGoose);
}

QPointF CardListView::targetLocation(Game* card, const QPoint& pos) const
{
    const int row = card ? m_model.rowOf(card) : -1;
    if (row < 0)
        return pos;
    return QPointF(pos) - GameCardDelegate::cardRect(visualRect(m_model.index(row))).topLeft();
}

std::unique_ptr<DropDelegate> CardListView::hoverAt(const QPoint& pos)
{
    m_dragPos = pos;
    Game* card = cardTargetAt(pos);
    if (card != m_hoveredCard.data()) {
        dropDelegate(m_hoveredCard)->dropExited();
        m_hoveredCard = card;
        dropDelegate(card)->dropEntered();
    }
    return dropDelegate(card);
}

void CardListView::dragEnterEvent(QDragEnterEvent* event)
{
    const QPoint pos = event->position().toPoint();
    Game* card = cardTargetAt(pos);
    m_isDragInside = enterDrop(*event, DragContent::Text, *dropDelegate(card));
    m_hoveredCard = m_isDragInside ? card : nullptr;
    m_dragPos = pos;
}

void CardListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_isDragInside) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    updateDrop(*event, *hoverAt(pos), targetLocation(m_hoveredCard, pos));
    const bool nearEdge = dragScrollStep(m_dragPos.y(), viewport()->height(), autoScrollMargin()) != 0;
    if (nearEdge && !m_autoScrollTimer.isActive())
        m_autoScrollTimer.start();
}

void CardListView::dragLeaveEvent(QDragLeaveEvent*)
{
    m_autoScrollTimer.stop();
    if (m_isDragInside)
        dropDelegate(m_hoveredCard)->dropExited();
    m_isDragInside = false;
    m_hoveredCard = nullptr;
}

void CardListView::dropEvent(QDropEvent* event)
{
    m_autoScrollTimer.stop();
    if (!m_isDragInside) {
        event->ignore();
        return;
    }
    performDrop(*event, *hoverAt(event->position().toPoint()));
    m_isDragInside = false;
    m_hoveredCard = nullptr;
}

// A drag that rests near the top or bottom edge scrolls the list under it, and the card
// that comes under the pointer becomes the target.
void CardListView::autoScroll()
{
    QScrollBar* bar = verticalScrollBar();
    const int step = dragScrollStep(m_dragPos.y(), viewport()->height(), autoScrollMargin());
    const int before = bar->value();
    if (m_isDragInside && step != 0)
        bar->setValue(before + step);
    if (!m_isDragInside || bar->value() == before) {
        m_autoScrollTimer.stop();
        return;
    }
    if (const std::unique_ptr<DropDelegate> delegate = hoverAt(m_dragPos); delegate->validateDrop())
        delegate->dropUpdated(targetLocation(m_hoveredCard, m_dragPos));
}

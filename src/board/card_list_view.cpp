#include "board/card_list_view.h"

#include "board/animated_value.h"
#include "board/board_style.h"
#include "board/card_actions.h"
#include "board/column_cards_model.h"
#include "board/game_card_delegate.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "model/color_hex.h"
#include "model/game.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int kSpinnerIntervalMs = 80;
constexpr qreal kLineHeight = 4;
constexpr qreal kLineShift = 6;

} // namespace

CardListView::CardListView(BoardColumn& column, ContentViewState& state, ColumnCardsModel& model, QWidget* parent)
    : QListView(parent)
    , m_column(column)
    , m_state(state)
    , m_model(model)
    , m_delegate(new GameCardDelegate(state, model, column, this))
    , m_selectMode(new AnimatedValue(state.isSelectModeActive() ? 1 : 0, 200, QEasingCurve::InOutQuad, this))
    , m_lineBelow(new AnimatedValue(state.dropTargetIsBelow() ? 1 : 0, 150, QEasingCurve::InOutQuad, this))
{
    setModel(&model);
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(GameCardDelegate::RowHeight / 3);
    setMouseTracking(true);
    // The column's tint shows through; the list's inset of 8 is split between this margin
    // and the gap that each card row keeps above and below its card.
    viewport()->setAutoFillBackground(false);
    setViewportMargins(0, (8 - (GameCardDelegate::RowHeight - GameCardDelegate::CardHeight) / 2), 0,
                       (8 - (GameCardDelegate::RowHeight - GameCardDelegate::CardHeight) / 2));

    m_delegate->setSelectModeProgress(m_selectMode->value());
    connect(m_selectMode, &AnimatedValue::valueChanged, this, [this](qreal progress) {
        m_delegate->setSelectModeProgress(progress);
        viewport()->update();
    });
    connect(&state, &ContentViewState::isSelectModeActiveChanged, this, [this](bool active) {
        if (isVisible())
            m_selectMode->animateTo(active ? 1 : 0);
        else
            m_selectMode->jumpTo(active ? 1 : 0);
    });
    const auto repaint = [this] { viewport()->update(); };
    connect(&state, &ContentViewState::selectedGameChanged, this, repaint);
    connect(&state, &ContentViewState::selectedGameIDsChanged, this, repaint);
    connect(&state, &ContentViewState::isFilterActiveCacheChanged, this, repaint);

    connect(m_lineBelow, &AnimatedValue::valueChanged, this, &CardListView::updateInsertionLine);
    connect(&state, &ContentViewState::dropTargetIsBelowChanged, this, [this](bool below) {
        if (isVisible())
            m_lineBelow->animateTo(below ? 1 : 0);
        else
            m_lineBelow->jumpTo(below ? 1 : 0);
        updateInsertionLine();
    });
    connect(&state, &ContentViewState::dropTargetGameChanged, this, &CardListView::updateInsertionLine);
    connect(&state, &ContentViewState::draggedGameChanged, this, &CardListView::updateInsertionLine);

    m_spinnerTimer.setInterval(kSpinnerIntervalMs);
    connect(&m_spinnerTimer, &QTimer::timeout, this, &CardListView::turnSpinners);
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

std::pair<int, int> CardListView::visibleRows() const
{
    const int first = indexAt(QPoint(viewport()->width() / 2, 0)).row();
    const int last = indexAt(QPoint(viewport()->width() / 2, viewport()->height() - 1)).row();
    return {std::max(first, 0), last < 0 ? m_model.rowCount() - 1 : last};
}

void CardListView::paintEvent(QPaintEvent* event)
{
    // The rows on screen keep their failed covers; the others will try again.
    const auto [first, last] = visibleRows();
    m_model.setVisibleRows(first, last);

    QListView::paintEvent(event);

    const QRectF line = insertionLineRect();
    if (!line.isEmpty()) {
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        BoardStyle::fillWithGlow(painter, line, colorFromHex(m_column.colorHex()), 6);
    }

    if (m_delegate->takePaintedLoadingCover() && !m_spinnerTimer.isActive())
        m_spinnerTimer.start();
}

// Every cover on screen is painted again while any of the column's covers loads: the
// ones still loading turn, the others are blitted from their kept thumbnails.
void CardListView::turnSpinners()
{
    if (!m_model.isAnyCoverLoading()) {
        m_spinnerTimer.stop();
        return;
    }
    const auto [first, last] = visibleRows();
    for (int row = first; row <= last; ++row)
        viewport()->update(m_delegate->coverRect(visualRect(m_model.index(row))).toAlignedRect());
}

void CardListView::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton ? QPersistentModelIndex(indexAt(event->position().toPoint()))
                                                  : QPersistentModelIndex();
    event->accept();
}

void CardListView::mouseMoveEvent(QMouseEvent* event)
{
    // No rubber band and no drag selection: the board has its own selection.
    event->accept();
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
    const bool onCover = m_delegate->coverRect(visualRect(index)).contains(event->position());
    if (onCover && m_model.cover(index.row()).phase == ColumnCardsModel::CoverPhase::Failure) {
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

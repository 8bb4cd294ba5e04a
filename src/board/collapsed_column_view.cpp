/*
 * Draws and drives the collapsed strip of a column. A click expands the column through
 * setColumnCollapsed, and a press that moves far enough starts a column drag. Drag events go to
 * whatever DropDelegate dropCatcher returns, and the strip ignores the drag when there is none.
 * m_matchedCount caches the count of matching games. It is refreshed when the window's matched set
 * changes, when a committed change touches the column's games, and on show. The strip repaints on
 * name, colour and filter-flag changes.
 */
#include "board/collapsed_column_view.h"

#include "board/board_metrics.h"
#include "board/board_style.h"
#include "board/collapsed_name.h"
#include "board/column_commands.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "model/color_hex.h"
#include "store/model_context.h"
#include "widgets/symbol_image.h"

#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kEdgeInset = 16;
constexpr qreal kExpandSymbolSize = 14;

} // namespace

CollapsedColumnView::CollapsedColumnView(BoardColumn& column, ContentViewState& state, const BoardHooks& hooks,
                                         QWidget* parent)
    : ColumnFrame(column, state, hooks, parent)
{
    setAcceptDrops(true);
    setFixedWidth(BoardMetrics::CollapsedColumnWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The count is taken up front so the first paint has it before any signal arrives.
    updateCount();
    connect(state.modelContext(), &ModelContext::changesCommitted, this, &CollapsedColumnView::onChangesCommitted);
    connect(&state, &ContentViewState::cachedMatchedGamesChanged, this, &CollapsedColumnView::updateCount);
    // The count is drawn in a different colour while a filter is active, so the strip repaints
    // when that flag changes.
    connect(&state, &ContentViewState::isFilterActiveCacheChanged, this, qOverload<>(&QWidget::update));
}

bool CollapsedColumnView::isGameDropTarget() const
{
    return isCollapsedGameDropTarget(column(), state());
}

void CollapsedColumnView::expandColumn()
{
    setColumnCollapsed(column(), false);
}

void CollapsedColumnView::showEvent(QShowEvent* event)
{
    updateCount();
    ColumnFrame::showEvent(event);
}

void CollapsedColumnView::onChangesCommitted(const ModelChanges& changes)
{
    // updatedColumns maps a column to a bitmask with one bit per BoardColumn::Field. A column
    // absent from the map yields 0, and nothing is updated.
    const quint32 fields = changes.updatedColumns.value(&column());
    if (fields & (1u << int(BoardColumn::Field::Games)))
        updateCount();
    if (fields & ((1u << int(BoardColumn::Field::Name)) | (1u << int(BoardColumn::Field::ColorHex))))
        update();
}

void CollapsedColumnView::updateCount()
{
    const int count = ::matchedCount(column(), state().cachedMatchedGames());
    // An unchanged count skips the repaint, so the calls from show and from signals cost only the
    // count.
    if (count == m_matchedCount)
        return;
    m_matchedCount = count;
    update();
}

void CollapsedColumnView::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(*event);
    // Accepting the press keeps the following move and release events coming to the strip.
    event->accept();
}

void CollapsedColumnView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!m_drag.movedFarEnough(*event))
        return;
    // Once the press is reset, the release that ends the drag is not taken for a click.
    m_drag.reset(); // a drag is no click
    // The top of the strip stands for it: the whole strip is as tall as the board.
    const QRect shown(0, 0, width(), std::min(height(), 160));
    dragColumn(grab(shown), event->position().toPoint());
}

void CollapsedColumnView::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a press that still stands (no drag began since), the left button, and a
    // release inside the strip; releasing outside expands nothing.
    const bool click = m_drag.isPressed() && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_drag.reset();
    event->accept();
    if (click)
        expandColumn();
}

void CollapsedColumnView::dragEnterEvent(QDragEnterEvent* event)
{
    // Only on enter is `accepted` passed to dropCatcher and on to enterDrop; the later events need
    // just the delegate.
    DragContent accepted{};
    const std::unique_ptr<DropDelegate> delegate = dropCatcher(&accepted);
    if (delegate)
        enterDrop(*event, accepted, *delegate);
    else
        event->ignore();
}

void CollapsedColumnView::dragMoveEvent(QDragMoveEvent* event)
{
    if (const std::unique_ptr<DropDelegate> delegate = dropCatcher())
        updateDrop(*event, *delegate, event->position());
    else
        event->ignore();
}

void CollapsedColumnView::dragLeaveEvent(QDragLeaveEvent*)
{
    // On leave the current delegate, if any, is told that the drop has exited.
    if (const std::unique_ptr<DropDelegate> delegate = dropCatcher())
        delegate->dropExited();
}

void CollapsedColumnView::dropEvent(QDropEvent* event)
{
    if (const std::unique_ptr<DropDelegate> delegate = dropCatcher())
        performDrop(*event, *delegate);
    else
        event->ignore();
}

void CollapsedColumnView::paintEvent(QPaintEvent*)
{
    using namespace BoardStyle;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF strip(rect());
    QPainterPath outline;
    outline.addRoundedRect(strip, CornerRadius, CornerRadius);
    // Clipping to the rounded outline keeps the tint, the symbol and an overlong name inside the
    // rounded corners.
    painter.setClipPath(outline);
    painter.fillRect(strip, withAlpha(colorFromHex(column().colorHex()), 0.12));

    const QColor muted = secondary(palette());
    const qreal ratio = devicePixelRatioF();

    // The expand symbol, turned a quarter of the way round.
    const QPixmap expand =
        symbolImage(QStringLiteral("arrow.up.backward.and.arrow.down.forward"), muted, kExpandSymbolSize, ratio);
    // The symbol's centre sits kEdgeInset plus half the symbol below the top: 16 + 7 = 23.
    const QPointF symbolCentre(strip.center().x(), kEdgeInset + kExpandSymbolSize / 2);
    painter.save();
    // Translating to the centre before rotating turns the symbol in place; save and restore keep
    // that transform from the later drawing.
    painter.translate(symbolCentre);
    painter.rotate(45);
    painter.drawPixmap(QPointF(-kExpandSymbolSize / 2, -kExpandSymbolSize / 2), expand);
    painter.restore();

    // The count in a circle above the bottom inset.
    QFont countFont = captionFont();
    countFont.setWeight(QFont::Bold);
    const QFontMetricsF countMetrics(countFont);
    const QString count = QString::number(m_matchedCount);
    // The diameter is the wider of the text's width and line height, plus 16. For an advance of 8
    // and a height of 14 this gives 30, so short counts get a round circle and long ones a bigger
    // one.
    const qreal diameter = std::max(countMetrics.horizontalAdvance(count), countMetrics.height()) + 16;
    // The circle's bottom sits kEdgeInset above the strip's bottom.
    const QRectF circle(strip.center().x() - diameter / 2, strip.bottom() - kEdgeInset - diameter, diameter, diameter);

    // The name, reading upwards, centred between the symbol and the count; a long name
    // runs over them and is cut only by the strip's outline.
    const QFont nameFont = headlineFont();
    // The name's room starts at the symbol's bottom, 16 + 14 = 30.
    const qreal top = kEdgeInset + kExpandSymbolSize;
    const QPointF nameCentre(strip.center().x(), (top + circle.top()) / 2);
    // Either way from the centre, as far as the strip's farther end.
    const qreal room = 2 * std::max(nameCentre.y(), strip.height() - nameCentre.y());
    const QString name = collapsedNameShown(column().name(), nameFont, room);
    const qreal nameWidth = QFontMetricsF(nameFont).horizontalAdvance(name);
    painter.save();
    painter.translate(nameCentre);
    // After turning by -90 degrees the x axis runs up the strip, so the text rectangle's width
    // lies along the strip and its height across it.
    painter.rotate(-90);
    painter.setFont(nameFont);
    painter.setPen(muted);
    painter.drawText(QRectF(-nameWidth / 2 - 1, -strip.width() / 2, nameWidth + 2, strip.width()), Qt::AlignCenter,
                     name);
    painter.restore();

    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(controlBackground(palette()), 0.6));
    painter.drawEllipse(circle);
    painter.setFont(countFont);
    // The count takes the accent colour while a filter is active, and the muted colour otherwise.
    painter.setPen(state().isFilterActiveCache() ? accent(palette()) : muted);
    painter.drawText(circle, Qt::AlignCenter, count);
}

/*
 * Shows one Top 100 list. LeaderboardListView keeps no geometry of its own: it asks the row
 * delegate's parts where a row's cover, title and badge stand. It then turns presses on them into
 * opening a game, opening the rating field or a cover menu. Hit-testing and painting share that
 * one computation, so what is clicked is what was drawn. LeaderboardPanel puts a heading over a
 * stack that holds both that list and an empty-state page, and shows one of them.
 */
#include "insightsview/leaderboard_panel.h"

#include "insights/leaderboard.h"
#include "insightsview/leaderboard_model.h"
#include "insightsview/leaderboard_row_delegate.h"
#include "model/game.h"
#include "widgets/empty_state_page.h"
#include "widgets/sheet_style.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int RowSpacing = 8;
constexpr int HeadingPadding = 16;
constexpr qreal PanelRadius = 12;

} // namespace

LeaderboardListView::LeaderboardListView(LeaderboardModel& model, QWidget* parent)
    : QListView(parent)
    , m_model(model)
    , m_delegate(new LeaderboardRowDelegate(model, this))
{
    setModel(&model);
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
    // QListView puts its spacing around every item, so half on each row leaves RowSpacing between
    // two rows.
    setSpacing(RowSpacing / 2);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Editing opens only from a badge press in mousePressEvent, so no double click or key
    // elsewhere opens the rating field.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(20);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    // Moves arrive without a button held only with tracking on, and mouseMoveEvent needs them to
    // switch the cursor.
    setMouseTracking(true);
    // The viewport is left unfilled so the rounded panel behind the list shows through.
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
}

QRect LeaderboardListView::coverRect(int row) const
{
    return m_delegate->parts(row, visualRect(m_model.index(row)), font()).cover;
}

QRect LeaderboardListView::titleRect(int row) const
{
    return m_delegate->parts(row, visualRect(m_model.index(row)), font()).title;
}

QRect LeaderboardListView::badgeRect(int row) const
{
    return m_delegate->parts(row, visualRect(m_model.index(row)), font()).badge;
}

// Tests the cover, then the title, then the badge. A point in a row but outside them gives that
// row with Part::None. A point on no row gives the default Hit, row -1.
LeaderboardListView::Hit LeaderboardListView::hitAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return {};
    const LeaderboardRowDelegate::Parts parts = m_delegate->parts(index.row(), visualRect(index), font());
    if (parts.cover.contains(point))
        return {index.row(), Part::Cover};
    if (parts.title.contains(point))
        return {index.row(), Part::Title};
    if (parts.badge.contains(point))
        return {index.row(), Part::Badge};
    return {index.row(), Part::None};
}

void LeaderboardListView::mousePressEvent(QMouseEvent* event)
{
    // Only a left press is remembered; any other button clears it, so its release cannot open a
    // game.
    m_pressed = event->button() == Qt::LeftButton ? hitAt(event->position().toPoint()) : Hit();
    // A badge press in the personal list opens the editor at once and returns before the base
    // handler sees the press.
    if (m_pressed.part == Part::Badge && m_model.isPersonal()) {
        edit(m_model.index(m_pressed.row));
        return;
    }
    QListView::mousePressEvent(event);
}

void LeaderboardListView::mouseReleaseEvent(QMouseEvent* event)
{
    // Taken and cleared before anything else, so every release ends the press whatever it lands
    // on.
    const Hit pressed = std::exchange(m_pressed, {});
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || (pressed.part != Part::Cover && pressed.part != Part::Title))
        return;
    const Hit released = hitAt(event->position().toPoint());
    // A game opens only when press and release land on the same part of the same row: dragging
    // from a cover onto the title, or off the row, opens nothing.
    if (released.row == pressed.row && released.part == pressed.part)
        if (Game* game = m_model.gameAt(released.row))
            Q_EMIT openRequested(game);
}

void LeaderboardListView::mouseMoveEvent(QMouseEvent* event)
{
    const Part part = hitAt(event->position().toPoint()).part;
    viewport()->setCursor(part == Part::Cover || part == Part::Title ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QListView::mouseMoveEvent(event);
}

void LeaderboardListView::contextMenuEvent(QContextMenuEvent* event)
{
    const Hit hit = hitAt(event->pos());
    Game* game = m_model.gameAt(hit.row);
    // Only a row's cover with a game gets a menu; anywhere else the event is dropped with no menu
    // shown.
    if (hit.part != Part::Cover || !game)
        return;
    QMenu menu(this);
    connect(menu.addAction(QStringLiteral("Clear Vertical Cover")), &QAction::triggered, this,
            [game] { clearVerticalCover(*game); });
    // exec runs the menu modally, so the chosen action's slot runs before this handler returns.
    menu.exec(event->globalPos());
}

LeaderboardPanel::LeaderboardPanel(const QString& heading, const QString& emptyText, LeaderboardModel& model,
                                   QWidget* parent)
    : RoundedPanel(PanelRadius, 0.5, parent)
    , m_model(model)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* title = new QLabel(heading, this);
    title->setObjectName(QStringLiteral("heading"));
    title->setFont(SheetStyle::title2(title->font()));
    title->setAlignment(Qt::AlignCenter);
    // Paddings live in the layouts: a label is a frame, and a frame resets its contents
    // margins to its frame's width whenever it is polished.
    layout->addSpacing(HeadingPadding);
    layout->addWidget(title);
    layout->addSpacing(HeadingPadding);

    m_content = new QStackedWidget(this);
    m_list = new LeaderboardListView(model, m_content);
    m_content->addWidget(m_list);
    m_empty = new EmptyStatePage(emptyText, m_content);
    m_content->addWidget(m_empty);
    layout->addWidget(m_content, 1);

    // Only a model reset chooses the page again. The first call picks it for the rows present now.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &LeaderboardPanel::syncEmptyText);
    syncEmptyText();
}

bool LeaderboardPanel::showsEmptyText() const
{
    return m_content->currentWidget() == m_empty;
}

QString LeaderboardPanel::emptyText() const
{
    return m_empty->text();
}

void LeaderboardPanel::syncEmptyText()
{
    // Zero rows shows the notice, any other count the list. The cast gives both branches of the
    // conditional one type.
    m_content->setCurrentWidget(m_model.rowCount() == 0 ? static_cast<QWidget*>(m_empty) : m_list);
}

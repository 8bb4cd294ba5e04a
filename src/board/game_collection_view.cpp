#include "board/game_collection_view.h"

#include "board/board_hooks.h"
#include "board/board_style.h"
#include "board/card_actions.h"
#include "board/game_collection_poster.h"
#include "board/game_list_model.h"
#include "board/game_menu.h"
#include "mainwindow/collection_games.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "model/game.h"
#include "store/model_context.h"
#include "widgets/brindle_image_cache.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QtMath>

namespace {

constexpr int kScrollStep = 48;

// The fields a poster shows besides its title: a change repaints the poster in place.
constexpr quint32 kPosterFields = (1u << int(Game::Field::CoverURL)) | (1u << int(Game::Field::VerticalCoverURL))
    | (1u << int(Game::Field::Column)) | (1u << int(Game::Field::Id));
constexpr quint32 kTitleField = 1u << int(Game::Field::Title);
// A column's name decides the trophy, its colour the frame.
constexpr quint32 kColumnFields = (1u << int(BoardColumn::Field::Name)) | (1u << int(BoardColumn::Field::ColorHex));

} // namespace

GameCollectionView::GameCollectionView(ContentViewState& state, QWidget* parent)
    : QListView(parent)
    , m_state(state)
    , m_model(new GameListModel(BrindleImageCache::shared(), this, posterCoverURL))
    , m_delegate(new GameCollectionPoster(state, *m_model, this))
    , m_onSelectGame([&state](Game& game) { showGameInInspector(state, game); })
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSpacing(0);
    setSelectionMode(QAbstractItemView::NoSelection);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, which also keeps the number of columns from flickering as it comes and goes.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(kScrollStep);
    setMouseTracking(true);
    // The grid's backdrop, the window's colour at 40 % over the window, is that colour:
    // painted opaque, a scroll moves the pixels already drawn and paints only the strip
    // that comes into view.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setItemDelegate(m_delegate);
    setModel(m_model);
    // A new list is laid out at once, not on the next turn, so the repaint it asks for is
    // the only one.
    connect(m_model, &QAbstractItemModel::modelReset, this, &GameCollectionView::executeDelayedItemsLayout);
    applyLayout();

    // At once, not on the next turn, so the grid never paints a frame of the old posters
    // after the search changed.
    connect(&state, &ContentViewState::cachedMatchedGamesChanged, this, [this] {
        if (isVisible())
            rebuild();
        else
            m_isStale = true;
    });
    connect(&state, &ContentViewState::allGamesChanged, this, &GameCollectionView::scheduleRebuild);
    connect(&state, &ContentViewState::selectedGameChanged, viewport(), qOverload<>(&QWidget::update));
    connect(state.modelContext(), &ModelContext::changesCommitted, this, &GameCollectionView::onChangesCommitted);
}

GameCollectionView::~GameCollectionView() = default;

const QList<Game*>& GameCollectionView::games() const
{
    return m_model->games();
}

QRect GameCollectionView::posterRect(int row) const
{
    return GameCollectionPoster::posterRect(visualRect(m_model->index(row)));
}

void GameCollectionView::onChangesCommitted(const ModelChanges& changes)
{
    QList<Game*> edited;
    bool titleChanged = false;
    for (auto it = changes.updatedGames.cbegin(); it != changes.updatedGames.cend(); ++it) {
        titleChanged = titleChanged || (it.value() & kTitleField);
        if (it.value() & kPosterFields)
            edited << it.key();
    }
    if (titleChanged)
        scheduleRebuild();
    m_model->refreshGames(edited);
    for (auto it = changes.updatedColumns.cbegin(); it != changes.updatedColumns.cend(); ++it) {
        if (it.value() & kColumnFields) {
            viewport()->update();
            break;
        }
    }
}

void GameCollectionView::scheduleRebuild()
{
    // A hidden grid catches up when it comes on screen.
    if (!isVisible()) {
        m_isStale = true;
        return;
    }
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_rebuildPending)
                rebuild();
        },
        Qt::QueuedConnection);
}

void GameCollectionView::rebuild()
{
    m_rebuildPending = false;
    m_isStale = false;
    m_model->setGames(collectionGames(m_state.allGames(), m_state.cachedMatchedGames(), m_titleKeys));
}

void GameCollectionView::showEvent(QShowEvent* event)
{
    if (m_isStale)
        rebuild();
    applyLayout();
    QListView::showEvent(event);
}

void GameCollectionView::resizeEvent(QResizeEvent* event)
{
    applyLayout();
    QListView::resizeEvent(event);
}

void GameCollectionView::applyLayout()
{
    // The width the posters share: the view's, less the scroll bar that is always there.
    const int width = contentsRect().width() - verticalScrollBar()->sizeHint().width();
    m_layout = posterGridLayout(width);
    const QSize poster(m_layout.posterWidth, m_layout.posterHeight());
    const QSize cell = GameCollectionPoster::cellSize(poster);
    // Each cell holds half a gap on either side of its poster; the margins hold the rest
    // of the inset and centre the row, so the list fits exactly its columns (and a pixel:
    // a row that ends on the viewport's edge would wrap).
    const int left = m_layout.leftInset - PosterGridLayout::Gap / 2;
    const int right = std::max(0, width - left - m_layout.columns * cell.width() - 1);
    setViewportMargins(left, 0, right, 0);
    m_delegate->setPosterSize(poster);
    updateCoverSize();
    if (gridSize() != cell)
        setGridSize(cell);
}

void GameCollectionView::updateCoverSize()
{
    const qreal ratio = viewport()->devicePixelRatioF();
    m_model->setCoverSize(QSize(qCeil(m_layout.posterWidth * ratio), qCeil(m_layout.posterHeight() * ratio)));
}

void GameCollectionView::updateGeometries()
{
    QListView::updateGeometries();
    // Below the last row, as much room as above the first.
    const int columns = std::max(1, m_layout.columns);
    const int lines = int((m_model->rowCount() + columns - 1) / columns);
    const int content = lines * gridSize().height() + PosterGridLayout::Gap;
    verticalScrollBar()->setRange(0, std::max(0, content - viewport()->height()));
}

void GameCollectionView::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(viewport());
        painter.fillRect(event->rect(), BoardStyle::windowBackground(palette()));
    }
    // The rows on screen keep their failed covers; the others will try again.
    const int line = std::max(1, gridSize().height());
    const int columns = std::max(1, m_layout.columns);
    const int firstLine = verticalOffset() / line;
    const int lastLine = (verticalOffset() + viewport()->height()) / line;
    m_model->setVisibleRows(firstLine * columns, (lastLine + 1) * columns - 1);
    updateCoverSize(); // the window may have moved to a screen of another pixel ratio
    QListView::paintEvent(event);
}

int GameCollectionView::posterAt(const QPoint& pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || !GameCollectionPoster::posterRect(visualRect(index)).contains(pos))
        return -1;
    return index.row();
}

void GameCollectionView::mousePressEvent(QMouseEvent* event)
{
    const int row = event->button() == Qt::LeftButton ? posterAt(event->position().toPoint()) : -1;
    m_pressed = QPersistentModelIndex(row >= 0 ? m_model->index(row) : QModelIndex());
    event->accept();
}

void GameCollectionView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click is two clicks, each handled on release.
    mousePressEvent(event);
}

void GameCollectionView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (posterAt(event->position().toPoint()) >= 0)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

void GameCollectionView::leaveEvent(QEvent* event)
{
    viewport()->unsetCursor();
    QListView::leaveEvent(event);
}

void GameCollectionView::mouseReleaseEvent(QMouseEvent* event)
{
    const int row = posterAt(event->position().toPoint());
    const bool isClick = event->button() == Qt::LeftButton && row >= 0 && m_pressed.isValid() && m_pressed.row() == row;
    m_pressed = QPersistentModelIndex();
    event->accept();
    if (!isClick)
        return;
    // Also in select mode: the grid never touches the multi-selection.
    if (Game* game = m_model->gameAt(row); game && m_onSelectGame)
        m_onSelectGame(*game);
}

QMenu* GameCollectionView::createPosterMenu(Game& game, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    // The grid offers no metadata refresh.
    populateGameMenu(*menu, game, m_state, BoardHooks(), collectionMoveAction(m_onTriggerGoose));
    return menu;
}

void GameCollectionView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    Game* game = m_model->gameAt(posterAt(event->pos()));
    if (!game)
        return;
    QMenu* menu = createPosterMenu(*game, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

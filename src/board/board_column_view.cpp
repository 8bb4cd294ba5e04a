#include "board/board_column_view.h"

#include "board/board_hooks.h"
#include "board/board_style.h"
#include "board/card_list_view.h"
#include "board/column_commands.h"
#include "board/column_header.h"
#include "board/column_menu.h"
#include "board/game_card_delegate.h"
#include "board/game_list_model.h"
#include "board/game_menu.h"
#include "mainwindow/card_order.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "model/color_hex.h"
#include "model/game.h"
#include "store/model_context.h"
#include "widgets/brindle_image_cache.h"
#include "widgets/cached_drawing.h"

#include <QDropEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The fields a card shows: a change repaints the card.
constexpr quint32 kCardFields = (1u << int(Game::Field::Title)) | (1u << int(Game::Field::CoverURL))
    | (1u << int(Game::Field::Platforms)) | (1u << int(Game::Field::Id));
// The fields the column's sort options read: a change sorts the column afresh at its next
// recompute (not at once: a card keeps its place until then).
constexpr quint32 kSortFields = (1u << int(Game::Field::Title)) | (1u << int(Game::Field::ReleaseDate))
    | (1u << int(Game::Field::DateAdded)) | (1u << int(Game::Field::Order));

// A hairline across the column under the header.
class Divider : public QWidget
{
public:
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), BoardStyle::withAlpha(palette().color(QPalette::WindowText), 0.12));
    }
};

} // namespace

BoardColumnView::BoardColumnView(BoardColumn& column, ContentViewState& state, const BoardHooks& hooks,
                                 QWidget* parent)
    : ColumnFrame(column, state, hooks, parent)
    , m_model(new GameListModel(BrindleImageCache::shared(), this))
    , m_header(new ColumnHeader(this))
    , m_cards(new CardListView(column, state, *m_model, hooks, this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(new Divider(this));
    layout->addWidget(m_cards, 1);

    m_header->setName(column.name());
    m_header->setFilterActive(state.isFilterActiveCache());
    m_header->setAcceptDrops(true);
    m_header->installEventFilter(this);

    connect(m_header->gearButton(), &QToolButton::clicked, this, &BoardColumnView::openColumnMenu);
    connect(m_cards, &CardListView::cardMenuRequested, this, &BoardColumnView::openCardMenu);
    connect(state.modelContext(), &ModelContext::changesCommitted, this, &BoardColumnView::onChangesCommitted);
    // At once, not on the next turn: the repaint the new dimming asks for then shows the
    // new order too, instead of a frame of the old order first.
    connect(&state, &ContentViewState::cachedMatchedGamesChanged, this, [this] {
        if (isVisible())
            recomputeProcessedGames();
    });
    connect(&state, &ContentViewState::isFilterActiveCacheChanged, m_header, &ColumnHeader::setFilterActive);
    connect(&state, &ContentViewState::draggedGameChanged, this, [this](Game* game) {
        if (!game)
            scheduleRecompute();
    });
}

BoardColumnView::~BoardColumnView() = default;

bool BoardColumnView::isGameDropTarget() const
{
    return ::isGameDropTarget(column(), state());
}

const QList<Game*>& BoardColumnView::processedGames() const
{
    return m_model->games();
}

void BoardColumnView::recomputeProcessedGames()
{
    m_recomputePending = false;
    const QSet<QUuid>& matched = state().cachedMatchedGames();
    const QList<Game*> ordered = m_cardOrder.ordered(column(), matched);
    // The matched games come first, so their count is where the others begin.
    const auto firstUnmatched = std::partition_point(ordered.cbegin(), ordered.cend(),
                                                     [&](const Game* game) { return matched.contains(game->id()); });
    setCount(int(firstUnmatched - ordered.cbegin()));
    m_model->setGames(ordered);
}

void BoardColumnView::changeSortOrder(SortOption option)
{
    ::changeSortOrder(column(), option);
    recomputeProcessedGames();
}

void BoardColumnView::scheduleRecompute()
{
    // A hidden column re-sorts when it comes on screen.
    if (m_recomputePending || !isVisible())
        return;
    m_recomputePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_recomputePending)
                recomputeProcessedGames();
        },
        Qt::QueuedConnection);
}

void BoardColumnView::showEvent(QShowEvent* event)
{
    recomputeProcessedGames();
    ColumnFrame::showEvent(event);
}

void BoardColumnView::onChangesCommitted(const ModelChanges& changes)
{
    BoardColumn& own = column();
    if (!own.isLive())
        return;
    const quint32 columnFields = changes.updatedColumns.value(&own);
    const auto changed = [columnFields](BoardColumn::Field field) { return columnFields & (1u << int(field)); };
    if (changed(BoardColumn::Field::Games) || changed(BoardColumn::Field::SortOptionRaw)) {
        updateGlow(); // an empty custom-ordered column lights up, a filled one does not
        scheduleRecompute();
    }
    if (changed(BoardColumn::Field::Name)) {
        m_header->setName(own.name());
        m_cards->cardDelegate().columnRenamed();
        m_model->refreshAll(); // the trophy and the fade go by the name
    }
    if (changed(BoardColumn::Field::ColorHex))
        update();

    // Cards measured for games that changed, or that came or went, are measured afresh
    // (in any column: a game may come here later).
    GameCardDelegate& cards = m_cards->cardDelegate();
    for (const QSet<Game*>* games : {&changes.insertedGames, &changes.removedGames}) {
        for (const Game* game : *games)
            cards.forget(game);
    }
    QList<Game*> edited;
    for (auto it = changes.updatedGames.cbegin(); it != changes.updatedGames.cend(); ++it) {
        if (it.value() & kCardFields)
            cards.forget(it.key());
        if (it.key()->column() != &own)
            continue;
        if (it.value() & kCardFields)
            edited << it.key();
        if (it.value() & kSortFields)
            m_cardOrder.forget();
    }
    m_model->refreshGames(edited);
}

void BoardColumnView::setCount(int count)
{
    m_matchedCount = count;
    m_header->setCount(count);
}

void BoardColumnView::paintEvent(QPaintEvent*)
{
    // The tinted panel shows through the card list, so it is painted under every repaint
    // of the cards.
    QPainter painter(this);
    drawRoundedPanel(painter, rect(), CornerRadius, BoardStyle::withAlpha(colorFromHex(column().colorHex()), 0.12));
}

QMenu* BoardColumnView::createColumnMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    populateColumnMenu(*menu, column(), state(), [this](SortOption option) { changeSortOrder(option); });
    return menu;
}

QMenu* BoardColumnView::createCardMenu(Game& game, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    populateGameMenu(*menu, game, state(), hooks(), boardMoveAction(hooks()));
    return menu;
}

bool BoardColumnView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header && handleHeaderEvent(event))
        return true;
    return ColumnFrame::eventFilter(watched, event);
}

// The header is the column's handle: pressed and pulled, it drags the column; a dragged
// column let go over it lands before or after this one.
bool BoardColumnView::handleHeaderEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_headerDrag.press(*static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (!m_headerDrag.movedFarEnough(*move))
            return false;
        m_headerDrag.reset();
        dragColumn(m_header->grab(), move->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_headerDrag.reset();
        return false;
    case QEvent::DragEnter: {
        ColumnMoveDropDelegate delegate = columnMoveDropDelegate(m_header->width());
        enterDrop(*static_cast<QDragEnterEvent*>(event), DragContent::URL, delegate);
        return true;
    }
    case QEvent::DragMove: {
        auto* move = static_cast<QDragMoveEvent*>(event);
        ColumnMoveDropDelegate delegate = columnMoveDropDelegate(m_header->width());
        updateDrop(*move, delegate, move->position());
        return true;
    }
    case QEvent::DragLeave:
        columnMoveDropDelegate(m_header->width()).dropExited();
        return true;
    case QEvent::Drop: {
        ColumnMoveDropDelegate delegate = columnMoveDropDelegate(m_header->width());
        ::performDrop(*static_cast<QDropEvent*>(event), delegate);
        return true;
    }
    default:
        return false;
    }
}

void BoardColumnView::openColumnMenu()
{
    QMenu* menu = createColumnMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QToolButton* gear = m_header->gearButton();
    menu->popup(gear->mapToGlobal(QPoint(0, gear->height())));
}

void BoardColumnView::openCardMenu(Game* game, const QPoint& globalPos)
{
    QMenu* menu = createCardMenu(*game, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

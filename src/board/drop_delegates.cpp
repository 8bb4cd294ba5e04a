/*
 * Starts card and column drags and carries out what happens when they are dropped. The providers
 * write the dragged record into the window state and return a token payload. Each delegate is
 * built per event and keeps a snapshot of select mode, and for cards the name of the starting
 * column, from the moment it is constructed. Hover writes are deferred to the next event-loop
 * turn, and exit clears come after ExitClearDelayMs. Both timers use the state as their context
 * object, so they are dropped if the state is destroyed. A taken drop renumbers orders right away,
 * inside one named undo step, and then schedules its reset of the drag fields.
 */
#include "board/drop_delegates.h"

#include "board/card_actions.h"
#include "board/undo_step.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "model/game.h"

#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

// On the next turn of the event loop. The window's state outlives every view, so the work
// is tied to it; records and views it names are checked when it runs.
void nextTurn(ContentViewState& state, std::function<void()> work)
{
    // With the state as the context object, Qt discards the timer if the state is destroyed first.
    QTimer::singleShot(0, &state, std::move(work));
}

void afterExitDelay(ContentViewState& state, std::function<void()> work)
{
    QTimer::singleShot(DropDelegate::ExitClearDelayMs, &state, std::move(work));
}

bool isLive(const QPointer<Game>& game)
{
    return game && game->isLive();
}

bool isLive(const QPointer<BoardColumn>& column)
{
    return column && column->isLive();
}

// Both card drops after the move: the goose pops in when the card came from a column not
// named "Completed" (or from none) into one that is. Only names count, never categories.
void completedTest(const std::optional<QString>& originalColumn, const BoardColumn& target,
                   const std::function<void()>& onCompleted)
{
    // Example: a card leaving a column that fails the name test for a column that passes it fires
    // onCompleted once; between two columns that both pass it, nothing fires.
    if ((!originalColumn || !isCompletedName(*originalColumn)) && isNamedCompleted(&target) && onCompleted)
        onCompleted();
}

void scheduleCardReset(ContentViewState& state)
{
    nextTurn(state, [&state] {
        state.setDraggedGame(nullptr);
        state.setDropTargetColumn(nullptr);
        state.setDropTargetGame(nullptr);
    });
}

} // namespace

bool carries(const QMimeData* payload, DragContent content)
{
    if (!payload)
        return false;
    // A null payload carries nothing. Text is checked for cards and URLs for columns.
    return content == DragContent::Text ? payload->hasText() : payload->hasUrls();
}

QUrl columnDragURL()
{
    return QUrl(QStringLiteral("brindlemoor://column"));
}

std::unique_ptr<QMimeData> gameDragProvider(ContentViewState& state, Game& game)
{
    // In select mode nothing in the state is touched and no payload is returned.
    if (state.isSelectModeActive())
        return nullptr;
    state.setDraggedColumn(nullptr);
    state.setDraggedGame(&game);
    // The column's name is stored rather than the column itself, and it is empty when the game has
    // no column.
    state.setDraggedItemOriginalColumn(game.column() ? std::optional<QString>(game.column()->name()) : std::nullopt);
    auto payload = std::make_unique<QMimeData>();
    // The id is written without braces and in upper case, which is the form cards travel in.
    payload->setText(game.id().toString(QUuid::WithoutBraces).toUpper());
    return payload;
}

std::unique_ptr<QMimeData> columnDragProvider(ContentViewState& state, BoardColumn& column)
{
    if (state.isSelectModeActive())
        return nullptr;
    state.setDraggedGame(nullptr);
    state.setDraggedColumn(&column);
    auto payload = std::make_unique<QMimeData>();
    payload->setUrls({columnDragURL()});
    return payload;
}

void endDrag(ContentViewState& state, bool droppedOnBoard)
{
    // Returns before clearing, so the target's deferred reset is left to clear the drag fields
    // itself.
    if (droppedOnBoard)
        return; // the target's own reset follows on the next turn
    state.setDraggedGame(nullptr);
    state.setDraggedColumn(nullptr);
    state.setDropTargetColumn(nullptr);
    state.setDropTargetGame(nullptr);
}

// Column onto column.

ColumnMoveDropDelegate::ColumnMoveDropDelegate(ContentViewState& state, BoardColumn& targetColumn, qreal columnWidth,
                                               ColumnDropFeedback feedback, QList<BoardColumn*> allColumns)
    : m_state(state)
    , m_targetColumn(targetColumn)
    , m_columnWidth(columnWidth)
    , m_feedback(std::move(feedback))
    , m_allColumns(std::move(allColumns))
    , m_isSelectModeActive(state.isSelectModeActive())
{
}

bool ColumnMoveDropDelegate::validateDrop() const
{
    // Select mode is taken from the construction snapshot, while the dragged column is read live.
    return !m_isSelectModeActive && m_state.draggedColumn();
}

void ColumnMoveDropDelegate::dropEntered()
{
    if (!validateDrop())
        return;
    const QPointer<BoardColumn> target(&m_targetColumn);
    // The setter is copied into the timer, so it outlives this short-lived delegate.
    nextTurn(m_state, [set = m_feedback.dropTargetForColumn.set, target] {
        if (isLive(target))
            set(target);
    });
}

bool ColumnMoveDropDelegate::dropUpdated(const QPointF& location)
{
    if (!validateDrop())
        return false;
    // Past the middle counts as trailing. For a 64-wide strip, x=33 is trailing and x=32 is
    // leading.
    const bool trailing = location.x() > m_columnWidth * 0.5;
    // Compares with the current value so that a write is scheduled only when the side flips.
    if (trailing != m_feedback.dropTargetColumnIsTrailing.get())
        nextTurn(m_state, [set = m_feedback.dropTargetColumnIsTrailing.set, trailing] { set(trailing); });
    return true;
}

void ColumnMoveDropDelegate::dropExited()
{
    const QPointer<BoardColumn> target(&m_targetColumn);
    afterExitDelay(m_state, [binding = m_feedback.dropTargetForColumn, target] {
        // Clears only while the binding still names this target, so a neighbour entered within the
        // delay keeps its bar.
        if (binding.get() == target.data())
            binding.set(nullptr);
    });
}

bool ColumnMoveDropDelegate::performDrop()
{
    BoardColumn* dragged = m_state.draggedColumn();
    // Dropping a column onto itself is refused but still resets the drag.
    if (m_isSelectModeActive || !dragged || dragged == &m_targetColumn) {
        scheduleReset();
        return false;
    }
    // The step is named before any order changes, so the renumbering below is recorded under it.
    nameUndoStep(m_targetColumn, QT_TRANSLATE_NOOP("BoardActions", "Reorder Columns"));

    QList<BoardColumn*> columns = m_allColumns;
    // Sorted by stored order, and the stable sort keeps ties in board order.
    std::stable_sort(columns.begin(), columns.end(),
                     [](const BoardColumn* a, const BoardColumn* b) { return a->order() < b->order(); });
    const qsizetype from = columns.indexOf(dragged);
    qsizetype to = columns.indexOf(&m_targetColumn);
    // If either column is missing from the list, nothing moves, yet the drop still counts as
    // taken.
    if (from < 0 || to < 0) {
        scheduleReset();
        return true;
    }
    if (m_feedback.dropTargetColumnIsTrailing.get())
        ++to;
    // Example: with [A,B,C,D], dropping A trailing on C gives to=3 and insertion=2, and removing A
    // then inserting yields [B,C,A,D]. Dropping D leading on B gives insertion=1, which yields
    // [A,D,B,C].
    const qsizetype insertion = from < to ? to - 1 : to;
    columns.removeAt(from);
    columns.insert(std::clamp<qsizetype>(insertion, 0, columns.size()), dragged);
    // Every column is renumbered 0..n−1, which closes any gaps.
    for (qsizetype index = 0; index < columns.size(); ++index)
        columns[index]->setOrder(index);
    scheduleReset();
    return true;
}

void ColumnMoveDropDelegate::scheduleReset()
{
    // Only the column and its own target: the side flag stays as it was.
    nextTurn(m_state, [&state = m_state, set = m_feedback.dropTargetForColumn.set] {
        state.setDraggedColumn(nullptr);
        set(nullptr);
    });
}

// Cards.

CardDropDelegate::CardDropDelegate(ContentViewState& state, BoardColumn& targetColumn,
                                   std::function<void()> onCompleted)
    : m_state(state)
    , m_targetColumn(targetColumn)
    , m_onCompleted(std::move(onCompleted))
    , m_isSelectModeActive(state.isSelectModeActive())
    , m_originalColumn(state.draggedItemOriginalColumn())
{
}

bool CardDropDelegate::validateDrop() const
{
    // Select mode is taken from the construction snapshot, while the dragged game is read live.
    return !m_isSelectModeActive && m_state.draggedGame();
}

// Card onto a column's body.

ColumnGameDropDelegate::ColumnGameDropDelegate(ContentViewState& state, BoardColumn& targetColumn,
                                               std::function<void()> onCompleted)
    : CardDropDelegate(state, targetColumn, std::move(onCompleted))
{
}

void ColumnGameDropDelegate::dropEntered()
{
    if (!validateDrop())
        return;
    const QPointer<BoardColumn> target(&m_targetColumn);
    // The target is checked for liveness when the write lands, not when the pointer entered.
    nextTurn(m_state, [&state = m_state, target] {
        if (isLive(target))
            state.setDropTargetColumn(target);
    });
}

bool ColumnGameDropDelegate::dropUpdated(const QPointF&)
{
    return true;
}

void ColumnGameDropDelegate::dropExited()
{
    const QPointer<BoardColumn> target(&m_targetColumn);
    afterExitDelay(m_state, [&state = m_state, target] {
        // Clears only while the state still names this column, so a neighbour entered within 50 ms
        // stays lit.
        if (state.dropTargetColumn() == target.data())
            state.setDropTargetColumn(nullptr);
    });
}

bool ColumnGameDropDelegate::performDrop()
{
    Game* game = m_state.draggedGame();
    if (m_isSelectModeActive || !game)
        return false;
    // Dropped where it already is, nothing moves and no step is named.
    moveGame(*game, m_targetColumn);
    // The goose test runs after the move, using the starting column's name captured when the
    // delegate was built.
    completedTest(m_originalColumn, m_targetColumn, m_onCompleted);
    scheduleCardReset(m_state);
    return true;
}

// Card onto a card.

GameDropDelegate::GameDropDelegate(ContentViewState& state, BoardColumn& targetColumn, Game& targetGame,
                                   std::function<void()> onCompleted)
    : CardDropDelegate(state, targetColumn, std::move(onCompleted))
    , m_targetGame(targetGame)
{
}

void GameDropDelegate::dropEntered()
{
    if (!validateDrop())
        return;
    const QPointer<Game> game(&m_targetGame);
    const QPointer<BoardColumn> column(&m_targetColumn);
    nextTurn(m_state, [&state = m_state, game, column] {
        if (!isLive(game) || !isLive(column))
            return;
        state.setDropTargetGame(game);
        state.setDropTargetColumn(column);
    });
}

bool GameDropDelegate::dropUpdated(const QPointF& location)
{
    // Hovering a card over itself proposes no move.
    if (!validateDrop() || m_state.draggedGame() == &m_targetGame)
        return false;
    // Example: y=36 puts the card below the target and y=35 puts it above.
    const bool below = location.y() > BelowThreshold;
    if (below != m_state.dropTargetIsBelow())
        nextTurn(m_state, [&state = m_state, below] { state.setDropTargetIsBelow(below); });
    return true;
}

void GameDropDelegate::dropExited()
{
    // The column stays: the pointer is still over it, or its own exit clears it.
    const QPointer<Game> game(&m_targetGame);
    afterExitDelay(m_state, [&state = m_state, game] {
        if (state.dropTargetGame() == game.data())
            state.setDropTargetGame(nullptr);
    });
}

bool GameDropDelegate::performDrop()
{
    Game* dragged = m_state.draggedGame();
    if (m_isSelectModeActive || !dragged)
        return false;
    nameUndoStep(m_targetColumn, QT_TRANSLATE_NOOP("BoardActions", "Reorder Games"));

    // A card let go over its own card takes this path instead of the reordering below.
    if (dragged == &m_targetGame) {
        appendToColumn(*dragged, m_targetColumn);
    } else {
        dragged->setColumn(&m_targetColumn);
        // Every game of the column by its order (ties as the column lists them), dimmed
        // ones included: a filter changes what shows, not where a card goes.
        QList<Game*> others;
        const QUuid draggedId = dragged->id();
        for (Game* game : m_targetColumn.games()) {
            if (game->id() != draggedId)
                others << game;
        }
        std::stable_sort(others.begin(), others.end(),
                         [](const Game* a, const Game* b) { return a->order() < b->order(); });
        // If the target card is no longer in the column, the dragged card goes last.
        const qsizetype target = others.indexOf(&m_targetGame);
        if (target < 0) {
            others.append(dragged);
        } else {
            // Example: others [X,Y,Z] with target Y (index 1) and below set gives insertion 2, so
            // [X,Y,D,Z] is renumbered 0..3.
            const qsizetype insertion = m_state.dropTargetIsBelow() ? target + 1 : target;
            others.insert(std::clamp<qsizetype>(insertion, 0, others.size()), dragged);
        }
        // Only the target column is renumbered; the column the card left keeps its other numbers
        // as they were.
        for (qsizetype index = 0; index < others.size(); ++index)
            others[index]->setOrder(index);
    }
    completedTest(m_originalColumn, m_targetColumn, m_onCompleted);
    scheduleCardReset(m_state);
    return true;
}

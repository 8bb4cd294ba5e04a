#include "board/board_overlay.h"
#include "board/collapsed_column_view.h"
#include "board/column_header.h"
#include "board/drop_delegates.h"
#include "board/game_card_delegate.h"
#include "board_fixture.h"
#include "exit_clear_wait.h"
#include "support/hang_guard.h"

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// The board's drop targets driven with synthesised drag events, as Qt delivers them
// while a drag started by one of the board's sources passes over them.

namespace {

struct DragAnswer
{
    bool accepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

DragAnswer dragEnter(QWidget* target, const QPoint& pos, const QMimeData& payload)
{
    QDragEnterEvent event(pos, Qt::MoveAction, &payload, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
    return {event.isAccepted(), event.dropAction()};
}

DragAnswer dragMove(QWidget* target, const QPoint& pos, const QMimeData& payload)
{
    QDragMoveEvent event(pos, Qt::MoveAction, &payload, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
    return {event.isAccepted(), event.dropAction()};
}

void dragLeave(QWidget* target)
{
    QDragLeaveEvent event;
    QCoreApplication::sendEvent(target, &event);
}

DragAnswer drop(QWidget* target, const QPoint& pos, const QMimeData& payload)
{
    QDropEvent event(pos, Qt::MoveAction, &payload, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
    return {event.isAccepted(), event.dropAction()};
}

// Enters and moves to `pos`, as Qt does when a drag arrives over a widget.
DragAnswer hover(QWidget* target, const QPoint& pos, const QMimeData& payload)
{
    if (!dragEnter(target, pos, payload).accepted)
        return {};
    return dragMove(target, pos, payload);
}

class BoardDragDrop : public BoardViewTest
{
protected:
    void SetUp() override
    {
        BoardViewTest::SetUp();
        playing->setSortOption(SortOption::Name);
        for (const char* title : {"Delta", "Echo"})
            addGame(*context, playing, QString::fromLatin1(title));
        extra->setIsCollapsed(true);
        settle();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !board->isAnimatingWidths(); }, HangGuardMs));
        outside.setText(QStringLiteral("some text from another program"));
    }

    // A board too narrow for its row, which scrolls.
    QScrollBar* narrowBoard()
    {
        board->resize(450, 700);
        settle();
        QScrollBar* bar = board->scrollArea()->horizontalScrollBar();
        EXPECT_GT(bar->maximum(), 0);
        return bar;
    }

    QWidget* list(BoardColumn* column) const { return view(column)->cardList()->viewport(); }
    QWidget* header(BoardColumn* column) const { return view(column)->header(); }
    CollapsedColumnView* strip() const { return board->collapsedView(extra); }

    // A point on a card, `y` down from the card's top edge.
    QPoint onCard(BoardColumn* column, int row, qreal y) const
    {
        CardListView* cards = view(column)->cardList();
        const QRectF card = GameCardDelegate::cardRect(cards->visualRect(cards->model()->index(row, 0)));
        return QPointF(card.center().x(), card.top() + y).toPoint();
    }

    std::unique_ptr<QMimeData> dragCard(Game* game) { return gameDragProvider(*state, *game); }
    std::unique_ptr<QMimeData> dragColumn(BoardColumn* column) { return columnDragProvider(*state, *column); }

    QMimeData outside;
};

} // namespace

TEST_F(BoardDragDrop, TargetsTakeOnlyTheirKindOfDrag)
{
    // Outside any drag the strip takes nothing, and text from elsewhere is no card.
    EXPECT_FALSE(dragEnter(strip(), QPoint(30, 100), outside).accepted);
    EXPECT_FALSE(dragEnter(list(backlog), QPoint(30, 30), outside).accepted);

    const std::unique_ptr<QMimeData> card = dragCard(games[0]);
    EXPECT_TRUE(dragEnter(list(playing), QPoint(30, 30), *card).accepted);
    EXPECT_TRUE(dragEnter(strip(), QPoint(30, 100), *card).accepted);
    EXPECT_FALSE(dragEnter(header(playing), QPoint(30, 20), *card).accepted);

    const std::unique_ptr<QMimeData> column = dragColumn(backlog);
    EXPECT_TRUE(dragEnter(header(playing), QPoint(30, 20), *column).accepted);
    EXPECT_TRUE(dragEnter(strip(), QPoint(30, 100), *column).accepted);
    EXPECT_FALSE(dragEnter(list(playing), QPoint(30, 30), *column).accepted);
    // While a column is dragged the strip takes columns only.
    EXPECT_FALSE(dragEnter(strip(), QPoint(30, 100), *card).accepted);

    // Select mode: no drag starts and no target takes one.
    state->setSelectModeActive(true);
    EXPECT_EQ(dragCard(games[1]), nullptr);
    for (QWidget* target : {list(playing), header(playing), static_cast<QWidget*>(strip())})
        EXPECT_FALSE(dragEnter(target, QPoint(30, 30), *column).accepted || dragEnter(target, QPoint(30, 30), *card).accepted);
    EXPECT_FALSE(drop(header(playing), QPoint(30, 20), *column).accepted);
    settle();
    EXPECT_EQ(backlog->order(), 0);
}

// A board too narrow for its row: a card held near an edge scrolls the row that way, over a
// column or a gap between two, so a column out of sight can still take it.
TEST_F(BoardDragDrop, ACardNearAnEdgeScrollsTheRowToTheColumnsOutOfSight)
{
    QScrollBar* bar = narrowBoard();
    QWidget* viewport = board->scrollArea()->viewport();
    ASSERT_EQ(bar->value(), 0);
    const std::unique_ptr<QMimeData> card = dragCard(games[0]);
    // Hovers the first card list met going from `x` (an edge of the board) `towards` the middle.
    const auto hoverEdge = [&](int x, int towards) {
        for (int step = 0; step < 40; ++step) {
            const QPoint at(x + towards * step, 300);
            for (BoardColumn* column : {backlog, playing, completed}) {
                QWidget* cards = list(column);
                if (const QPoint local = cards->mapFrom(viewport, at); cards->rect().contains(local))
                    return hover(cards, local, *card).accepted;
            }
        }
        return false;
    };

    // The gap after the second column lies at the right edge: it takes the drag, and as the
    // row scrolls under it, it may take the drop (for the nearest column, one of those the
    // pointer passes over).
    QPoint gap(viewport->width() - 1, 300);
    while (viewport->childAt(gap) != board->scrollArea()->widget() && gap.x() > viewport->width() - 40)
        gap.rx() -= 1;
    ASSERT_EQ(viewport->childAt(gap), board->scrollArea()->widget());
    EXPECT_TRUE(dragEnter(viewport, gap, *card).accepted);
    EXPECT_TRUE(dragMove(viewport, gap, *card).accepted);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() == bar->maximum(); }, HangGuardMs));

    EXPECT_TRUE(hoverEdge(0, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() == 0; }, HangGuardMs));

    // A gap away from the edges scrolls nothing and refuses the drag, and the drop.
    const QPoint middleGap(BoardMetrics::RowMargin + view(backlog)->width() + BoardMetrics::ColumnSpacing / 2, 300);
    ASSERT_EQ(viewport->childAt(middleGap), board->scrollArea()->widget());
    EXPECT_FALSE(dragMove(viewport, middleGap, *card).accepted);
    EXPECT_FALSE(drop(viewport, gap, *card).accepted);
    settle();
    EXPECT_EQ(games[0]->column(), backlog);
}

// A drag told to the board's window, as the platform tells it: the window finds the
// widget under the pointer and keeps it as the target until the pointer moves.
DragAnswer windowDrag(QEvent::Type type, QWidget* window, const QPoint& pos, const QMimeData& payload)
{
    std::unique_ptr<QDropEvent> event;
    if (type == QEvent::DragEnter)
        event = std::make_unique<QDragEnterEvent>(pos, Qt::MoveAction, &payload, Qt::LeftButton, Qt::NoModifier);
    else if (type == QEvent::DragMove)
        event = std::make_unique<QDragMoveEvent>(pos, Qt::MoveAction, &payload, Qt::LeftButton, Qt::NoModifier);
    else
        event = std::make_unique<QDropEvent>(pos, Qt::MoveAction, &payload, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), event.get());
    return {event->isAccepted(), event->dropAction()};
}

// A pointer held still near the right edge, over the second column, while the row scrolls
// to its end under it: what comes under the pointer takes the drag (its feedback showing),
// and the drop lands there, not in the column that scrolled away.
TEST_F(BoardDragDrop, TheTargetFollowsTheRowScrollingUnderAStillPointer)
{
    QScrollBar* bar = narrowBoard();
    QWidget* viewport = board->scrollArea()->viewport();
    // The pointer starts over "Playing"; told before the drag, as the row starts to scroll
    // on its own clock as soon as the drag comes.
    const auto holdAtRightEdge = [&](int y, const QMimeData& payload) {
        bar->setValue(0);
        const QPoint pointer = viewport->mapTo(board.get(), QPoint(viewport->width() - 25, y));
        QWidget* under = board->childAt(pointer);
        EXPECT_TRUE(under == view(playing) || view(playing)->isAncestorOf(under));
        windowDrag(QEvent::DragEnter, board.get(), pointer, payload);
        windowDrag(QEvent::DragMove, board.get(), pointer, payload);
        return pointer;
    };

    // A card over the body of "Playing": "Completed" comes under it, then the strip of "Extra".
    const std::unique_ptr<QMimeData> card = dragCard(games[0]);
    QPoint pointer = holdAtRightEdge(300, *card);
    EXPECT_TRUE(QTest::qWaitFor([&] { return state->dropTargetColumn() == completed; }, HangGuardMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() == bar->maximum(); }, HangGuardMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->dropTargetColumn() == extra; }, HangGuardMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip()->glowLevel() == 1; }, HangGuardMs));
    EXPECT_TRUE(windowDrag(QEvent::Drop, board.get(), pointer, *card).accepted);
    settle();
    EXPECT_EQ(games[0]->column(), extra);

    // A column over the header of "Playing": it lands beside the strip, on the side the
    // pointer stands, past the strip's middle.
    const std::unique_ptr<QMimeData> column = dragColumn(backlog);
    pointer = holdAtRightEdge(40, *column);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() == bar->maximum(); }, HangGuardMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip()->showsColumnInsertionBar(); }, HangGuardMs));
    EXPECT_TRUE(strip()->dropTargetColumnIsTrailing());
    EXPECT_TRUE(windowDrag(QEvent::Drop, board.get(), pointer, *column).accepted);
    settle();
    QStringList names;
    for (const BoardColumn* shown : state->columns())
        names << shown->name();
    EXPECT_EQ(names, (QStringList{"Playing", "Completed", "Extra", "Backlog"}));
}

// A card held at either end of a row too wide for the board, until the row has scrolled
// as far as it goes, rests in the row's margin, where no column lies: the margin answers
// as the nearest column would, and the card let go there joins that column last, as if
// let go below its last card. A column let go in a margin lands beside the nearest one.
TEST_F(BoardDragDrop, ADropInTheRowsMarginsGoesToTheNearestColumn)
{
    QScrollBar* bar = narrowBoard();
    QWidget* viewport = board->scrollArea()->viewport();
    // Held `x` across the board from where the row stands at `from`, until it has
    // scrolled as far as it goes; the pointer then lies in the margin.
    const auto holdInTheMargin = [&](int x, int y, int from, int to, const QMimeData& payload) {
        bar->setValue(from);
        settle();
        const QPoint pointer = viewport->mapTo(board.get(), QPoint(x, y));
        windowDrag(QEvent::DragEnter, board.get(), pointer, payload);
        windowDrag(QEvent::DragMove, board.get(), pointer, payload);
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() == to; }, HangGuardMs));
        settle();
        EXPECT_EQ(viewport->childAt(viewport->mapFrom(board.get(), pointer)), board->scrollArea()->widget());
        return pointer;
    };
    const auto expectMove = [](const DragAnswer& answer) {
        EXPECT_TRUE(answer.accepted);
        EXPECT_EQ(answer.action, Qt::MoveAction);
    };
    Game* delta = view(playing)->processedGames().constFirst();
    ASSERT_EQ(delta->title(), QStringLiteral("Delta"));

    // The right end: the strip of "Extra", the last column, takes the card.
    std::unique_ptr<QMimeData> card = dragCard(games[0]);
    QPoint pointer = holdInTheMargin(viewport->width() - 8, 300, 0, bar->maximum(), *card);
    expectMove(windowDrag(QEvent::DragMove, board.get(), pointer, *card));
    expectMove(windowDrag(QEvent::Drop, board.get(), pointer, *card));
    settle();
    EXPECT_EQ(games[0]->column(), extra);
    EXPECT_EQ(games[0]->order(), 1);

    // The left end: "Backlog", the first column, takes a card of "Playing", last.
    card = dragCard(delta);
    pointer = holdInTheMargin(8, 300, bar->maximum(), 0, *card);
    expectMove(windowDrag(QEvent::DragMove, board.get(), pointer, *card));
    expectMove(windowDrag(QEvent::Drop, board.get(), pointer, *card));
    settle();
    EXPECT_EQ(delta->column(), backlog);
    EXPECT_EQ(delta->order(), 3);
    EXPECT_EQ(view(backlog)->processedGames().constLast(), delta);

    // Below the columns, too: the column above takes the card.
    card = dragCard(finishedGame);
    const QPoint below(view(backlog)->geometry().center().x(), viewport->height() - 8);
    expectMove(hover(viewport, below, *card));
    expectMove(drop(viewport, below, *card));
    settle();
    EXPECT_EQ(finishedGame->column(), backlog);

    // A column let go in the right margin lands after the last column.
    const std::unique_ptr<QMimeData> column = dragColumn(backlog);
    pointer = holdInTheMargin(viewport->width() - 8, 40, 0, bar->maximum(), *column);
    expectMove(windowDrag(QEvent::Drop, board.get(), pointer, *column));
    settle();
    QStringList names;
    for (const BoardColumn* shown : state->columns())
        names << shown->name();
    EXPECT_EQ(names, (QStringList{"Playing", "Completed", "Extra", "Backlog"}));
}

TEST_F(BoardDragDrop, ACardOverACustomOrderedColumnFindsItsPlaceBetweenCards)
{
    Game* moved = finishedGame;
    const std::unique_ptr<QMimeData> card = dragCard(moved);
    CardListView* cards = view(backlog)->cardList();

    // Low on the second card: below it. The write lands on the next turn.
    const DragAnswer answer = hover(list(backlog), onCard(backlog, 1, 40), *card);
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.action, Qt::MoveAction);
    EXPECT_EQ(state->dropTargetGame(), nullptr);
    settle();
    EXPECT_EQ(state->dropTargetGame(), games[1]);
    EXPECT_EQ(state->dropTargetColumn(), backlog);
    EXPECT_TRUE(state->dropTargetIsBelow());
    EXPECT_FALSE(cards->insertionLineRect().isEmpty());
    EXPECT_EQ(view(backlog)->glowLevel(), 0); // the line, not the glow

    // On to the first card, high up: the list plays the exit of one and the enter of the
    // other, and the first card's target survives the second card's clear.
    dragMove(list(backlog), onCard(backlog, 0, 10), *card);
    settle();
    EXPECT_EQ(state->dropTargetGame(), games[0]);
    EXPECT_FALSE(state->dropTargetIsBelow());
    waitPastExitClear();
    EXPECT_EQ(state->dropTargetGame(), games[0]);

    saveGrab(view(backlog)->grab().toImage(), QStringLiteral("insertion-line"));

    const DragAnswer dropped = drop(list(backlog), onCard(backlog, 0, 10), *card);
    EXPECT_TRUE(dropped.accepted);
    EXPECT_EQ(dropped.action, Qt::MoveAction);
    settle();
    EXPECT_EQ(context->undoStack()->undoText(), QStringLiteral("Reorder Games"));
    EXPECT_EQ(titles(view(backlog)->processedGames()), "Finished one, Banana, Cherry, Apple");
    EXPECT_EQ(state->draggedGame(), nullptr);
    EXPECT_EQ(state->dropTargetGame(), nullptr);
}

TEST_F(BoardDragDrop, ACardOverAColumnSortedByNameLightsTheWholeColumnAndGoesLast)
{
    const std::unique_ptr<QMimeData> card = dragCard(games[0]);
    // Over a card of a column sorted by name the body is the target.
    hover(list(playing), onCard(playing, 0, 20), *card);
    settle();
    EXPECT_EQ(state->dropTargetGame(), nullptr);
    EXPECT_EQ(state->dropTargetColumn(), playing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view(playing)->glowLevel() == 1; }, HangGuardMs));
    const QRect frame = view(playing)->geometry();
    EXPECT_TRUE(board->overlay()->feedbackRegion().contains(frame.topLeft() + QPoint(-3, 40)));
    saveGrab(board->grab().toImage(), QStringLiteral("glow-name-column"));

    // Leaving clears the column 50 ms later, not at once: checked before any turn runs,
    // so a slow turn cannot let the delay pass first.
    dragLeave(list(playing));
    EXPECT_EQ(state->dropTargetColumn(), playing);
    waitPastExitClear();
    EXPECT_EQ(state->dropTargetColumn(), nullptr);

    hover(list(playing), onCard(playing, 1, 20), *card);
    EXPECT_TRUE(drop(list(playing), onCard(playing, 1, 20), *card).accepted);
    settle();
    EXPECT_EQ(games[0]->column(), playing);
    EXPECT_EQ(games[0]->order(), 3); // two games there, then the count after it joined
    EXPECT_EQ(context->undoStack()->undoText(), QStringLiteral("Move Game"));
}

TEST_F(BoardDragDrop, AStripLightsUpUnderACardAndTakesItWithTheGoose)
{
    int geese = 0;
    BoardHooks hooks;
    hooks.triggerGoose = [&] { ++geese; };
    board->setHooks(hooks);
    extra->setName(QStringLiteral("Completed"));
    extra->setSortOption(SortOption::Manual);
    addGame(*context, extra, QStringLiteral("Already there"));
    settle();

    const std::unique_ptr<QMimeData> card = dragCard(games[2]);
    EXPECT_TRUE(hover(strip(), QPoint(30, 200), *card).accepted);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip()->glowLevel() == 1; }, HangGuardMs));
    saveGrab(board->grab().toImage(), QStringLiteral("glow-strip"));

    EXPECT_TRUE(drop(strip(), QPoint(30, 200), *card).accepted);
    settle();
    EXPECT_EQ(games[2]->column(), extra);
    EXPECT_TRUE(extra->isCollapsed());
    EXPECT_EQ(geese, 1);
    EXPECT_EQ(strip()->matchedCount(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip()->glowLevel() == 0; }, HangGuardMs));
}

TEST_F(BoardDragDrop, AColumnDroppedOnAHeaderLandsOnTheSideTheBarShows)
{
    const std::unique_ptr<QMimeData> column = dragColumn(backlog);
    BoardColumnView* target = view(completed);
    const int middle = target->width() / 2;

    // Past the middle of the header: after the column.
    EXPECT_TRUE(hover(header(completed), QPoint(middle + 1, 20), *column).accepted);
    settle();
    EXPECT_EQ(target->dropTargetForColumn(), completed);
    EXPECT_TRUE(target->dropTargetColumnIsTrailing());
    EXPECT_TRUE(target->showsColumnInsertionBar());
    ASSERT_TRUE(QTest::qWaitFor([&] { return target->insertionBarSide() == 1; }, HangGuardMs));
    const QRect frame = target->geometry();
    EXPECT_TRUE(board->overlay()->feedbackRegion().contains(QPoint(frame.right() + 8, frame.center().y())));
    saveGrab(board->grab().toImage(), QStringLiteral("column-bar"));

    // At the middle: before it.
    dragMove(header(completed), QPoint(middle, 20), *column);
    settle();
    EXPECT_FALSE(target->dropTargetColumnIsTrailing());

    EXPECT_TRUE(drop(header(completed), QPoint(middle, 20), *column).accepted);
    settle();
    EXPECT_EQ(context->undoStack()->undoText(), QStringLiteral("Reorder Columns"));
    QStringList names;
    for (const BoardColumn* shown : state->columns())
        names << shown->name();
    EXPECT_EQ(names, (QStringList{"Playing", "Backlog", "Completed", "Extra"}));
    EXPECT_EQ(state->draggedColumn(), nullptr);
    EXPECT_FALSE(target->showsColumnInsertionBar());

    // A column dragged over the strip: the bar on the side it would land, by 64 pixels.
    const std::unique_ptr<QMimeData> again = dragColumn(playing);
    hover(strip(), QPoint(33, 100), *again);
    settle();
    EXPECT_TRUE(strip()->dropTargetColumnIsTrailing());
    // Let go outside the board: nothing stays lit.
    endDrag(*state, false);
    EXPECT_FALSE(strip()->showsColumnInsertionBar());
}

TEST_F(BoardDragDrop, ACardRestingNearTheEdgeScrollsALongColumn)
{
    for (int i = 0; i < 40; ++i)
        addGame(*context, backlog, QStringLiteral("More %1").arg(i), 3 + i);
    settle();
    CardListView* cards = view(backlog)->cardList();
    QScrollBar* bar = cards->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    const std::unique_ptr<QMimeData> card = dragCard(finishedGame);
    const QPoint nearBottom(cards->viewport()->width() / 2, cards->viewport()->height() - 4);
    hover(list(backlog), nearBottom, *card);
    settle();
    Game* first = state->dropTargetGame();
    ASSERT_TRUE(first);
    // The list scrolls under the resting pointer, and the card that comes under it becomes
    // the target.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() >= 3 * GameCardDelegate::RowHeight; }, HangGuardMs));
    settle();
    EXPECT_NE(state->dropTargetGame(), first);
    EXPECT_EQ(state->dropTargetGame(), view(backlog)->processedGames()[cards->indexAt(nearBottom).row()]);

    // Once the pointer leaves, it stops.
    dragLeave(list(backlog));
    const int stopped = bar->value();
    QTest::qWait(100);
    EXPECT_EQ(bar->value(), stopped);
}

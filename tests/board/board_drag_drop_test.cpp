#include "board/board_overlay.h"
#include "board/collapsed_column_view.h"
#include "board/column_header.h"
#include "board/drop_delegates.h"
#include "board/game_card_delegate.h"
#include "board_fixture.h"
#include "exit_clear_wait.h"
#include "platform_drag.h"
#include "support/column_ends.h"
#include "support/hang_guard.h"
#include "support/test_clock.h"

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>

// The board's drop targets driven with synthesised drag events, as Qt delivers them
// while a drag started by one of the board's sources passes over them; where the row
// scrolls under the pointer, by a drag run as Qt runs one, on the board's own clock.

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

    Clock& boardClock() override { return clock; }

    // The pointer rests while the row scrolls on its own, a step at a time, until `done`.
    bool restUntil(const std::function<bool()>& done)
    {
        for (int step = 0; step < 1000 && !done(); ++step) {
            clock.advance(BoardMetrics::DragScrollIntervalMs / 1000.0);
            settle();
        }
        return done();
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
    TestClock clock;
};

} // namespace

TEST_F(BoardDragDrop, TargetsTakeOnlyTheirKindOfDrag)
{
    // Outside any drag the strip takes nothing, and text from elsewhere is no card.
    EXPECT_FALSE(dragEnter(strip(), QPoint(30, 100), outside).accepted);
    EXPECT_FALSE(dragEnter(list(backlog), QPoint(30, 30), outside).accepted);

    // What a target refuses, the board behind it takes in, only to follow the pointer: the
    // answer to the move is the one that counts.
    const std::unique_ptr<QMimeData> card = dragCard(games[0]);
    EXPECT_TRUE(hover(list(playing), QPoint(30, 30), *card).accepted);
    EXPECT_TRUE(hover(strip(), QPoint(30, 100), *card).accepted);
    EXPECT_FALSE(hover(header(playing), QPoint(30, 20), *card).accepted);

    const std::unique_ptr<QMimeData> column = dragColumn(backlog);
    EXPECT_TRUE(hover(header(playing), QPoint(30, 20), *column).accepted);
    EXPECT_TRUE(hover(strip(), QPoint(30, 100), *column).accepted);
    EXPECT_FALSE(hover(list(playing), QPoint(30, 30), *column).accepted);
    // While a column is dragged the strip takes columns only.
    EXPECT_FALSE(hover(strip(), QPoint(30, 100), *card).accepted);

    // Select mode: no drag starts and no target takes one.
    state->setSelectModeActive(true);
    EXPECT_EQ(dragCard(games[1]), nullptr);
    for (QWidget* target : {list(playing), header(playing), static_cast<QWidget*>(strip())})
        EXPECT_FALSE(hover(target, QPoint(30, 30), *column).accepted || hover(target, QPoint(30, 30), *card).accepted);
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
    ASSERT_TRUE(restUntil([&] { return bar->value() == bar->maximum(); }));

    EXPECT_TRUE(hoverEdge(0, 1));
    EXPECT_TRUE(restUntil([&] { return bar->value() == 0; }));

    // A gap away from the edges scrolls nothing and refuses the drag, and the drop.
    const QPoint middleGap(BoardMetrics::RowMargin + view(backlog)->width() + BoardMetrics::ColumnSpacing / 2, 300);
    ASSERT_EQ(viewport->childAt(middleGap), board->scrollArea()->widget());
    EXPECT_FALSE(hover(viewport, middleGap, *card).accepted);
    EXPECT_FALSE(drop(viewport, gap, *card).accepted);
    settle();
    EXPECT_EQ(games[0]->column(), backlog);
}

// A pointer held still near the right edge, over the second column, while the row scrolls
// to its end under it: what comes under the pointer takes the drag (its feedback showing),
// and the drop lands there, not in the column that scrolled away.
TEST_F(BoardDragDrop, TheTargetFollowsTheRowScrollingUnderAStillPointer)
{
    QScrollBar* bar = narrowBoard();
    QWidget* viewport = board->scrollArea()->viewport();
    // The pointer comes to rest over "Playing".
    const auto restAtRightEdge = [&](PlatformDrag& drag, int y) {
        bar->setValue(0);
        const QPoint pointer = viewport->mapTo(board.get(), QPoint(viewport->width() - 25, y));
        QWidget* under = board->childAt(pointer);
        EXPECT_TRUE(under == view(playing) || view(playing)->isAncestorOf(under));
        drag.moveTo(board->mapToGlobal(pointer));
    };

    // A card over the body of "Playing": "Completed" comes under it, then the strip of "Extra".
    const std::unique_ptr<QMimeData> card = dragCard(games[0]);
    PlatformDrag cardDrag(*board, *card);
    restAtRightEdge(cardDrag, 300);
    EXPECT_TRUE(restUntil([&] { return state->dropTargetColumn() == completed; }));
    ASSERT_TRUE(restUntil([&] { return bar->value() == bar->maximum(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->dropTargetColumn() == extra; }, HangGuardMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip()->glowLevel() == 1; }, HangGuardMs));
    EXPECT_TRUE(cardDrag.release());
    settle();
    EXPECT_EQ(games[0]->column(), extra);

    // A column over the header of "Playing": it lands beside the strip, on the side the
    // pointer stands, past the strip's middle.
    const std::unique_ptr<QMimeData> column = dragColumn(backlog);
    PlatformDrag columnDrag(*board, *column);
    restAtRightEdge(columnDrag, 40);
    ASSERT_TRUE(restUntil([&] { return bar->value() == bar->maximum(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip()->showsColumnInsertionBar(); }, HangGuardMs));
    EXPECT_TRUE(strip()->dropTargetColumnIsTrailing());
    EXPECT_TRUE(columnDrag.release());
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
    // Comes to rest `x` across the board, where the row stands at `from`, and stays there
    // until the row has scrolled as far as it goes; the pointer then lies in the margin.
    const auto restInTheMargin = [&](PlatformDrag& drag, int x, int y, int from, int to) {
        bar->setValue(from);
        settle();
        const QPoint pointer = viewport->mapTo(board.get(), QPoint(x, y));
        drag.moveTo(board->mapToGlobal(pointer));
        EXPECT_TRUE(restUntil([&] { return bar->value() == to; }));
        EXPECT_EQ(viewport->childAt(viewport->mapFrom(board.get(), pointer)), board->scrollArea()->widget());
        EXPECT_TRUE(drag.canDrop());
    };
    const auto expectMove = [](const DragAnswer& answer) {
        EXPECT_TRUE(answer.accepted);
        EXPECT_EQ(answer.action, Qt::MoveAction);
    };
    Game* delta = view(playing)->processedGames().constFirst();
    ASSERT_EQ(delta->title(), QStringLiteral("Delta"));

    // The right end: the strip of "Extra", the last column, takes the card.
    std::unique_ptr<QMimeData> card = dragCard(games[0]);
    auto drag = std::make_unique<PlatformDrag>(*board, *card);
    restInTheMargin(*drag, viewport->width() - 8, 300, 0, bar->maximum());
    EXPECT_TRUE(drag->release());
    settle();
    EXPECT_EQ(games[0]->column(), extra);
    EXPECT_EQ(games[0]->order(), 1);

    // The left end: "Backlog", the first column, takes a card of "Playing", last.
    card = dragCard(delta);
    drag = std::make_unique<PlatformDrag>(*board, *card);
    restInTheMargin(*drag, 8, 300, bar->maximum(), 0);
    EXPECT_TRUE(drag->release());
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
    drag = std::make_unique<PlatformDrag>(*board, *column);
    restInTheMargin(*drag, viewport->width() - 8, 40, 0, bar->maximum());
    EXPECT_TRUE(drag->release());
    settle();
    QStringList names;
    for (const BoardColumn* shown : state->columns())
        names << shown->name();
    EXPECT_EQ(names, (QStringList{"Playing", "Completed", "Extra", "Backlog"}));
}

// The row scrolls under a drag resting at the right edge, with no move since, until the end
// margin lies under it: let go there, it lands beside the last column, whatever took or
// refused it where it came to rest. Qt drops only where the last answer took the drag, and
// gives a widget that refused the enter nothing more, so the margin must be asked again.
TEST_F(BoardDragDrop, ADragLetGoInTheEndMarginAfterTheRowScrolledUnderItLands)
{
    // The last column's cards overflow it, so a thin scroll bar runs down its right edge.
    extra->setIsCollapsed(false);
    for (int i = 0; i < 20; ++i)
        addGame(*context, extra, QStringLiteral("Queued %1").arg(i), i);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !board->isAnimatingWidths(); }, HangGuardMs));
    QScrollBar* bar = narrowBoard();
    bar->setValue(bar->maximum());
    settle();
    QWidget* row = board->scrollArea()->widget();
    QScrollBar* cardsBar = nullptr;
    for (QScrollBar* found : view(extra)->cardList()->findChildren<QScrollBar*>())
        cardsBar = found->isVisible() ? found : cardsBar;
    ASSERT_TRUE(cardsBar);

    // Where the pointer rests, in the row, while the row stands at `from`; once the row has
    // scrolled to its end, the pointer lies in its end margin.
    const int edge = board->scrollArea()->viewport()->width() - 8;
    const int overCompleted = view(completed)->geometry().center().x() - edge;
    const int oneStepBefore = bar->maximum() - BoardMetrics::DragScrollStep;
    const struct
    {
        const char* restsOn;
        Game* game;
        BoardColumn* column;
        int from;
        QPoint inRow;
        QWidget* under;
        bool takenThere;
    } cases[] = {
        {"a header, which refuses cards", games[0], nullptr, overCompleted, {edge + overCompleted, 40},
         header(completed), false},
        {"the scroll bar of the last column's cards, which takes no drag of its own", games[1], nullptr,
         oneStepBefore, cardsBar->mapTo(row, cardsBar->rect().center()), cardsBar, true},
        {"the cards of a column, which refuse columns", nullptr, backlog, overCompleted, {edge + overCompleted, 300},
         list(completed), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.restsOn);
        bar->setValue(c.from);
        settle();
        const std::unique_ptr<QMimeData> payload = c.game ? dragCard(c.game) : dragColumn(c.column);
        PlatformDrag drag(*board, *payload);
        const QPoint pointer = row->mapTo(board.get(), c.inRow);
        QWidget* under = board->childAt(pointer);
        ASSERT_TRUE(under == c.under || c.under->isAncestorOf(under));
        // From further in, where the row does not scroll yet.
        drag.moveTo(board->mapToGlobal(pointer - QPoint(BoardMetrics::DragScrollMargin + 30, 0)));
        drag.glideTo(board->mapToGlobal(pointer), 10);
        EXPECT_EQ(drag.canDrop(), c.takenThere);

        ASSERT_TRUE(restUntil([&] { return bar->value() == bar->maximum(); }));
        EXPECT_EQ(board->childAt(pointer), row);
        EXPECT_TRUE(drag.release());
        settle();
        if (c.game) {
            EXPECT_EQ(c.game->column(), extra);
            EXPECT_EQ(view(extra)->processedGames().constLast(), c.game);
        } else {
            EXPECT_EQ(state->columns().constLast(), c.column);
        }
    }
}

// Orders have gaps where cards left, so a game put at a column's end must go above every
// order there, not to the column's count, which another card may hold. Each way of putting
// it there, into "Backlog", the first column, from a game of "Playing" high up in its own.
TEST_F(BoardDragDrop, AGamePutAtAColumnsEndGoesAfterEveryCardThere)
{
    QWidget* viewport = board->scrollArea()->viewport();
    const struct
    {
        const char* name;
        std::function<void(Game&)> putAtTheEnd;
    } paths[] = {
        {"Move to...",
         [&](Game& game) {
             std::unique_ptr<QMenu> menu(view(playing)->createCardMenu(game, nullptr));
             entry(*entry(*menu, QStringLiteral("Move to..."))->menu(), QStringLiteral("Backlog"))->trigger();
         }},
        {"a drop on the column's body",
         [&](Game& game) {
             dragCard(&game);
             EXPECT_TRUE(ColumnGameDropDelegate(*state, *backlog, {}).performDrop());
         }},
        {"a drop in the row's left margin",
         [&](Game& game) {
             const std::unique_ptr<QMimeData> card = dragCard(&game);
             PlatformDrag drag(*board, *card);
             drag.moveTo(board->mapToGlobal(viewport->mapTo(board.get(), QPoint(8, 300))));
             EXPECT_TRUE(drag.release());
         }},
        {"a drop on its own card, after its column changed under the drag",
         [&](Game& game) {
             dragCard(&game);
             EXPECT_TRUE(GameDropDelegate(*state, *backlog, game, {}).performDrop());
         }},
    };
    for (const ColumnEndCase& c : columnEndCases()) {
        for (const auto& path : paths) {
            SCOPED_TRACE(std::string(c.name) + ", " + path.name);
            for (Game* game : backlog->games())
                context->remove(game);
            fillColumn(*context, backlog, c.orders);
            Game* game = addGame(*context, playing, QStringLiteral("Newcomer"), 1000);
            settle();

            path.putAtTheEnd(*game);
            settle();
            EXPECT_EQ(game->column(), backlog);
            EXPECT_EQ(game->order(), c.movedIn);
            EXPECT_TRUE(isAtColumnEnd(*game));
            EXPECT_EQ(view(backlog)->processedGames().constLast(), game);
        }
    }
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

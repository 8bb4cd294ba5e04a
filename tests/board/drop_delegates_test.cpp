/*
 * Tests the board's drag sources and drop delegates. Drag providers record the dragged card or
 * column in ContentViewState and return its mime data. Three delegates take drops: one moves
 * columns, one takes a card on a column's body, and one takes a card on another card. Each
 * validates, tracks hover and performs the drop. Hover writes, drop resets and the 50 ms exit
 * clear take effect on a later turn, so tests call endTurn or waitPastExitClear before checking.
 * Column hover goes through bindings onto ColumnViewFields, and the goose callback counts the
 * calls a drop makes to it.
 */
#include "board/drop_delegates.h"
#include "exit_clear_wait.h"
#include "mainwindow/content_view_state.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>

#include <algorithm>

namespace {

// The board's columns by order, as "A B C".
std::string boardOrder(QList<BoardColumn*> columns)
{
    // A stable sort, so columns with equal orders keep their list order.
    std::stable_sort(columns.begin(), columns.end(),
                     [](const BoardColumn* a, const BoardColumn* b) { return a->order() < b->order(); });
    QStringList names;
    for (const BoardColumn* column : columns)
        names << column->name();
    return names.join(u' ').toStdString();
}

// A column's games by order, as "A B C"; each game's order must be its place.
std::string columnOrder(const BoardColumn& column)
{
    QList<Game*> games = column.games();
    std::sort(games.begin(), games.end(), [](const Game* a, const Game* b) { return a->order() < b->order(); });
    QStringList titles;
    for (int i = 0; i < games.size(); ++i)
        titles << (games[i]->order() == i ? games[i]->title() : QStringLiteral("%1@%2").arg(games[i]->title()).arg(games[i]->order()));
    return titles.join(u' ').toStdString();
}

// The feedback fields a column view keeps, counting the writes.
struct ColumnViewFields
{
    BoardColumn* target = nullptr;
    bool trailing = false;
    int trailingWrites = 0;

    // Gives the delegate a getter and setter for the target column and for the trailing flag. The
    // trailing setter counts each call, so tests can tell a write of an unchanged side from no
    // write at all.
    ColumnDropFeedback bindings()
    {
        return {{[this] { return target; }, [this](BoardColumn* column) { target = column; }},
                {[this] { return trailing; },
                 [this](bool value) {
                     trailing = value;
                     ++trailingWrites;
                 }}};
    }
};

class DropDelegates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        context = openLibrary(dir.filePath(QStringLiteral("default.store")));
        a = addColumn(*context, QStringLiteral("A"), 0);
        b = addColumn(*context, QStringLiteral("B"), 1);
        c = addColumn(*context, QStringLiteral("C"), 2);
        endTurn();
        state = std::make_unique<ContentViewState>(context.get());
    }

    // Always A, B, C in this list order, whatever their order values.
    QList<BoardColumn*> columns() const { return {a, b, c}; }

    ColumnMoveDropDelegate columnDrop(BoardColumn* target, qreal width = 200)
    {
        // Each delegate gets the board's column list; a dragged column missing from it is never
        // moved.
        return ColumnMoveDropDelegate(*state, *target, width, view.bindings(), columns());
    }

    // Drags the card from its column, as its drag source does.
    void dragCard(Game* game) { ASSERT_TRUE(gameDragProvider(*state, *game)); }

    QUndoStack& undo() { return *context->undoStack(); }

    TempDir dir;
    std::unique_ptr<ModelContext> context;
    BoardColumn* a = nullptr;
    BoardColumn* b = nullptr;
    BoardColumn* c = nullptr;
    std::unique_ptr<ContentViewState> state;
    ColumnViewFields view;
    // The goose only counts its calls; tests reset and read geese to see whether a drop fired it.
    int geese = 0;
    std::function<void()> goose = [this] { ++geese; };
};

} // namespace

TEST_F(DropDelegates, AColumnLandsBeforeOrAfterItsTargetAndEveryColumnIsRenumbered)
{
    struct Case
    {
        BoardColumn* dragged;
        BoardColumn* target;
        bool trailing;
        const char* expected;
    };
    const Case cases[] = {
        {a, c, true, "B C A"},
        {a, c, false, "B A C"},
        {c, a, false, "C A B"},
        {c, a, true, "A C B"},
        {b, c, false, "A B C"},
    };
    for (const Case& test : cases) {
        // Orders go back to 0, 1, 2 before each case, so cases don't build on one another.
        for (int i = 0; i < 3; ++i)
            columns()[i]->setOrder(i);
        endTurn();
        // The drag, target and side are set directly, as hover would have left them.
        state->setDraggedColumn(test.dragged);
        view.target = test.target;
        view.trailing = test.trailing;
        EXPECT_TRUE(columnDrop(test.target).performDrop());
        endTurn();
        const std::string label = test.dragged->name().toStdString() + " on " + test.target->name().toStdString();
        EXPECT_EQ(boardOrder(columns()), test.expected) << label;
        // B dropped before C is where B already was, so that case leaves A B C and is not checked
        // for a new undo step.
        if (std::string(test.expected) != "A B C") {
            EXPECT_EQ(undo().undoText(), QStringLiteral("Reorder Columns")) << label;
        }
        // The reset lands on the next turn: the dragged column and this view's target.
        EXPECT_EQ(state->draggedColumn(), nullptr);
        EXPECT_EQ(view.target, nullptr);
        EXPECT_EQ(view.trailing, test.trailing); // the side flag is left as it was
    }

    // Equal orders keep the board's order among them, then all become distinct.
    a->setOrder(0);
    b->setOrder(0);
    c->setOrder(0);
    endTurn();
    state->setDraggedColumn(c);
    view.trailing = false;
    // With all orders equal, the stable sort keeps A B C. C is taken out and put before B, giving
    // A C B, and renumbering makes the orders 0, 1 and 2.
    EXPECT_TRUE(columnDrop(b).performDrop());
    EXPECT_EQ(a->order(), 0);
    EXPECT_EQ(c->order(), 1);
    EXPECT_EQ(b->order(), 2);
}

TEST_F(DropDelegates, AColumnDropIsRefusedOnItselfAndResetsEitherWay)
{
    state->setDraggedColumn(b);
    view.target = b;
    const int steps = undo().count();
    EXPECT_FALSE(columnDrop(b).performDrop());
    EXPECT_EQ(state->draggedColumn(), b); // reset on the next turn, also after a refusal
    endTurn();
    EXPECT_EQ(state->draggedColumn(), nullptr);
    EXPECT_EQ(view.target, nullptr);
    EXPECT_EQ(boardOrder(columns()), "A B C");
    EXPECT_EQ(undo().count(), steps);

    // Nothing dragged, or a column missing from the board's list: nothing moves.
    EXPECT_FALSE(columnDrop(a).performDrop());
    state->setDraggedColumn(c);
    // C is not in this delegate's list of A and B: the drop is taken and the drag reset, but no
    // column moves.
    EXPECT_TRUE(ColumnMoveDropDelegate(*state, *a, 200, view.bindings(), {a, b}).performDrop());
    endTurn();
    EXPECT_EQ(boardOrder(columns()), "A B C");
    EXPECT_EQ(state->draggedColumn(), nullptr);
}

TEST_F(DropDelegates, ColumnHoverWritesOnTheNextTurnAndOnlyWhenTheSideChanges)
{
    state->setDraggedColumn(a);
    ColumnMoveDropDelegate delegate = columnDrop(c, 200);
    EXPECT_TRUE(delegate.validateDrop());
    delegate.dropEntered();
    EXPECT_EQ(view.target, nullptr);
    endTurn();
    EXPECT_EQ(view.target, c);

    // Exactly at half the width is the leading side; just past it the trailing one.
    EXPECT_TRUE(delegate.dropUpdated(QPointF(100, 10)));
    endTurn();
    EXPECT_EQ(view.trailingWrites, 0);
    EXPECT_TRUE(delegate.dropUpdated(QPointF(100.5, 10)));
    EXPECT_FALSE(view.trailing);
    endTurn();
    EXPECT_TRUE(view.trailing);
    EXPECT_TRUE(delegate.dropUpdated(QPointF(180, 10)));
    endTurn();
    // Moving within the trailing half at 180 writes nothing more. The only write is the change at
    // 100.5; the earlier 100 matched the flag already false.
    EXPECT_EQ(view.trailingWrites, 1);
    // A strip is 64 wide.
    EXPECT_TRUE(columnDrop(c, 64).dropUpdated(QPointF(31, 10)));
    endTurn();
    EXPECT_FALSE(view.trailing);

    // The clear after leaving waits 50 ms, and spares a target entered in the meantime.
    delegate.dropExited();
    endTurn();
    EXPECT_EQ(view.target, c);
    // B is entered before C's pending clear fires, so that clear leaves the target, now B, alone.
    columnDrop(b).dropEntered();
    waitPastExitClear();
    EXPECT_EQ(view.target, b);
    columnDrop(b).dropExited();
    waitPastExitClear();
    EXPECT_EQ(view.target, nullptr);

    // A card drag is no column drag: no proposal and no write.
    state->setDraggedColumn(nullptr);
    EXPECT_FALSE(columnDrop(c).validateDrop());
    EXPECT_FALSE(columnDrop(c).dropUpdated(QPointF(150, 10)));
}

TEST_F(DropDelegates, ACardDroppedOnABodyGoesLastWithTheCountAfterItJoined)
{
    // Moved and Stays start in A at orders 0 and 1; B gets three games ordered 0 to 2.
    Game* moved = addGame(*context, a, QStringLiteral("Moved"), 0);
    Game* stays = addGame(*context, a, QStringLiteral("Stays"), 1);
    for (int order : {0, 1, 2})
        addGame(*context, b, QStringLiteral("B%1").arg(order), order);
    endTurn();
    dragCard(moved);
    state->setDropTargetColumn(b);

    EXPECT_TRUE(ColumnGameDropDelegate(*state, *b, goose).performDrop());
    endTurn();
    EXPECT_EQ(moved->column(), b);
    // B held three games, four with the card, so the card's order becomes 4.
    EXPECT_EQ(moved->order(), 4);
    EXPECT_EQ(stays->order(), 1); // the column it left keeps its gap
    EXPECT_EQ(undo().undoText(), QStringLiteral("Move Game"));
    EXPECT_EQ(state->draggedGame(), nullptr);
    EXPECT_EQ(state->dropTargetColumn(), nullptr);

    // Dropped on its own column's body: taken, nothing changes, no step.
    dragCard(moved);
    const int steps = undo().count();
    EXPECT_TRUE(ColumnGameDropDelegate(*state, *b, goose).performDrop());
    endTurn();
    EXPECT_EQ(moved->order(), 4);
    EXPECT_EQ(undo().count(), steps);
    EXPECT_EQ(state->draggedGame(), nullptr);

    // Nothing dragged: refused, and nothing is reset.
    state->setDropTargetColumn(b);
    EXPECT_FALSE(ColumnGameDropDelegate(*state, *a, goose).performDrop());
    endTurn();
    EXPECT_EQ(state->dropTargetColumn(), b);
}

TEST_F(DropDelegates, ACardDroppedOnACardGoesAboveOrBelowItAndOnlyThatColumnIsRenumbered)
{
    struct Case
    {
        const char* dragged;
        const char* target;
        bool below;
        const char* expected;
    };
    const Case cases[] = {
        {"A", "C", true, "B C A"},
        {"A", "C", false, "B A C"},
        {"C", "A", true, "A C B"},
        {"X", "B", false, "A X B C"},
        {"X", "C", true, "A B C X"},
        {"B", "B", true, "A B C"}, // on itself
    };
    for (const Case& test : cases) {
        // Every game is removed and re-added per case, so each case starts from the same scrambled
        // orders.
        const QList<Game*> previous = context->games();
        for (Game* game : previous)
            context->remove(game);
        QHash<QString, Game*> games;
        // Gaps and a scrambled list: the place is found by order, then renumbered.
        for (const auto& [title, order] : {std::pair{"C", 9}, {"A", 0}, {"B", 5}})
            games.insert(QString::fromLatin1(title), addGame(*context, a, QString::fromLatin1(title), order));
        games.insert(QStringLiteral("X"), addGame(*context, b, QStringLiteral("X"), 0));
        Game* leftBehind = addGame(*context, b, QStringLiteral("Y"), 7);
        endTurn();
        Game* dragged = games.value(QString::fromLatin1(test.dragged));
        dragCard(dragged);
        state->setDropTargetIsBelow(test.below);
        // The delegate is for column A and the target card; the below flag set on the state picks
        // the side. For example, X dropped above B lands between A and B.
        EXPECT_TRUE(GameDropDelegate(*state, *a, *games.value(QString::fromLatin1(test.target)), goose).performDrop());
        endTurn();
        const std::string label = std::string(test.dragged) + " on " + test.target + (test.below ? " below" : " above");
        if (dragged != games.value(QString::fromLatin1(test.target))) {
            EXPECT_EQ(columnOrder(*a), test.expected) << label;
            EXPECT_EQ(undo().undoText(), QStringLiteral("Reorder Games")) << label;
        } else {
            EXPECT_EQ(dragged->order(), 5) << label; // on itself nothing changes
        }
        EXPECT_EQ(leftBehind->order(), 7) << label;
        EXPECT_EQ(state->draggedGame(), nullptr) << label;
    }
}

TEST_F(DropDelegates, ACardWhoseTargetLeftTheColumnGoesLast)
{
    Game* first = addGame(*context, a, QStringLiteral("First"), 3);
    Game* gone = addGame(*context, b, QStringLiteral("Gone"), 0);
    Game* dragged = addGame(*context, c, QStringLiteral("Dragged"), 0);
    endTurn();
    dragCard(dragged);
    // Gone lives in B although the delegate is for A, so the card goes last in A. First's order 3
    // is renumbered to 0, and the dragged card gets 1.
    EXPECT_TRUE(GameDropDelegate(*state, *a, *gone, goose).performDrop());
    EXPECT_EQ(columnOrder(*a), "First Dragged");
    EXPECT_EQ(first->order(), 0);
}

TEST_F(DropDelegates, CardHoverSidesAndTheExitClear)
{
    Game* target = addGame(*context, a, QStringLiteral("Target"));
    Game* neighbour = addGame(*context, a, QStringLiteral("Neighbour"), 1);
    Game* dragged = addGame(*context, b, QStringLiteral("Dragged"));
    endTurn();
    dragCard(dragged);
    GameDropDelegate delegate(*state, *a, *target, goose);
    delegate.dropEntered();
    EXPECT_EQ(state->dropTargetGame(), nullptr);
    endTurn();
    EXPECT_EQ(state->dropTargetGame(), target);
    EXPECT_EQ(state->dropTargetColumn(), a);

    // Exactly 35 down the card is above it; 35.5 below. Moving within a half writes nothing.
    QSignalSpy writes(state.get(), &ContentViewState::dropTargetIsBelowChanged);
    // Of the four positions only the step from 35 to 35.5 crosses the boundary, so one change
    // signal is emitted in all.
    for (const auto& [y, below] : {std::pair{10.0, false}, {35.0, false}, {35.5, true}, {50.0, true}}) {
        EXPECT_TRUE(delegate.dropUpdated(QPointF(5, y)));
        endTurn();
        EXPECT_EQ(state->dropTargetIsBelow(), below) << y;
    }
    EXPECT_EQ(writes.count(), 1);

    // Over itself a dragged card proposes nothing.
    EXPECT_FALSE(GameDropDelegate(*state, *b, *dragged, goose).dropUpdated(QPointF(5, 40)));

    // Leaving clears the card 50 ms later unless a neighbour took over; the column stays.
    delegate.dropExited();
    // The neighbour is entered before the first card's clear runs, so that clear spares it.
    GameDropDelegate(*state, *a, *neighbour, goose).dropEntered();
    waitPastExitClear();
    EXPECT_EQ(state->dropTargetGame(), neighbour);
    GameDropDelegate(*state, *a, *neighbour, goose).dropExited();
    waitPastExitClear();
    EXPECT_EQ(state->dropTargetGame(), nullptr);
    EXPECT_EQ(state->dropTargetColumn(), a);

    // The body's clear goes the same way.
    ColumnGameDropDelegate(*state, *a, goose).dropExited();
    waitPastExitClear();
    EXPECT_EQ(state->dropTargetColumn(), nullptr);
}

TEST_F(DropDelegates, TheGooseGoesByTheColumnsNameNeverItsCategory)
{
    struct Case
    {
        std::optional<QString> original;
        const char* targetName;
        ColumnCategory category;
        bool onCard;
        int geese;
    };
    // The goose fires when the target column's name equals Completed ignoring case and the card's
    // original column was not named Completed; a missing original column also fires it. Done and
    // Completed Games never fire it, whatever the category.
    const Case cases[] = {
        {QStringLiteral("Backlog"), "completed", ColumnCategory::Uncategorized, false, 1},
        {QStringLiteral("Backlog"), "COMPLETED", ColumnCategory::Uncategorized, true, 1},
        {QStringLiteral("Completed"), "Completed", ColumnCategory::Finished, false, 0},
        {std::nullopt, "Completed", ColumnCategory::Finished, true, 1},
        {QStringLiteral("Backlog"), "Done", ColumnCategory::Finished, false, 0},
        {QStringLiteral("Backlog"), "Completed Games", ColumnCategory::Finished, true, 0},
    };
    for (const Case& test : cases) {
        c->setName(QString::fromLatin1(test.targetName));
        c->setCategory(test.category);
        // Each case adds a resident card, so the on-card drop has a target in C, and a fresh card
        // in A to drag.
        Game* resident = addGame(*context, c, QStringLiteral("Resident"));
        Game* game = addGame(*context, a, QStringLiteral("Game"));
        endTurn();
        dragCard(game);
        // The original column is overwritten after dragCard, so each case controls it.
        state->setDraggedItemOriginalColumn(test.original);
        geese = 0;
        if (test.onCard)
            GameDropDelegate(*state, *c, *resident, goose).performDrop();
        else
            ColumnGameDropDelegate(*state, *c, goose).performDrop();
        EXPECT_EQ(geese, test.geese) << test.targetName << " from " << test.original.value_or("none").toStdString();
        endTurn();
    }

    // The test also runs when the drop changed nothing: a card dropped on itself in a
    // column renamed "Completed" during the drag.
    Game* game = addGame(*context, a, QStringLiteral("Self"));
    endTurn();
    dragCard(game);
    // The rename comes after the drag recorded A's old name as the original, so the drop counts as
    // arriving in Completed from elsewhere.
    a->setName(QStringLiteral("Completed"));
    geese = 0;
    GameDropDelegate(*state, *a, *game, goose).performDrop();
    EXPECT_EQ(geese, 1);
}

TEST_F(DropDelegates, SelectModeSwitchesEveryDragAndDropOff)
{
    Game* game = addGame(*context, a, QStringLiteral("Game"));
    Game* other = addGame(*context, a, QStringLiteral("Other"), 1);
    endTurn();
    dragCard(game);
    state->setDraggedColumn(b);
    state->setSelectModeActive(true);

    EXPECT_EQ(gameDragProvider(*state, *other), nullptr);
    EXPECT_EQ(columnDragProvider(*state, *c), nullptr);
    EXPECT_EQ(state->draggedGame(), game); // nothing recorded
    EXPECT_EQ(state->draggedColumn(), b);

    ColumnMoveDropDelegate columnDelegate = columnDrop(c);
    ColumnGameDropDelegate bodyDelegate(*state, *b, goose);
    GameDropDelegate cardDelegate(*state, *a, *other, goose);
    // In select mode every delegate refuses both validation and the drop, and entering writes no
    // target.
    for (DropDelegate* delegate : std::initializer_list<DropDelegate*>{&columnDelegate, &bodyDelegate, &cardDelegate}) {
        EXPECT_FALSE(delegate->validateDrop());
        delegate->dropEntered();
        EXPECT_FALSE(delegate->performDrop());
    }
    // A body always proposes a move; the other two propose nothing here.
    EXPECT_FALSE(columnDelegate.dropUpdated(QPointF(150, 50)));
    EXPECT_FALSE(cardDelegate.dropUpdated(QPointF(150, 50)));
    endTurn();
    EXPECT_EQ(game->column(), a);
    EXPECT_EQ(game->order(), 0);
    EXPECT_EQ(boardOrder(columns()), "A B C");
    EXPECT_EQ(state->dropTargetGame(), nullptr);
    EXPECT_EQ(view.target, nullptr);
}

TEST_F(DropDelegates, DragSourcesRecordTheDraggedThingAndCarryTheirToken)
{
    Game* game = addGame(*context, b, QStringLiteral("Game"));
    Game* loose = addGame(*context, nullptr, QStringLiteral("Loose"));
    endTurn();
    state->setDraggedColumn(a);
    const std::unique_ptr<QMimeData> card = gameDragProvider(*state, *game);
    ASSERT_TRUE(card);
    EXPECT_TRUE(carries(card.get(), DragContent::Text));
    EXPECT_FALSE(carries(card.get(), DragContent::URL));
    // The card carries its id as text in the uppercase 8-4-4-4-12 hex form, which parses back to
    // the game's id.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(card->text())
                    .hasMatch())
        << card->text().toStdString();
    EXPECT_EQ(QUuid::fromString(card->text()), game->id());
    EXPECT_EQ(state->draggedColumn(), nullptr);
    EXPECT_EQ(state->draggedGame(), game);
    EXPECT_EQ(state->draggedItemOriginalColumn(), QStringLiteral("B"));
    ASSERT_TRUE(gameDragProvider(*state, *loose));
    EXPECT_EQ(state->draggedItemOriginalColumn(), std::nullopt);

    const std::unique_ptr<QMimeData> column = columnDragProvider(*state, *c);
    ASSERT_TRUE(column);
    // A column drag carries only a fixed URL; which column is dragged is kept in the state's
    // dragged column.
    EXPECT_EQ(column->urls(), QList<QUrl>{QUrl(QStringLiteral("brindlemoor://column"))});
    EXPECT_TRUE(carries(column.get(), DragContent::URL));
    EXPECT_EQ(state->draggedGame(), nullptr);
    EXPECT_EQ(state->draggedColumn(), c);
    EXPECT_EQ(state->draggedItemOriginalColumn(), std::nullopt); // only a card drag writes it
}

TEST_F(DropDelegates, ADragLetGoOutsideTheBoardLeavesNothingBehind)
{
    Game* game = addGame(*context, a, QStringLiteral("Game"));
    endTurn();
    dragCard(game);
    ColumnGameDropDelegate(*state, *c, goose).dropEntered();
    endTurn();
    ASSERT_EQ(state->dropTargetColumn(), c);

    // Taken by a target of the board: its own reset follows.
    endDrag(*state, true);
    EXPECT_EQ(state->draggedGame(), game);

    // Let go anywhere else: a later drop of foreign text is no card.
    endDrag(*state, false);
    EXPECT_EQ(state->draggedGame(), nullptr);
    EXPECT_EQ(state->dropTargetColumn(), nullptr);
    // With nothing dragged, the body no longer validates a drop.
    EXPECT_FALSE(ColumnGameDropDelegate(*state, *c, goose).validateDrop());
}

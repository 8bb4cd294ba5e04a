/*
 * Checks what BoardColumn::endOrder answers: an order that places a game after the rest of its
 * column. It is tested first on a table of fixed columns, then while one column's games are
 * reordered, moved, deleted, undone and joined, and after the store is reopened. Each case builds
 * its column in a fresh store.
 */
#include "store_test_support.h"

#include "support/column_ends.h"

#include <limits>

TEST(ColumnEndOrder, IsAboveEveryOtherGameAndNoLowerThanTheCount)
{
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    struct Case
    {
        const char* name;
        QList<qint64> orders;
        std::optional<qint64> newcomer; // the order a game that has joined brought along
        qint64 expected;
    };
    // Expected is one past the highest order of the other games, raised to the game count, with a
    // newcomer counted but its own order ignored: joined 0, 1, 2 bringing 500 gives max(2 + 1, 4)
    // = 4. At the top of the range the answer stays at the maximum rather than overflowing.
    const Case cases[] = {
        {"no games", {}, std::nullopt, 0},
        {"orders 0, 1, 2", {0, 1, 2}, std::nullopt, 3},
        {"orders 5 to 100, 96 games", ordersFrom(5, 100), std::nullopt, 101},
        {"orders 0 and 50", {0, 50}, std::nullopt, 51},
        {"a tie at the top", {7, 0, 7}, std::nullopt, 8},
        {"joined 0, 1, 2 bringing 500", {0, 1, 2}, 500, 4},
        {"joined 0, 1, 2 bringing 1", {0, 1, 2}, 1, 4},
        {"joined 5 to 100 bringing 1000", ordersFrom(5, 100), 1000, 101},
        {"joined an empty column bringing 9", {}, 9, 1},
        {"the top of the range", {0, top}, std::nullopt, top},
    };
    for (const Case& c : cases) {
        TempDir dir;
        auto context = openStore(dir.filePath(QStringLiteral("default.store")));
        BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
        for (qint64 order : c.orders)
            addGame(*context, column, QStringLiteral("At %1").arg(order), order);
        // Null asks about the column as it stands; a newcomer keeps its own order out of the
        // highest.
        Game* newcomer = c.newcomer ? addGame(*context, column, QStringLiteral("Newcomer"), *c.newcomer) : nullptr;
        EXPECT_EQ(column->endOrder(newcomer), c.expected) << c.name;
    }
}

// The column keeps its highest order between the questions: every way a game's order or
// membership changes must reach it, and a column read from the store starts afresh.
TEST(ColumnEndOrder, FollowsEveryChangeOfItsGames)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("default.store"));
    {
        auto context = openStore(path);
        BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"), 0);
        BoardColumn* other = addColumn(*context, QStringLiteral("Other"), 1);
        addGame(*context, column, QStringLiteral("Low"), 0);
        Game* middle = addGame(*context, column, QStringLiteral("Middle"), 50);
        Game* high = addGame(*context, column, QStringLiteral("High"), 100);
        // The turns ended here separate the move from the deletion, which the two undos below take
        // back one at a time.
        endTurn();
        EXPECT_EQ(column->endOrder(), 101);

        high->setOrder(10);
        EXPECT_EQ(column->endOrder(), 51) << "the highest moved down";
        high->setOrder(200);
        EXPECT_EQ(column->endOrder(), 201) << "and up again";
        endTurn();

        high->setColumn(other);
        EXPECT_EQ(column->endOrder(), 51) << "the highest left";
        EXPECT_EQ(other->endOrder(), 201);
        endTurn();
        context->remove(middle);
        EXPECT_EQ(column->endOrder(), 1) << "the highest was deleted";
        endTurn();

        context->undo();
        EXPECT_EQ(column->endOrder(), 51) << "the deletion undone";
        context->undo();
        EXPECT_EQ(column->endOrder(), 201) << "the move undone";
        // With the move undone, other is empty again and answers 0.
        EXPECT_EQ(other->endOrder(), 0);

        addGame(*context, column, QStringLiteral("Joined"), 300);
        EXPECT_EQ(column->endOrder(), 301) << "a game joined above";
        endTurn();
        context->save();
    }
    // Reopened columns are built afresh; Backlog then holds orders 0, 50, 200 and 300.
    auto reopened = openStore(path);
    for (const BoardColumn* column : reopened->columns())
        EXPECT_EQ(column->endOrder(), column->name() == u"Backlog" ? 301 : 0) << column->name().toStdString();
}

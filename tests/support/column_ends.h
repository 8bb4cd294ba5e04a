#pragma once

#include "mainwindow/card_order.h"
#include "model/board_column.h"
#include "model/game.h"
#include "support/library_fixture.h"

#include <gtest/gtest.h>

#include <QSet>

// Columns that a game is put at the end of, for the tests of each way it gets there.

inline QList<qint64> ordersFrom(qint64 first, qint64 last)
{
    QList<qint64> orders;
    for (qint64 order = first; order <= last; ++order)
        orders << order;
    return orders;
}

// The orders of a column's games and where a newcomer goes: a game moved in counts among
// the column's games once it joined, a game made in the column does not yet.
struct ColumnEndCase
{
    const char* name;
    QList<qint64> orders;
    qint64 movedIn;
    qint64 madeIn;
};

// A column with gaps, as cards moved out leave them (the first five of 101 gone), one
// without, and an empty one.
inline QList<ColumnEndCase> columnEndCases()
{
    return {
        {"orders 5 to 100, 96 games", ordersFrom(5, 100), 101, 101},
        {"orders 0, 1, 2", {0, 1, 2}, 4, 3},
        {"no games", {}, 1, 0},
    };
}

// Gives the column a game for each order, titled by it.
inline void fillColumn(ModelContext& context, BoardColumn* column, const QList<qint64>& orders)
{
    for (qint64 order : orders)
        addGame(context, column, QStringLiteral("At %1").arg(order), order);
}

// Whether the game's order lies above that of every other game of its column, so that
// its card shows last, with nothing filtered out.
inline ::testing::AssertionResult isAtColumnEnd(const Game& game)
{
    const BoardColumn* column = game.column();
    if (!column)
        return ::testing::AssertionFailure() << "in no column";
    QSet<QUuid> everyGame;
    for (const Game* other : column->games()) {
        everyGame.insert(other->id());
        if (other != &game && other->order() >= game.order())
            return ::testing::AssertionFailure() << other->title().toStdString() << " has order " << other->order()
                                                 << ", the newcomer " << game.order();
    }
    if (orderedColumnGames(*column, everyGame).constLast() != &game)
        return ::testing::AssertionFailure() << "does not show last";
    return ::testing::AssertionSuccess();
}

/*
 * Checks that a game's column and a column's game list stay consistent through setColumn,
 * appendGame and removal. It also checks that removing a column removes its games and nothing
 * else, and that moving 2000 games in one turn is announced as a single batch.
 */
#include "store_test_support.h"

#include <QSignalSpy>

TEST(ModelContextRelationships, GameColumnAndColumnGamesAreInverses)
{
    TempDir dir;
    auto context = openStore(dir.filePath(QStringLiteral("default.store")));
    BoardColumn* backlog = addColumn(*context, QStringLiteral("Backlog"), 0);
    BoardColumn* playing = addColumn(*context, QStringLiteral("Playing"), 1);
    Game* a = addGame(*context, backlog, QStringLiteral("A"));
    Game* b = addGame(*context, backlog, QStringLiteral("B"));
    EXPECT_EQ(backlog->games(), (QList<Game*>{a, b}));

    // Counts changed signals from the column the game leaves; one move must give exactly one.
    QSignalSpy backlogChanges(backlog, &BoardColumn::changed);
    a->setColumn(playing);
    EXPECT_EQ(backlog->games(), (QList<Game*>{b}));
    EXPECT_EQ(playing->games(), (QList<Game*>{a}));
    EXPECT_EQ(backlogChanges.size(), 1);

    // appendGame updates both sides the same way setColumn does.
    playing->appendGame(b);
    a->setColumn(backlog);
    a->setColumn(playing); // back and forth before anyone reads the lists
    EXPECT_TRUE(backlog->games().isEmpty());
    EXPECT_EQ(playing->games().size(), 2);
    EXPECT_TRUE(playing->games().contains(a) && playing->games().contains(b));

    // Removing a game also takes it out of its column's list.
    context->remove(b);
    EXPECT_EQ(playing->games(), (QList<Game*>{a}));
    EXPECT_EQ(context->games(), (QList<Game*>{a}));
}

TEST(ModelContextRelationships, DeletingAColumnDeletesItsGamesOnly)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("default.store"));
    {
        auto context = openStore(path);
        BoardColumn* doomed = addColumn(*context, QStringLiteral("Doomed"), 0);
        BoardColumn* kept = addColumn(*context, QStringLiteral("Kept"), 1);
        for (int i = 0; i < 5; ++i)
            addGame(*context, doomed, QStringLiteral("Doomed %1").arg(i), i);
        Game* survivor = addGame(*context, kept, QStringLiteral("Survivor"));
        // The inserts are committed first, so the removal is a turn of its own that the reopen
        // must see.
        endTurn();

        context->remove(doomed);
        EXPECT_FALSE(doomed->isLive());
        EXPECT_EQ(context->columns(), (QList<BoardColumn*>{kept}));
        EXPECT_EQ(context->games(), (QList<Game*>{survivor}));
    }
    auto reopened = openStore(path);
    ASSERT_EQ(reopened->games().size(), 1);
    EXPECT_EQ(reopened->games().first()->title(), QStringLiteral("Survivor"));
    EXPECT_EQ(reopened->columns().size(), 1);
}

TEST(ModelContextRelationships, ABulkChangeIsAnnouncedAsOneBatch)
{
    TempDir dir;
    auto context = openStore(dir.filePath(QStringLiteral("default.store")));
    BoardColumn* from = addColumn(*context, QStringLiteral("From"), 0);
    BoardColumn* to = addColumn(*context, QStringLiteral("To"), 1);
    for (int i = 0; i < 2000; ++i)
        addGame(*context, from, QStringLiteral("Game %1").arg(i), i);
    endTurn();

    QSignalSpy batches(context.get(), &ModelContext::changesCommitted);
    const QList<Game*> games = from->games();
    for (Game* game : games) {
        game->setColumn(to);
        // Each game's order is set to the new column's count just after it joins, so the last one
        // gets 2000.
        game->setOrder(to->games().size());
    }
    endTurn();
    ASSERT_EQ(batches.size(), 1);
    const auto changes = batches.first().at(0).value<ModelChanges>();
    EXPECT_EQ(changes.updatedGames.size(), 2000);
    EXPECT_TRUE(changes.anyColumnChanged(int(BoardColumn::Field::Games)));
    EXPECT_EQ(to->games().size(), 2000);
    EXPECT_EQ(to->games().last()->order(), 2000);
    // The setup turn and the move turn make exactly two undo steps.
    EXPECT_EQ(context->undoStack()->count(), 2);
}

#include "store_test_support.h"

class ModelContextUndo : public ::testing::Test
{
protected:
    TempDir dir;
    std::unique_ptr<ModelContext> context = openStore(dir.filePath(QStringLiteral("default.store")));
    QUndoStack* stack() { return context->undoStack(); }
};

TEST_F(ModelContextUndo, OneTurnIsOneNamedStepAndUndoRestoresInsertions)
{
    context->setActionName(QStringLiteral("Add Column"));
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    Game* game = addGame(*context, column, QStringLiteral("A"));
    endTurn();
    ASSERT_EQ(stack()->count(), 1);
    EXPECT_EQ(stack()->undoText(), QStringLiteral("Add Column"));

    context->undo();
    EXPECT_TRUE(context->columns().isEmpty());
    EXPECT_TRUE(context->games().isEmpty());
    EXPECT_FALSE(game->isLive());

    context->redo();
    EXPECT_EQ(context->columns(), (QList<BoardColumn*>{column}));
    EXPECT_EQ(column->games(), (QList<Game*>{game}));
    EXPECT_EQ(game->column(), column);
}

TEST_F(ModelContextUndo, MoveBetweenColumnsAndFieldEditsComeBackExactly)
{
    BoardColumn* backlog = addColumn(*context, QStringLiteral("Backlog"), 0);
    BoardColumn* done = addColumn(*context, QStringLiteral("Completed"), 1);
    Game* game = addGame(*context, backlog, QStringLiteral("Title"), 4);
    game->setMetascore(71);
    endTurn();

    context->setActionName(QStringLiteral("Move Game"));
    game->setColumn(done);
    game->setOrder(done->games().size());
    endTurn();
    game->setTitle(QStringLiteral("Renamed"));
    game->setMetascore(std::nullopt);
    game->setCustomCovers({QStringLiteral("file:///a.png")});
    endTurn();
    ASSERT_EQ(stack()->count(), 3);
    EXPECT_EQ(stack()->text(1), QStringLiteral("Move Game"));

    context->undo();
    EXPECT_EQ(game->title(), QStringLiteral("Title"));
    EXPECT_EQ(game->metascore(), 71);
    EXPECT_TRUE(game->customCovers().isEmpty());
    context->undo();
    EXPECT_EQ(game->column(), backlog);
    EXPECT_EQ(game->order(), 4);
    EXPECT_EQ(backlog->games(), (QList<Game*>{game}));
    EXPECT_TRUE(done->games().isEmpty());

    context->redo();
    context->redo();
    EXPECT_EQ(game->column(), done);
    EXPECT_EQ(game->order(), 1);
    EXPECT_EQ(game->title(), QStringLiteral("Renamed"));
    EXPECT_FALSE(game->metascore().has_value());
}

TEST_F(ModelContextUndo, DeletionsComeBackWithTheirRelationshipsAndArePersistedAgain)
{
    const QString path = context->storePath();
    BoardColumn* first = addColumn(*context, QStringLiteral("First"), 0);
    BoardColumn* second = addColumn(*context, QStringLiteral("Second"), 1);
    Game* a = addGame(*context, first, QStringLiteral("A"));
    Game* b = addGame(*context, first, QStringLiteral("B"));
    Game* c = addGame(*context, second, QStringLiteral("C"));
    endTurn();

    context->setActionName(QStringLiteral("Delete Game"));
    context->remove(c);
    endTurn();
    context->remove(first);
    endTurn();
    EXPECT_EQ(context->games().size(), 0);

    context->undo();
    context->undo();
    EXPECT_EQ(context->columns(), (QList<BoardColumn*>{first, second}));
    EXPECT_EQ(context->games(), (QList<Game*>{a, b, c})); // store order, as before
    EXPECT_EQ(first->games().size(), 2);
    EXPECT_EQ(c->column(), second);
    EXPECT_EQ(second->games(), (QList<Game*>{c}));
    ASSERT_TRUE(context->save());

    context.reset();
    auto reopened = openStore(path);
    ASSERT_EQ(reopened->games().size(), 3);
    EXPECT_EQ(reopened->columns().at(0)->games().size(), 2);
}

TEST_F(ModelContextUndo, AChangeAndAnUndoInOneTurnUndoTheChange)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    Game* game = addGame(*context, column, QStringLiteral("A"));
    endTurn();
    game->setMyRating(100);
    context->undo(); // same turn: the rating change is closed into its own step first
    EXPECT_EQ(game->myRating(), 0);
    EXPECT_TRUE(game->isLive());
}

// Records read, inserted, deleted, and brought back and taken away again by undo and redo
// each go exactly once, with the context (a second deletion would crash the first close).
TEST_F(ModelContextUndo, EveryRecordIsDeletedOnceWithTheContext)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    addGame(*context, column, QStringLiteral("Kept"));
    Game* removed = addGame(*context, column, QStringLiteral("Removed"));
    endTurn();
    context->remove(removed);
    endTurn();
    context->undo();
    context->redo();
    context->undo();
    endTurn();
    context.reset();
    context = openStore(dir.filePath(QStringLiteral("default.store")));
    ASSERT_EQ(context->games().size(), 2);

    int destroyed = 0;
    QList<QObject*> records{context->columns().first()};
    for (Game* game : context->games())
        records.append(game);
    Game* late = addGame(*context, context->columns().first(), QStringLiteral("Late"));
    records.append(late);
    endTurn();
    context->remove(late);
    endTurn();
    context->undo();
    context->redo();
    for (QObject* record : records)
        QObject::connect(record, &QObject::destroyed, [&destroyed] { ++destroyed; });
    context.reset();
    EXPECT_EQ(destroyed, records.size());
}

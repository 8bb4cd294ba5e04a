#include "store_test_support.h"

#include "support/raw_sql.h"
#include "support/sample_library.h"

#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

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

// The program's own changes are announced and saved, also a turn that only inserts, but
// no undo takes them back; the user's change in the same turn is still a step alone.
TEST_F(ModelContextUndo, ChangesWithoutUndoAreSavedButNeverUndone)
{
    const QString path = context->storePath();
    context->changeWithoutUndo([this] { addColumn(*context, QStringLiteral("Backlog")); });
    endTurn();
    EXPECT_FALSE(stack()->canUndo());
    EXPECT_FALSE(context->hasUnsavedChanges());

    BoardColumn* backlog = context->columns().first();
    Game* game = addGame(*context, backlog, QStringLiteral("A"));
    endTurn();
    QSignalSpy announced(context.get(), &ModelContext::changesCommitted);
    context->setActionName(QStringLiteral("Rename Game"));
    game->setTitle(QStringLiteral("B"));
    context->changeWithoutUndo([&] {
        backlog->setCategory(ColumnCategory::Backlog);
        game->setIsCustomMainCoverLockedRaw(true);
    });
    endTurn();
    ASSERT_EQ(announced.count(), 1);
    const auto changes = announced.first().first().value<ModelChanges>();
    EXPECT_TRUE(changes.updatedColumns.contains(backlog));
    EXPECT_TRUE(changes.updatedGames.contains(game));
    ASSERT_EQ(stack()->count(), 2);
    EXPECT_EQ(stack()->undoText(), QStringLiteral("Rename Game"));

    context->undo();
    context->undo();
    EXPECT_FALSE(game->isLive());
    EXPECT_EQ(game->title(), QStringLiteral("A"));
    EXPECT_EQ(game->isCustomMainCoverLockedRaw(), true);
    EXPECT_EQ(context->columns(), QList<BoardColumn*>{backlog});
    EXPECT_EQ(backlog->category(), ColumnCategory::Backlog);

    context.reset();
    const auto reopened = openStore(path);
    ASSERT_EQ(reopened->columns().size(), 1);
    EXPECT_EQ(reopened->columns().first()->category(), ColumnCategory::Backlog);
    EXPECT_TRUE(reopened->games().isEmpty());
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

namespace {

// The library as the records tell it: every game (store key, column, position, title)
// in store order, and the members of each column.
QString libraryText(const ModelContext& context)
{
    QStringList lines;
    for (const Game* game : context.games())
        lines << QStringLiteral("%1:%2:%3:%4")
                     .arg(game->storeKey())
                     .arg(game->column() ? game->column()->storeKey() : 0)
                     .arg(game->order())
                     .arg(game->title());
    for (const BoardColumn* column : context.columns()) {
        QList<qint64> members;
        for (const Game* game : column->games())
            members << game->storeKey();
        std::sort(members.begin(), members.end());
        QStringList keys;
        for (qint64 key : members)
            keys << QString::number(key);
        lines << column->name() + QLatin1Char('=') + keys.join(QLatin1Char(','));
    }
    return lines.join(QLatin1Char('\n'));
}

// The same, as the store file holds it.
QString storedText(const QString& path)
{
    return readCell(path,
                    "SELECT group_concat(line, char(10)) FROM ("
                    "  SELECT * FROM (SELECT key || ':' || ifnull(columnKey, 0) || ':' || \"order\" || ':' || title AS line"
                    "                 FROM Game ORDER BY key)"
                    "  UNION ALL SELECT * FROM (SELECT c.name || '=' || ifnull((SELECT group_concat(key, ',') FROM"
                    "    (SELECT key FROM Game WHERE columnKey = c.key ORDER BY key)), '') FROM BoardColumn c ORDER BY c.key))");
}

int commitCount(const QString& path)
{
    return readCell(path, "SELECT value FROM Metadata WHERE key = 'commitCount'").toInt();
}

struct BigTurn
{
    const char* name;
    std::function<void(ModelContext&)> run;
};

void PrintTo(const BigTurn& turn, std::ostream* out)
{
    *out << turn.name;
}

class ModelContextBigTurn : public ::testing::TestWithParam<BigTurn>
{
};

} // namespace

// A turn of many records, and its undo and redo: each reaches the views as one batch and
// the store as one commit, and leaves the records, their columns and the store exactly as
// they were before, respectively after, the turn.
TEST_P(ModelContextBigTurn, UndoAndRedoAreOneBatchAndOneCommitOfTheWholeLibrary)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("default.store"));
    std::unique_ptr<ModelContext> context = openSampleLibrary(path, 600);
    context->processPendingChanges();
    const QString before = libraryText(*context);
    ASSERT_EQ(storedText(path), before);

    GetParam().run(*context);
    endTurn();
    const QString after = libraryText(*context);
    ASSERT_NE(after, before);
    ASSERT_EQ(storedText(path), after);

    QSignalSpy batches(context.get(), &ModelContext::changesCommitted);
    int commits = commitCount(path);
    context->undo();
    EXPECT_EQ(batches.size(), 1);
    EXPECT_EQ(commitCount(path), ++commits);
    EXPECT_EQ(libraryText(*context), before);
    EXPECT_EQ(storedText(path), before);

    context->redo();
    EXPECT_EQ(batches.size(), 2);
    EXPECT_EQ(commitCount(path), ++commits);
    EXPECT_EQ(libraryText(*context), after);
    EXPECT_EQ(storedText(path), after);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, ModelContextBigTurn,
    ::testing::Values(
        BigTurn{"DeleteEveryGame",
                [](ModelContext& context) {
                    for (Game* game : QList<Game*>(context.games()))
                        context.remove(game);
                }},
        BigTurn{"DeleteTheBiggestColumn",
                [](ModelContext& context) {
                    const QList<BoardColumn*>& columns = context.columns();
                    context.remove(*std::max_element(columns.cbegin(), columns.cend(), [](auto* a, auto* b) {
                        return a->games().size() < b->games().size();
                    }));
                }},
        BigTurn{"MoveEveryGameIntoTheLastColumn",
                [](ModelContext& context) {
                    BoardColumn* target = context.columns().last();
                    for (Game* game : QList<Game*>(context.games())) {
                        if (game->column() == target)
                            continue;
                        target->appendGame(game);
                        game->setOrder(target->games().size());
                    }
                }},
        BigTurn{"AddAsManyGames",
                [](ModelContext& context) {
                    const QList<BoardColumn*> columns = context.columns();
                    for (int i = 0; i < 600; ++i)
                        addGame(context, columns[i % columns.size()], QStringLiteral("Added %1").arg(i), i);
                }},
        // Deletions and insertions in turn, which the undo replays as insertions and
        // deletions in turn: no record may be listed twice or lost.
        BigTurn{"ReplaceEveryGame", [](ModelContext& context) {
                    for (Game* game : QList<Game*>(context.games())) {
                        BoardColumn* column = game->column();
                        const QString title = game->title();
                        context.remove(game);
                        addGame(context, column, QStringLiteral("New ") + title);
                    }
                }}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

QStringList gameTitles(const ModelContext& context)
{
    QStringList titles;
    for (const Game* game : context.games())
        titles << game->title();
    return titles;
}

} // namespace

// Work that changes the library over many turns (an import run) is one step for undo and
// redo, while each of its turns is announced and saved as it ends, as any turn is.
TEST_F(ModelContextUndo, AStepAcrossTurnsIsOneStepWhileEachTurnIsSaved)
{
    const QString path = context->storePath();
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    endTurn();
    QSignalSpy batches(context.get(), &ModelContext::changesCommitted);
    QSignalSpy saves(context.get(), &ModelContext::saveSucceeded);
    {
        ModelContext::StepAcrossTurns step(*context);
        for (const char* title : {"A", "B", "C"}) {
            step.record([&] { addGame(*context, column, title); });
            endTurn();
            EXPECT_EQ(readCell(path, "SELECT count(*) FROM Game").toInt(), batches.size()) << "saved as it ends";
        }
    }
    EXPECT_EQ(batches.size(), 3);
    EXPECT_EQ(saves.size(), 3);
    ASSERT_EQ(stack()->count(), 2) << "the column, then the three turns";

    context->undo();
    EXPECT_TRUE(context->games().isEmpty());
    EXPECT_EQ(context->columns(), QList<BoardColumn*>{column});
    EXPECT_EQ(readCell(path, "SELECT count(*) FROM Game").toInt(), 0);
    context->redo();
    EXPECT_EQ(gameTitles(*context), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(readCell(path, "SELECT count(*) FROM Game").toInt(), 3);
}

// Undo takes back the latest change first, always: a change made by anyone else between
// the step's turns, or in a turn before the step's change, is a step of its own in its
// place, and an undo meets the step's changes only when they are the latest. Then the
// step reads as taken back, and its work knows to stop.
TEST_F(ModelContextUndo, ChangesOfOthersCutAStepAcrossTurnsInTimeOrder)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    Game* owned = addGame(*context, column, QStringLiteral("Owned"));
    endTurn();
    const int stepsBefore = stack()->count();
    ModelContext::StepAcrossTurns step(*context);
    step.record([&] { addGame(*context, column, QStringLiteral("A")); });
    endTurn();
    owned->setMyRating(80); // the user's edit between two turns
    endTurn();
    step.record([&] { addGame(*context, column, QStringLiteral("B")); });
    endTurn();
    owned->setMyRating(90); // in the same turn as the step's next change, before it
    step.record([&] { addGame(*context, column, QStringLiteral("C")); });
    step.record([&] { addGame(*context, column, QStringLiteral("D")); });
    endTurn();
    EXPECT_EQ(stack()->count() - stepsBefore, 5);

    context->undo();
    EXPECT_EQ(gameTitles(*context), (QStringList{"Owned", "A", "B"}));
    EXPECT_EQ(owned->myRating(), 90);
    EXPECT_TRUE(step.isTakenBack());
    context->undo();
    EXPECT_EQ(owned->myRating(), 80);
    context->undo();
    EXPECT_EQ(gameTitles(*context), (QStringList{"Owned", "A"}));
    context->undo();
    EXPECT_EQ(owned->myRating(), 0);
    context->undo();
    EXPECT_EQ(gameTitles(*context), QStringList{"Owned"});
    for (int i = 0; i < 5; ++i)
        context->redo();
    EXPECT_EQ(gameTitles(*context), (QStringList{"Owned", "A", "B", "C", "D"}));
    EXPECT_EQ(owned->myRating(), 90);

    // The user's edit on top is taken back alone; the step is not.
    ModelContext::StepAcrossTurns later(*context);
    later.record([&] { addGame(*context, column, QStringLiteral("E")); });
    endTurn();
    owned->setMyRating(100);
    context->undo();
    EXPECT_EQ(owned->myRating(), 90);
    EXPECT_TRUE(context->games().constLast()->isLive());
    EXPECT_FALSE(later.isTakenBack());
    // Undone on its own turn, after the edit that cut it off, the step reads taken back.
    context->undo();
    EXPECT_EQ(gameTitles(*context), (QStringList{"Owned", "A", "B", "C", "D"}));
    EXPECT_TRUE(later.isTakenBack());
}

// A burst of typing written at every key into a step across turns: the step holds one
// change from the field's first value to its last, however many keys wrote it, and takes
// the name the field's edit gives it, before its change or after it.
TEST_F(ModelContextUndo, AFieldWrittenAgainAndAgainInAStepIsOneNamedStepBackToItsFirstValue)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    Game* game = addGame(*context, column, QStringLiteral("Tunic"));
    endTurn();
    for (const bool namedFirst : {false, true}) {
        SCOPED_TRACE(namedFirst ? "named before the change" : "named after the change");
        const auto typeTitle = [&](ModelContext::StepAcrossTurns& typing, const QString& title) {
            typing.record([&] {
                if (namedFirst)
                    context->setActionName(QStringLiteral("Edit Title"));
                game->setTitle(title);
                if (!namedFirst)
                    context->setActionName(QStringLiteral("Edit Title"));
            });
        };
        const int stepsBefore = stack()->index();
        {
            ModelContext::StepAcrossTurns typing(*context);
            for (const char* title : {"Tunic!", "Tunic!!", "Tunic!!!"}) {
                typeTitle(typing, QString::fromLatin1(title));
                endTurn();
            }
        }
        ASSERT_EQ(stack()->count() - stepsBefore, 1);
        EXPECT_EQ(stack()->undoText(), QStringLiteral("Edit Title"));
        context->undo();
        EXPECT_EQ(game->title(), QStringLiteral("Tunic"));
        context->redo();
        EXPECT_EQ(game->title(), QStringLiteral("Tunic!!!"));
        context->undo();

        // A change of the same turn outside the step is a step of its own, not named by it.
        ModelContext::StepAcrossTurns retyping(*context);
        typeTitle(retyping, QStringLiteral("Tunic?"));
        game->setMyRating(10);
        endTurn();
        EXPECT_EQ(stack()->undoText(), QString());
        context->undo();
        EXPECT_EQ(stack()->undoText(), QStringLiteral("Edit Title"));
        context->undo();
    }
}

// The step holds the field's first value and its last, not the texts written between: a
// burst of typing in a long text costs one copy of it, not one a key.
TEST_F(ModelContextUndo, AFieldWrittenAgainAndAgainInAStepKeepsNoTextWrittenBetween)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    Game* game = addGame(*context, column, QStringLiteral("Tunic"));
    endTurn();
    // Made at run time, so that only what holds a copy shares it.
    QString between = QString::fromLatin1("Tunic, half typed");
    ModelContext::StepAcrossTurns typing(*context);
    typing.record([&] { game->setTitle(between); });
    endTurn();
    ASSERT_FALSE(between.isDetached()) << "the game and its step share the text";
    typing.record([&] { game->setTitle(QString::fromLatin1("Tunic, typed")); });
    endTurn();
    EXPECT_TRUE(between.isDetached()) << "a step still keeps a text written between";
}

// A burst that ends as it began (a letter typed and deleted again) changed nothing: it
// leaves no step, and the stack stays as it was, its clean state included; the step does
// not read as taken back, which would stop an import. Typing on starts a step anew.
TEST_F(ModelContextUndo, AFieldBackAtItsFirstValueLeavesNoStep)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    Game* game = addGame(*context, column, QStringLiteral("Tunic"));
    context->setActionName(QStringLiteral("Add Game"));
    endTurn();
    const int stepsBefore = stack()->count();
    stack()->setClean();
    QSignalSpy batches(context.get(), &ModelContext::changesCommitted);
    ModelContext::StepAcrossTurns typing(*context);
    for (const char* title : {"Tunicx", "Tunic"}) {
        typing.record([&] {
            game->setTitle(QString::fromLatin1(title));
            context->setActionName(QStringLiteral("Edit Title"));
        });
        endTurn();
    }
    EXPECT_EQ(stack()->count(), stepsBefore);
    EXPECT_EQ(stack()->index(), stepsBefore);
    EXPECT_EQ(stack()->undoText(), QStringLiteral("Add Game"));
    EXPECT_FALSE(stack()->canRedo());
    EXPECT_TRUE(stack()->isClean());
    EXPECT_FALSE(typing.isTakenBack());
    EXPECT_EQ(batches.size(), 2) << "one batch a turn, nothing announced by the step's drop";

    typing.record([&] { game->setTitle(QStringLiteral("Tunic 2")); });
    endTurn();
    EXPECT_EQ(stack()->count(), stepsBefore + 1);
    context->undo();
    EXPECT_EQ(game->title(), QStringLiteral("Tunic"));
    context->undo();
    EXPECT_FALSE(game->isLive()) << "the step before the burst is next";
    context->redo();
    context->redo();
    EXPECT_EQ(game->title(), QStringLiteral("Tunic 2"));
}

// Before the first removal of a turn, and before an undo or a redo, the views are asked
// for what they still hold unwritten; what they write then is a step of its own, before
// the removal's.
TEST_F(ModelContextUndo, HeldEditsAreWrittenAsAStepOfTheirOwnBeforeARemovalOrAnUndo)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    Game* game = addGame(*context, column, QStringLiteral("Tunic"));
    Game* other = addGame(*context, column, QStringLiteral("Celeste"));
    endTurn();
    QString held = QStringLiteral("Tunic, typed");
    int asked = 0;
    QObject::connect(context.get(), &ModelContext::aboutToTakeRecordsAway, context.get(), [&] {
        ++asked;
        if (!held.isEmpty())
            game->setTitle(std::exchange(held, QString()));
    });
    context->remove(game);
    context->remove(other);
    endTurn();
    EXPECT_EQ(asked, 1) << "once a turn";
    context->undo();
    EXPECT_EQ(asked, 2);
    ASSERT_TRUE(game->isLive());
    EXPECT_EQ(game->title(), QStringLiteral("Tunic, typed"));
    context->undo();
    EXPECT_EQ(game->title(), QStringLiteral("Tunic"));
    EXPECT_TRUE(game->isLive());
}

// Undoing a delete of many games puts them back in place once per read of the library,
// not once per game: the ordering work of the undo and of the redo grows as the games
// do. Counted at the context, so a context that read its list for every game it puts
// back would fail here, however sound the list is on its own.
TEST(ModelContextUndoCost, UndoAndRedoOfABigDeleteOrderTheLibraryInLinearWork)
{
    std::map<int, qint64> work;
    for (const int deleted : {2000, 20000}) {
        TempDir dir;
        auto context = openSampleLibrary(dir.filePath(QStringLiteral("default.store")), 2 * deleted);
        context->processPendingChanges();
        // Every other game, so that those that come back are merged in among those that stayed.
        const QList<Game*> games = context->games();
        for (int i = 0; i < games.size(); i += 2)
            context->remove(games[i]);
        context->processPendingChanges();
        ASSERT_EQ(context->games().size(), deleted);

        const qint64 before = RecordList<Game>::orderingSteps();
        // Read after each as the window's views do.
        context->undo();
        ASSERT_EQ(context->games(), games);
        context->redo();
        ASSERT_EQ(context->games().size(), deleted);
        work[deleted] = RecordList<Game>::orderingSteps() - before;
    }
    EXPECT_GT(work[2000], 0);
    // Ten times the games; quadratic work would be a hundred times.
    EXPECT_LE(work[20000], 12 * work[2000]) << work[2000] << " then " << work[20000];
}

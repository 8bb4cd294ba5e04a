#include "transfer/import_columns.h"

#include "mainwindow/column_setup.h"
#include "transfer/packaged_columns.h"

#include "transfer_test_support.h"

#include <QTextStream>

#include <ctime>
#include <functional>

namespace {

struct ColumnCase
{
    const char* name;
    QStringList board; // column names, positioned in this order
    QString list;
    std::optional<QString> category;
    // Found: the name of the existing column. Created: name, colour and category.
    QString expectedName;
    bool created;
    QString color;
    ColumnCategory expectedCategory;
};

TEST(ImportColumns, ExistingColumnsAreFoundAndNewOnesColouredAndCategorised)
{
    using C = ColumnCategory;
    const QList<ColumnCase> cases{
        // A column of exactly the list's name wins over every other; then one of the
        // name in another letter case; then the first whose name holds it.
        {"exact name after a longer one", {"Wishlist", "PC Backlog", "Backlog"}, "Backlog", {}, "Backlog", false, {}, {}},
        {"exact name after one that holds it", {"Completed 2024", "Completed"}, "Completed", {}, "Completed", false, {}, {}},
        {"exact name after a byte order mark", {"\uFEFFShelf", "Shelf"}, "Shelf", {}, "Shelf", false, {}, {}},
        {"exact letter case", {"Shelf", "shelf"}, "shelf", {}, "shelf", false, {}, {}},
        {"exact spaces", {" Shelf", "Shelf ", "Shelf"}, "Shelf", {}, "Shelf", false, {}, {}},
        {"another letter case before a longer name", {"My Shelf", "SHELF"}, "Shelf", {}, "SHELF", false, {}, {}},
        {"name holds the list", {"Wishlist", "PC Backlog"}, "Backlog", {}, "PC Backlog", false, {}, {}},
        {"any letter case", {"MY BACKLOG"}, "backlog", {}, "MY BACKLOG", false, {}, {}},
        {"first in board order", {"Replay", "Playing"}, "play", {}, "Replay", false, {}, {}},
        {"a name with more spaces is another name", {"Shelf"}, "Shelf ", {}, "Shelf ", true, "#5E5CE6", C::Uncategorized},
        {"wishlist", {"Backlog"}, "Wishlist", {}, "Wishlist", true, "#BF5AF2", C::Wishlist},
        {"colour only for the whole name", {}, "Completed Games", {}, "Completed Games", true, "#5E5CE6", C::Finished},
        {"lower-cased colour match", {}, "backlog", {}, "backlog", true, "#FF453A", C::Backlog},
        {"playing", {}, "Playing", {}, "Playing", true, "#FFD60A", C::Playing},
        {"completed", {}, "Completed", {}, "Completed", true, "#30D158", C::Finished},
        {"finish", {}, "Finished", {}, "Finished", true, "#5E5CE6", C::Finished},
        {"nope", {}, "Nope", {}, "Nope", true, "#8E8E93", C::Abandoned},
        {"dropped", {}, "Dropped", {}, "Dropped", true, "#5E5CE6", C::Abandoned},
        {"backburner", {}, "Backburner", {}, "Backburner", true, "#5E5CE6", C::Backlog},
        {"played", {}, "Played", {}, "Played", true, "#5E5CE6", C::Playing},
        {"replay", {}, "Replay", {}, "Replay", true, "#5E5CE6", C::Playing},
        {"first part decides", {}, "Wishlist to play", {}, "Wishlist to play", true, "#5E5CE6", C::Playing},
        {"complete before wish", {}, "Completed wishes", {}, "Completed wishes", true, "#5E5CE6", C::Finished},
        {"nothing matches", {}, "Someday", {}, "Someday", true, "#5E5CE6", C::Uncategorized},
        {"valid category given", {}, "Someday", "Backlog / Unplayed", "Someday", true, "#5E5CE6", C::Backlog},
        {"category that is no raw value", {}, "Someday", "backlog", "Someday", true, "#5E5CE6", C::Uncategorized},
        {"valid category wins over the name", {}, "Completed", "Uncategorized", "Completed", true, "#30D158", C::Uncategorized},
        {"empty name matches nothing", {"Backlog", "Playing"}, "", {}, "", true, "#5E5CE6", C::Uncategorized},
    };
    for (const ColumnCase& c : cases) {
        TempDir dir;
        auto context = openLibrary(dir);
        for (qsizetype i = 0; i < c.board.size(); ++i)
            addColumn(*context, c.board[i], i);

        BoardColumn* column = findOrCreateColumn(*context, c.list, c.category);
        ASSERT_NE(column, nullptr) << c.name;
        EXPECT_EQ(column->name(), c.expectedName) << c.name;
        EXPECT_EQ(context->columns().size(), c.board.size() + (c.created ? 1 : 0)) << c.name;
        if (c.created) {
            EXPECT_EQ(column->order(), c.board.size()) << c.name;
            EXPECT_EQ(column->colorHex(), c.color) << c.name;
            EXPECT_EQ(column->category(), c.expectedCategory) << c.name;
            EXPECT_EQ(column->sortOptionRaw(), QStringLiteral("Custom Order")) << c.name;
            EXPECT_FALSE(column->isCollapsed()) << c.name;
            EXPECT_TRUE(column->games().isEmpty()) << c.name;
        }
    }
}

TEST(ImportColumns, BoardOrderNotStoreOrderAndOneColumnPerNewList)
{
    TempDir dir;
    auto context = openLibrary(dir);
    addColumn(*context, QStringLiteral("Playing"), 1);
    addColumn(*context, QStringLiteral("Replay"), 0);
    EXPECT_EQ(findOrCreateColumn(*context, QStringLiteral("PLAY"), {})->name(), QStringLiteral("Replay"));

    // The rows of one run that name the same new list share the column, within one turn.
    BoardColumn* first = findOrCreateColumn(*context, QStringLiteral("Retro"), {});
    EXPECT_EQ(findOrCreateColumn(*context, QStringLiteral("retro"), {}), first);
    EXPECT_EQ(first->order(), 2);
    EXPECT_EQ(context->columns().size(), 3);
}

// A package restored into a fresh home (the starter columns, no game) brings back the board
// it was made of: the starter columns take the packaged look and places. A library with
// games keeps its own columns as they are and only gains the ones it lacks.
TEST(PackagedColumns, AFreshHomeTakesThePackagedLookOfItsStarterColumns)
{
    const QList<PackagedColumn> packaged = {
        {"Completed", "#112233", "Finished", 0, false, "Name"},
        {"Backlog", "#3A7BFF", "Wishlist", 1, false, "Custom Order"},
        {"Playing", "not a colour", "no category", 2, true, "no sort order"},
        {"On Hold", "#FF9F0A", "Uncategorized", 3, false, "Date Added"},
    };
    struct Look
    {
        QString name;
        QString color;
        ColumnCategory category;
        bool collapsed;
        QString sortOptionRaw;
        bool operator==(const Look&) const = default;
    };
    const auto board = [](const ModelContext& context) {
        QList<BoardColumn*> columns = context.columns();
        std::sort(columns.begin(), columns.end(), [](auto* a, auto* b) { return a->order() < b->order(); });
        QList<Look> looks;
        for (const BoardColumn* c : columns)
            looks << Look{c->name(), c->colorHex(), c->category(), c->isCollapsed(), c->sortOptionRaw()};
        return looks;
    };
    using C = ColumnCategory;
    const Look backlog{"Backlog", "#FF453A", C::Backlog, false, "Custom Order"};
    const Look playing{"Playing", "#FFD60A", C::Playing, false, "Custom Order"};
    const Look completed{"Completed", "#30D158", C::Finished, false, "Custom Order"};
    const Look onHold{"On Hold", "#FF9F0A", C::Uncategorized, false, "Date Added"};

    TempDir dir;
    auto fresh = openLibrary(dir.filePath(QStringLiteral("fresh.store")));
    ensureDefaultColumns(*fresh);
    recreateMissingColumns(*fresh, packaged);
    // What the package gives unreadably stays as the column had it.
    EXPECT_EQ(board(*fresh), (QList<Look>{{"Completed", "#112233", C::Finished, false, "Name"},
                                          {"Backlog", "#3A7BFF", C::Wishlist, false, "Custom Order"},
                                          {"Playing", "#FFD60A", C::Playing, true, "Custom Order"},
                                          onHold}));

    auto filled = openLibrary(dir.filePath(QStringLiteral("filled.store")));
    ensureDefaultColumns(*filled);
    addGame(*filled, filled->columns().first(), QStringLiteral("Halo"));
    recreateMissingColumns(*filled, packaged);
    EXPECT_EQ(board(*filled), (QList<Look>{backlog, playing, onHold, completed}));
}

// The time this thread has run, which a loaded machine does not stretch.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// A package of thousands of columns must not freeze the window: restoring them costs a
// few times what inserting as many columns costs, where looking each name up along the
// board cost hundreds of times that.
TEST(PackagedColumns, RestoringThousandsOfColumnsCostsAFewTimesInsertingThem)
{
    constexpr int count = 10000;
    QList<PackagedColumn> packaged;
    for (int i = 0; i < count; ++i)
        packaged << PackagedColumn{QStringLiteral("Column %1").arg(i), QStringLiteral("#3A7BFF"),
                                   QStringLiteral("Backlog / Unplayed"), i, false, QStringLiteral("Custom Order")};
    const auto cost = [](const std::function<void(ModelContext&)>& work) {
        TempDir dir;
        auto context = openLibrary(dir);
        ensureDefaultColumns(*context);
        const double start = threadCpuSeconds();
        work(*context);
        const double spent = threadCpuSeconds() - start;
        EXPECT_EQ(context->columns().size(), count + 3);
        return spent;
    };
    const auto restore = [&](ModelContext& context) { recreateMissingColumns(context, packaged); };
    // The same model work without a single look-up: the columns inserted, then the whole
    // board numbered anew.
    const auto insert = [&](ModelContext& context) {
        for (const PackagedColumn& column : packaged)
            context.insert(new BoardColumn(column.name, 0, column.colorHex, ColumnCategory::Backlog));
        qint64 order = 0;
        for (BoardColumn* column : context.columns())
            column->setOrder(order++);
    };
    // The least of several turns each, taken in alternation: what the work costs, without
    // what else ran meanwhile or the memory the first turns had to take.
    double restoring = cost(restore), inserting = cost(insert);
    for (int turn = 0; turn < 4; ++turn) {
        restoring = std::min(restoring, cost(restore));
        inserting = std::min(inserting, cost(insert));
    }
    EXPECT_LT(restoring, 20 * inserting) << restoring << " s against " << inserting << " s";
}

} // namespace

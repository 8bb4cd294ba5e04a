#include "transfer/import_columns.h"

#include "transfer_test_support.h"

#include <QTextStream>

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
        {"name holds the list", {"Wishlist", "PC Backlog", "Backlog"}, "Backlog", {}, "PC Backlog", false, {}, {}},
        {"any letter case", {"MY BACKLOG"}, "backlog", {}, "MY BACKLOG", false, {}, {}},
        {"first in board order", {"Replay", "Playing"}, "play", {}, "Replay", false, {}, {}},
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

} // namespace

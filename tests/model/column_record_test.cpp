/*
 * Checks how a board column turns its stored raw texts for category and sort option into enum
 * values and back. Reading compares the raw text exactly, so a different case, a leading space or
 * a shortened name falls back to the default, Uncategorized or Manual. A fresh column reports
 * Custom Order, expanded, Uncategorized and no games, and setting an enum value writes the
 * matching raw text.
 */
#include "model/board_column.h"

#include <gtest/gtest.h>

TEST(ColumnCategory, ReadsItsRawTextExactlyAndFallsBackToUncategorized)
{
    struct Case
    {
        // An empty optional stands for no stored category at all; it reads as Uncategorized, like
        // any unknown text.
        std::optional<QString> raw;
        ColumnCategory expected;
    };
    const Case cases[] = {
        {std::nullopt, ColumnCategory::Uncategorized},
        {QStringLiteral("finished"), ColumnCategory::Uncategorized},
        {QStringLiteral("Finished"), ColumnCategory::Finished},
        {QStringLiteral("Backlog / Unplayed"), ColumnCategory::Backlog},
        {QStringLiteral("Backlog"), ColumnCategory::Uncategorized},
        {QStringLiteral(" Playing"), ColumnCategory::Uncategorized},
        {QStringLiteral("Wishlist"), ColumnCategory::Wishlist},
    };
    for (const Case& c : cases) {
        // A new column for each case, so every case starts from the defaults rather than from the
        // category set by the case before.
        BoardColumn column(QStringLiteral("C"), 0, QStringLiteral("#000000"));
        column.setCategoryRaw(c.raw);
        EXPECT_EQ(column.category(), c.expected) << c.raw.value_or(QStringLiteral("(nil)")).toStdString();
    }
}

TEST(SortOption, ReadsItsRawTextExactlyAndFallsBackToCustomOrder)
{
    // Custom Order is itself the raw text of Manual, as the record test below shows, so both it
    // and any unknown or empty text end on Manual.
    const std::pair<QString, SortOption> cases[] = {
        {QStringLiteral("name"), SortOption::Manual},
        {QString(), SortOption::Manual},
        {QStringLiteral("Name"), SortOption::Name},
        {QStringLiteral("Release Date"), SortOption::ReleaseDate},
        {QStringLiteral("Date Added"), SortOption::DateAdded},
        {QStringLiteral("Custom Order"), SortOption::Manual},
    };
    for (const auto& [raw, expected] : cases) {
        BoardColumn column(QStringLiteral("C"), 0, QStringLiteral("#000000"));
        column.setSortOptionRaw(raw);
        EXPECT_EQ(column.sortOption(), expected) << raw.toStdString();
    }
}

TEST(BoardColumnRecord, WritesRawTextsAndStartsManualExpandedCategorized)
{
    BoardColumn column(QStringLiteral("Backlog"), 2, QStringLiteral("#5E5CE6"));
    EXPECT_EQ(column.sortOption(), SortOption::Manual);
    EXPECT_EQ(column.sortOptionRaw(), QStringLiteral("Custom Order"));
    EXPECT_FALSE(column.isCollapsed());
    EXPECT_EQ(column.categoryRaw(), QStringLiteral("Uncategorized"));
    EXPECT_TRUE(column.games().isEmpty());

    column.setCategory(ColumnCategory::Backlog);
    EXPECT_EQ(column.categoryRaw(), QStringLiteral("Backlog / Unplayed"));
    column.setSortOption(SortOption::DateAdded);
    EXPECT_EQ(column.sortOptionRaw(), QStringLiteral("Date Added"));

    // The raw texts taken in the order allColumnCategories gives, so the expected list fixes both
    // that order and each exact spelling.
    std::vector<QString> categories;
    for (ColumnCategory c : allColumnCategories())
        categories.push_back(rawValue(c));
    EXPECT_EQ(categories, (std::vector<QString>{"Uncategorized", "Playing", "Backlog / Unplayed", "Finished",
                                                "Abandoned", "Wishlist"}));
}

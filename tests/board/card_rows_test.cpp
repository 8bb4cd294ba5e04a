/*
 * Checks CardRows, which stacks rows of measured heights top to bottom, maps a y back to its row,
 * and on update re-measures a range of rows and shifts only the rows below it.
 */
#include "board/card_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Lists each row's top and then the total height as a last entry, so rows of 10, 30, 10 and 20
// give 0, 10, 40, 50, 70.
std::vector<int> tops(const CardRows& rows)
{
    std::vector<int> result;
    for (int row = 0; row <= rows.count(); ++row)
        result.push_back(row < rows.count() ? rows.top(row) : rows.total());
    return result;
}

} // namespace

TEST(CardRows, RowsStandOneUnderTheNextAndAreFoundByHeight)
{
    CardRows rows;
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(rows.rowAt(0), -1);
    const std::vector<int> heights{10, 30, 10, 20};
    rows.reset(4, [&](int row) { return heights[size_t(row)]; });
    EXPECT_EQ(tops(rows), (std::vector<int>{0, 10, 40, 50, 70}));
    EXPECT_EQ(rows.height(1), 30);
    // A row covers its top up to, but not including, the next top: 9 is row 0, 10 is row 1, and
    // 70, the total, lies past the last row.
    for (const auto& [y, row] : std::vector<std::pair<int, int>>{{-1, -1}, {0, 0}, {9, 0}, {10, 1}, {39, 1}, {40, 2}, {69, 3}, {70, -1}})
        EXPECT_EQ(rows.rowAt(y), row) << y;
}

// Rows measured anew move only what lies below them, by what they grew or shrank
// together; rows outside the list are passed over.
TEST(CardRows, UpdatedRowsMoveTheRowsBelowThem)
{
    CardRows rows;
    rows.reset(6, [](int) { return 10; });
    struct Case
    {
        int first, last;
        std::vector<int> heights; // of every row, as measured now
        bool changed;
        std::vector<int> tops;
    };
    // The range is clamped to the rows there are, so 4 to 9 re-measures only rows 4 and 5, whose 5
    // and 5 end the list at 65.
    const std::vector<Case> cases{
        {2, 3, {10, 10, 25, 10, 10, 10}, true, {0, 10, 20, 45, 55, 65, 75}},
        {2, 3, {10, 10, 10, 25, 10, 10}, true, {0, 10, 20, 30, 55, 65, 75}}, // traded: no shift below
        {4, 9, {10, 10, 10, 25, 5, 5}, true, {0, 10, 20, 30, 55, 60, 65}},
        {-3, 1, {10, 10, 10, 25, 5, 5}, false, {0, 10, 20, 30, 55, 60, 65}},
        {5, 4, {0, 0, 0, 0, 0, 0}, false, {0, 10, 20, 30, 55, 60, 65}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rows.update(c.first, c.last, [&](int row) { return c.heights[size_t(row)]; }), c.changed)
            << c.first << "-" << c.last;
        EXPECT_EQ(tops(rows), c.tops) << c.first << "-" << c.last;
    }
}

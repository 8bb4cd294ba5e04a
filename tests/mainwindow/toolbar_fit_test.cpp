#include "mainwindow/toolbar_fit.h"

#include <gtest/gtest.h>

namespace {

constexpr int Never = ToolbarFitEntry::Never;
constexpr int Spacing = 4;
constexpr int Overflow = 12;

// A row shaped like the toolbar's: two entries that fold (the first the least used), a
// centre that never gives way, two labels that give way (the first before the second)
// and a last entry whose label gives way with the second's.
const QList<ToolbarFitEntry> Row{
    {30, 30, Never, 1},   // folds second
    {20, 20, Never, 0},   // folds first
    {300, 300, Never, Never},
    {100, 30, 0, Never},  // gives its label first
    {120, 40, 1, Never},
    {90, 30, 1, Never},
};
// Every label shown, with the five spacings between the six.
constexpr int Full = 30 + 20 + 300 + 100 + 120 + 90 + 5 * Spacing;

} // namespace

TEST(ToolbarFitTest, LabelsGiveWayRankByRankBeforeAnyEntryFolds)
{
    const struct
    {
        int space;
        ToolbarFit fit;
    } cases[] = {
        {Full + 100, {0, 0}},
        {Full, {0, 0}},
        {Full - 1, {1, 0}},
        {Full - 70, {1, 0}},
        {Full - 71, {2, 0}},
        // Every label given: 30 + 20 + 300 + 30 + 40 + 30 and the spacings.
        {470, {2, 0}},
        // The least used folds first, and the rest must fit beside the overflow's button.
        {469, {2, 1}},
        {470 - 20 - Spacing + Spacing + Overflow, {2, 1}},
        {470 - 20 - Spacing + Spacing + Overflow - 1, {2, 2}},
        // Too narrow for what never folds: everything that can give way has.
        {100, {2, 2}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.space);
        EXPECT_EQ(fitToolbar(Row, test.space, Spacing, Overflow), test.fit);
    }
}

TEST(ToolbarFitTest, ARowWithNothingToGiveStaysAsItIs)
{
    const QList<ToolbarFitEntry> fixed{{50, 50, Never, Never}, {60, 60, Never, Never}};
    EXPECT_EQ(fitToolbar(fixed, 10, Spacing, Overflow), ToolbarFit{});
    EXPECT_EQ(fitToolbar({}, 0, Spacing, Overflow), ToolbarFit{});
}

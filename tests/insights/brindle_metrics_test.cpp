/*
 * Checks the table behind the Brindle Facts metric card. brindleMetrics holds three rows in card
 * order, and brindleMetricAt picks a row by press count modulo three. brindleMetricFigure,
 * brindleMetricBigStat and brindleMetricDescription turn a game count into a truncated whole
 * figure and its two texts. Figures are compared with exact integer hundredths, so the
 * floating-point factors are checked for drift over a wide range of counts.
 */
#include "insights/brindle_metrics.h"

#include <gtest/gtest.h>

TEST(BrindleMetrics, TheTableHoldsThreeRowsInCardOrder)
{
    // A reference to the shared table; later checks compare addresses against its rows.
    const auto& metrics = brindleMetrics();
    ASSERT_EQ(metrics.size(), 3u);
    EXPECT_EQ(metrics[0].title, QStringLiteral("The Geese Height Metric"));
    EXPECT_EQ(metrics[0].icon, QStringLiteral("bird"));
    EXPECT_EQ(metrics[1].title, QStringLiteral("The Grass Snake Metric"));
    EXPECT_EQ(metrics[1].icon, QStringLiteral("waveform.path"));
    EXPECT_EQ(metrics[2].title, QStringLiteral("The Arby's Sandwich Metric"));
    EXPECT_EQ(metrics[2].icon, QStringLiteral("takeoutbag.and.cup.and.straw.fill"));
}

TEST(BrindleMetrics, TheCardStepsThroughTheRowsModuloThree)
{
    const auto& metrics = brindleMetrics();
    const int expected[] = {0, 1, 2, 0, 1, 2, 0};
    for (int presses = 0; presses < 7; ++presses)
        EXPECT_EQ(&brindleMetricAt(presses), &metrics[size_t(expected[presses])]) << presses;
    // A count past the 32-bit int range still lands on the last row, since 3000000002 mod 3 is 2.
    EXPECT_EQ(&brindleMetricAt(3000000002), &metrics[2]);
}

TEST(BrindleMetrics, TextsForLibrariesOfSeveralSizes)
{
    struct Case
    {
        int metric;
        qint64 games;
        const char* bigStat;
        const char* description;
    };
    // With 7 games the products are 7 × 0.25 = 1.75, 7 × 0.31 = 2.17 and 7 × 1.32 = 9.24,
    // truncated to 1, 2 and 9; the plural is used even for 0 and 1.
    const Case cases[] = {
        {0, 0, "0 Geese", "Stacked vertically, your collection is roughly 0 geese tall."},
        {1, 0, "0 Grass Snakes", "Laid end-to-end, your collection is roughly 0 grass snakes long."},
        {2, 0, "0 Arby's Sandwiches", "Lined up side-by-side, your collection is roughly 0 arby's sandwiches wide."},
        // Never made singular.
        {0, 1, "0 Geese", "Stacked vertically, your collection is roughly 0 geese tall."},
        {1, 1, "0 Grass Snakes", "Laid end-to-end, your collection is roughly 0 grass snakes long."},
        {2, 1, "1 Arby's Sandwiches", "Lined up side-by-side, your collection is roughly 1 arby's sandwiches wide."},
        // 1.75, 2.17 and 9.24 truncated.
        {0, 7, "1 Geese", "Stacked vertically, your collection is roughly 1 geese tall."},
        {1, 7, "2 Grass Snakes", "Laid end-to-end, your collection is roughly 2 grass snakes long."},
        {2, 7, "9 Arby's Sandwiches", "Lined up side-by-side, your collection is roughly 9 arby's sandwiches wide."},
        {0, 10, "2 Geese", "Stacked vertically, your collection is roughly 2 geese tall."},
        {0, 100, "25 Geese", "Stacked vertically, your collection is roughly 25 geese tall."},
        {1, 100, "31 Grass Snakes", "Laid end-to-end, your collection is roughly 31 grass snakes long."},
        {2, 100, "132 Arby's Sandwiches",
         "Lined up side-by-side, your collection is roughly 132 arby's sandwiches wide."},
    };
    for (const Case& c : cases) {
        // The case's metric index selects the row directly, independent of any press count.
        const BrindleMetric& metric = brindleMetrics()[size_t(c.metric)];
        SCOPED_TRACE(c.games);
        EXPECT_EQ(brindleMetricBigStat(metric, c.games), QString::fromUtf8(c.bigStat));
        EXPECT_EQ(brindleMetricDescription(metric, c.games), QString::fromUtf8(c.description));
    }
}

TEST(BrindleMetrics, FiguresMatchTheDecimalFactorsRoundedDown)
{
    // The factors are doubles near 0.25, 0.31 and 1.32; up to twenty thousand games the
    // truncated product still equals the exact decimal product rounded down.
    const qint64 hundredths[] = {25, 31, 132};
    // For non-negative counts, games × hundredths / 100 in integers is the exact floor. ASSERT
    // stops at the first mismatch, so a failure reports one metric and count instead of thousands.
    for (size_t m = 0; m < 3; ++m)
        for (qint64 games = 0; games <= 20000; ++games)
            ASSERT_EQ(brindleMetricFigure(brindleMetrics()[m], games), games * hundredths[m] / 100)
                << m << " " << games;
}

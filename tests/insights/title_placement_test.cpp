/*
 * Tests TitlePlacement, which accepts a title rectangle only when it lies inside the plot and
 * overlaps none placed before, then records it so isTaken reports the points it covers. One test
 * walks fixed cases through edges and corners; the other places thousands of random titles and
 * checks the placed set.
 */
#include "insights/title_placement.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The plot spans x 20 to 120 and y 10 to 60.
const QRectF kPlot(20, 10, 100, 50);

} // namespace

TEST(TitlePlacement, PlacesATitleOnlyInsideThePlotAndClearOfTheOnesBefore)
{
    TitlePlacement placement(kPlot, 5);
    const struct
    {
        QRectF title;
        bool placed;
        const char* why;
    } cases[] = {
        {{30, 20, 30, 10}, true, "the first, inside"},
        {{30, 20, 30, 10}, false, "the same place"},
        {{45, 25, 30, 10}, false, "overlapping it"},
        {{60, 20, 20, 10}, true, "touching its right edge"},
        {{20, 10, 10, 10}, true, "in the corner, touching the first's corner"},
        {{110, 50, 20, 8}, false, "reaching past the plot"},
        {{10, 30, 15, 8}, false, "starting left of the plot"},
        {{90, 40, 0, 8}, false, "no width"},
        {{90, 40, 30, 20}, true, "filling the plot's bottom right"},
    };
    // Each case depends on those placed before it. A rectangle sharing only an edge or a corner
    // with a placed title is accepted, as is one ending exactly at the plot's bottom right, while
    // zero width is refused.
    for (const auto& c : cases)
        EXPECT_EQ(placement.place(c.title), c.placed) << c.why;

    EXPECT_TRUE(placement.isTaken({40, 25}));
    EXPECT_TRUE(placement.isTaken({119, 59}));
    EXPECT_FALSE(placement.isTaken({40, 45}));
    // A point outside the plot counts as taken.
    EXPECT_TRUE(placement.isTaken({15, 45})); // off the plot
}

// Thousands of titles at random, many partly off the plot: those placed are all inside
// and no two overlap, and the plot does not stay empty.
TEST(TitlePlacement, NoTwoPlacedTitlesOverlap)
{
    // A fixed seed keeps the run repeatable; the ranges reach past the plot, so many titles must
    // be refused.
    std::mt19937 random(7);
    std::uniform_real_distribution<qreal> x(0, 140), y(0, 70), width(1, 60);
    TitlePlacement placement(kPlot, 5.5);
    std::vector<QRectF> placed;
    for (int i = 0; i < 5000; ++i) {
        const QRectF title(x(random), y(random), width(random), 11);
        if (placement.place(title))
            placed.push_back(title);
    }
    EXPECT_GE(placed.size(), 5u);
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(kPlot.contains(placed[i]));
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i].intersects(placed[j])) << i << " and " << j;
    }
}

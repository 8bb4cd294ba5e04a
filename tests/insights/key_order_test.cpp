#include "insights/key_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

namespace {

using KeyedEntries = std::vector<std::pair<qint64, size_t>>;

// The keys in input order, each entry numbered by its place.
KeyedEntries numberedKeys(const std::vector<qint64>& keys)
{
    KeyedEntries entries;
    for (qint64 key : keys)
        entries.emplace_back(key, entries.size());
    return entries;
}

KeyedEntries stableSortedOnKeys(KeyedEntries entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

} // namespace

TEST(KeyOrder, SortsAsAStableSortOnTheKeys)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    const std::vector<std::vector<qint64>> cases{
        {},
        {5},
        {3, 3, 3},
        {kMax, kMin, 0, -1, 1, kMin, kMax, -1},
        // Keys alike in all but one high byte, and negative keys alike in their low ones.
        {qint64(1) << 40, 0, qint64(3) << 40, qint64(1) << 40, -(qint64(1) << 40), -(qint64(2) << 40)},
        {-256, -1, -255, 255, 256, -256},
    };
    for (const std::vector<qint64>& keys : cases) {
        KeyedEntries entries = numberedKeys(keys);
        sortByKeyStably(entries);
        EXPECT_EQ(entries, stableSortedOnKeys(numberedKeys(keys))) << keys.size();
    }
}

TEST(KeyOrder, AgreesWithAStableSortOnRandomKeys)
{
    std::mt19937_64 rng(7);
    // Keys from a few values (many ties), from dates as milliseconds around 1970, and from
    // every 64-bit value.
    const std::vector<std::pair<qint64, qint64>> ranges{
        {-3, 3},
        {-qint64(3'000'000'000'000), qint64(3'000'000'000'000)},
        {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()}};
    for (const auto& [low, high] : ranges) {
        std::uniform_int_distribution<qint64> key(low, high);
        for (int round = 0; round < 50; ++round) {
            std::vector<qint64> keys(std::uniform_int_distribution<size_t>(0, 3000)(rng));
            for (qint64& k : keys)
                k = key(rng);
            KeyedEntries entries = numberedKeys(keys);
            sortByKeyStably(entries);
            ASSERT_EQ(entries, stableSortedOnKeys(numberedKeys(keys))) << low << " " << round;
        }
    }
}

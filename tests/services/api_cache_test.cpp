/*
 * Checks APICache's per-service maps and its static key helpers. A lookup returns an optional, so
 * a stored empty list or a stored 0 is told apart from an entry that was never stored. Each key
 * helper normalizes a title in its own way. The IGDB cover key prefers an id and drops double
 * quotes, and the vertical cover key drops quotes but keeps case. The HowLongToBeat key trims and
 * lower-cases, and the Metacritic key also drops diacritics, ASCII apostrophes and periods.
 */
#include "services/api_cache.h"

#include <gtest/gtest.h>

namespace {

TEST(APICache, ListMapsKeepEmptyAnswers)
{
    APICache cache;
    EXPECT_FALSE(cache.screenshotsCache.lookup(42));
    // An empty list is stored as an answer, so a later lookup returns an engaged optional that
    // holds nothing.
    cache.screenshotsCache.store(42, {});
    ASSERT_TRUE(cache.screenshotsCache.lookup(42));
    EXPECT_TRUE(cache.screenshotsCache.lookup(42)->isEmpty());

    cache.screenshotsCache.store(42, {RAWGScreenshot{1, "https://media.example/1.jpg"}});
    ASSERT_EQ(cache.screenshotsCache.lookup(42)->size(), 1);
    EXPECT_FALSE(cache.screenshotsCache.lookup(43));

    cache.hltbCache.store("portal 2", 8.5);
    EXPECT_EQ(cache.hltbCache.lookup("portal 2"), 8.5);
    EXPECT_FALSE(cache.hltbCache.lookup("Portal 2")); // keys are compared case-sensitively
}

TEST(APICache, InstancesAreIndependent)
{
    APICache first;
    APICache second;
    first.metacriticCache.store("dr mario", 0);
    EXPECT_EQ(first.metacriticCache.lookup("dr mario"), 0);
    EXPECT_FALSE(second.metacriticCache.lookup("dr mario"));
}

TEST(APICache, Keys)
{
    // When an id is given, the title is ignored and the key is the id with an id: prefix.
    EXPECT_EQ(APICache::igdbCoversKey("Ignored", 1942), "id:1942");
    EXPECT_EQ(APICache::igdbCoversKey(R"(The "Quoted" Game)", std::nullopt), "The Quoted Game");
    EXPECT_EQ(APICache::igdbCoversKey(" Case ", std::nullopt), " Case "); // no trimming, no case folding

    EXPECT_EQ(APICache::verticalCoverKey(R"("Halo" 3)"), APICache::verticalCoverKey("Halo 3"));
    EXPECT_NE(APICache::verticalCoverKey("Halo 3"), APICache::verticalCoverKey("halo 3"));

    EXPECT_EQ(APICache::hltbKey("Portal 2 "), "portal 2");
    EXPECT_EQ(APICache::hltbKey("\n  PORTAL 2\t"), APICache::hltbKey("portal 2"));

    for (const char* title : {"Pokémon Snap", "pokemon snap", "POKEMON SNAP "})
        EXPECT_EQ(APICache::metacriticKey(QString::fromUtf8(title)), "pokemon snap") << title;
    EXPECT_EQ(APICache::metacriticKey("Marvel's Spider-Man"), "marvels spider-man");
    // Only the ASCII apostrophe is removed; the typographic one stays in the key.
    EXPECT_EQ(APICache::metacriticKey(QString::fromUtf8("Marvel\u2019s Spider-Man")), QString::fromUtf8("marvel\u2019s spider-man"));
    EXPECT_EQ(APICache::metacriticKey("Dr. Mario"), "dr mario");
    // A title made only of removed characters gives an empty key.
    EXPECT_EQ(APICache::metacriticKey("..."), "");
    EXPECT_EQ(APICache::metacriticKey(QString::fromUtf8("Ōkami")), "okami");
}

} // namespace

#include "model/game.h"

#include <gtest/gtest.h>

namespace {

struct LockCase
{
    const char* cover; // null: no cover at all (only the vertical cover may be absent)
    std::optional<bool> flag;
    bool locked;
};

// The same rule holds for both covers; the vertical cover may also be absent.
const LockCase kLockCases[] = {
    {"file:///media/cover.png", std::nullopt, true},
    {"https://img.example/c.jpg#custom", false, true},
    {"https://img.example/c.jpg", false, false},
    {"https://img.example/c.jpg", std::nullopt, false},
    {"", true, true},
    {"https://img.example/c.jpg", true, true},
    {"FILE:///media/cover.png", false, false},
    {"https://img.example/c.jpg#Custom", false, false},
    {" file:///media/cover.png", false, false},
    {"https://img.example/c.jpg#custom ", false, false},
};

} // namespace

TEST(GameRecord, TheMainCoverLockFollowsTheFlagThenTheText)
{
    for (const LockCase& c : kLockCases) {
        // An empty Init, so only the cover text and the flag set below can decide the result.
        Game game(Game::Init{});
        game.setCoverURL(QString::fromUtf8(c.cover));
        game.setIsCustomMainCoverLockedRaw(c.flag);
        EXPECT_EQ(game.isCustomMainCoverLocked(), c.locked) << c.cover;
    }
}

TEST(GameRecord, TheVerticalCoverLockFollowsTheFlagThenTheText)
{
    for (const LockCase& c : kLockCases) {
        Game game(Game::Init{});
        game.setVerticalCoverURL(QString::fromUtf8(c.cover));
        game.setIsCustomVerticalCoverLockedRaw(c.flag);
        EXPECT_EQ(game.isCustomVerticalCoverLocked(), c.locked) << c.cover;
    }
    // With no vertical cover set, only the flag decides: a missing flag reads unlocked, and true
    // reads locked.
    Game absent(Game::Init{});
    absent.setIsCustomVerticalCoverLockedRaw(std::nullopt);
    EXPECT_FALSE(absent.isCustomVerticalCoverLocked());
    absent.setIsCustomVerticalCoverLockedRaw(true);
    EXPECT_TRUE(absent.isCustomVerticalCoverLocked());
}

TEST(GameRecord, AFreshGameIsUnrankedUnlockedWithoutImagesAndHasItsOwnId)
{
    Game::Init init;
    init.title = QStringLiteral("Fresh");
    init.genres = QStringLiteral("RPG");
    Game first(init);
    Game second(init);
    EXPECT_EQ(first.sortIndex(), 999);
    EXPECT_EQ(first.isCustomMainCoverLockedRaw(), std::optional<bool>(false));
    EXPECT_EQ(first.isCustomVerticalCoverLockedRaw(), std::optional<bool>(false));
    EXPECT_TRUE(first.customMemories().isEmpty() && first.customCovers().isEmpty()
                && first.customVerticalCovers().isEmpty());
    EXPECT_FALSE(first.id().isNull());
    // Two games built from the same Init still get different ids, so an id is drawn for each
    // constructed game.
    EXPECT_NE(first.id(), second.id());
    EXPECT_EQ(first.genres(), QStringLiteral("RPG"));
    EXPECT_FALSE(first.isLive());
}

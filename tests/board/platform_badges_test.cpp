#include "board/platform_badges.h"

#include <gtest/gtest.h>

namespace {

QStringList labels(const QString& platforms)
{
    QStringList result;
    for (const PlatformBadge& badge : platformBadges(platforms))
        result << badge.label;
    return result;
}

} // namespace

TEST(PlatformBadges, FamiliesInTheirFixedOrder)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"PC (Microsoft Windows), PlayStation 5, Xbox Series S/X, Nintendo Switch", {"PS", "XB", "N", "PC"}},
        {"Custom", {}},
        {"", {}},
        {" , custom ,, ", {}},
        // "ps" only as the whole name; a name that merely starts with it is no PlayStation.
        {"ps4", {"R"}},
        {"PlayStation 4", {"PS"}},
        {"PS", {"PS"}},
        {"PSP, PS Vita", {"PS"}},
        {"Game Boy Advance", {"N"}},
        {"GBA", {"N"}},
        {"GBC", {"R"}},
        {"Sega Mega Drive/Genesis", {"S"}},
        {"32X", {"S"}},
        {"Neo Geo, Atari 2600", {"R"}},
        {"macOS", {"PC"}},
        {"Mac, Linux, Web, Steam", {"PC"}},
        {"Apple Macintosh", {"R"}},
        {"Steam Deck", {"R"}},
        {"iOS, Android", {"M"}},
        {"Windows Mobile", {"PC"}}, // PC is tested before Mobile
        {"Mobile Phone", {"M"}},
        {"iPhone", {"R"}},
        // Flags, not counts: two Nintendo names give one badge.
        {"Nintendo DS, DS", {"N"}},
        // Tabs and spaces are trimmed; a line break is part of the name.
        {"\tSwitch  ", {"N"}},
        {"Switch\n", {"R"}},
        {"Android, Atari 2600, Dreamcast, Linux, Xbox One, Wii U, PlayStation 2",
         {"PS", "XB", "N", "S", "PC", "M", "R"}},
    };
    for (const auto& [platforms, expected] : cases)
        EXPECT_EQ(labels(QString::fromUtf8(platforms)), expected) << platforms;
}

TEST(PlatformBadges, Colours)
{
    const QList<PlatformBadge> badges = platformBadges(QStringLiteral("PlayStation 5, Atari 2600"));
    ASSERT_EQ(badges.size(), 2);
    EXPECT_EQ(badges[0].color, QColor(0x00, 0x7A, 0xFF));
    EXPECT_EQ(badges[1].color, QColor(0xFF, 0xCC, 0x00));
}

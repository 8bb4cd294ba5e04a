/*
 * Checks makeArchetypeProfile, which reads only each game's genre text. The text is lower-cased
 * and searched for keywords as substrings, and each game counts at most once for each of the six
 * abilities. Counts are scaled so that the largest becomes 20, with rounding away from zero, and
 * an ability with no matches scores 1. The two highest abilities, with ties going to the earlier
 * one in STR to CHA order, become topStats in ranked order. The pair then picks the class text,
 * and five of the fifteen pairs fall back to Sorcerer.
 */
#include "insights/archetype_profile.h"
#include "insights/insights_figures.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Games that carry only a genre text, which is all the archetype reads.
class GenreLibrary
{
public:
    // Each text becomes one default-constructed GameFacts with only genres filled in. emplace_back
    // returns the new element, so the field is set in place.
    explicit GenreLibrary(const std::vector<const char*>& genreTexts)
    {
        for (const char* text : genreTexts)
            m_facts.emplace_back().genres = QString::fromUtf8(text);
    }
    const std::vector<GameFacts>& facts() const { return m_facts; }

private:
    std::vector<GameFacts> m_facts;
};

// Puts the six scores in STR to CHA order so that a whole profile can be compared with a single
// EXPECT_EQ.
std::array<int, 6> scoresOf(const ArchetypeProfile& p) { return {p.str, p.dex, p.con, p.int_, p.wis, p.cha}; }

struct ScoreCase
{
    const char* what;
    std::vector<const char*> genres;
    std::array<int, 6> scores; // STR, DEX, CON, INT, WIS, CHA
    QStringList topStats;
    const char* dndClass;
};

} // namespace

TEST(ArchetypeProfile, NoGamesGiveNoProfile)
{
    // Both overloads, the GameFacts one and the QStringList one, return nullopt when there are no
    // games, rather than a profile of ones.
    EXPECT_FALSE(makeArchetypeProfile(std::vector<GameFacts>()).has_value());
    EXPECT_FALSE(makeArchetypeProfile(QStringList()).has_value());
}

TEST(ArchetypeProfile, ScoresRankingAndClassFollowTheGenreTexts)
{
    // Example from the "a tie for second" case: STR counts 2 and DEX and CON count 1 each. The
    // scale is 20 / 2 = 10, which gives 20, 10 and 10, and DEX wins second place because it comes
    // before CON.
    const ScoreCase cases[] = {
        {"nothing matches", {"", "Indie", "Visual Novel"}, {1, 1, 1, 1, 1, 1}, {"STR", "DEX"}, "Barbarian"},
        {"a pair without a row", {"Action, RPG"}, {20, 1, 1, 1, 20, 1}, {"STR", "WIS"}, "Sorcerer"},
        {"the wizard", {"Strategy, Role-playing (RPG)"}, {1, 1, 1, 20, 20, 1}, {"INT", "WIS"}, "Wizard"},
        // Largest count 8: the scale is 2.5, so 1 gives 2.5 -> 3 and 3 gives 7.5 -> 8.
        {"halves round away from zero",
         {"Action, Racing", "Action, Survival", "Action, Survival", "Action, Survival", "Action", "Action", "Action",
          "Action"},
         {20, 3, 8, 1, 1, 1},
         {"STR", "CON"},
         "Paladin"},
        // Largest count 3: one game scores 6.67 -> 7.
        {"thirds", {"Puzzle, Party", "Puzzle", "Puzzle"}, {1, 1, 1, 20, 1, 7}, {"INT", "CHA"}, "Bard"},
        {"a tie at the top keeps ability order", {"Party, Action"}, {20, 1, 1, 1, 1, 20}, {"STR", "CHA"}, "Sorcerer"},
        {"DEX and INT tie", {"Racing Strategy"}, {1, 20, 1, 20, 1, 1}, {"DEX", "INT"}, "Ranger"},
        {"a tie for second goes to the earlier ability",
         {"Action", "Action, Racing, Survival"},
         {20, 10, 10, 1, 1, 1},
         {"STR", "DEX"},
         "Barbarian"},
        {"ranked order, alphabetical key",
         {"RPG, Survival", "RPG, Survival", "RPG, Survival", "RPG"},
         {1, 1, 15, 1, 20, 1},
         {"WIS", "CON"},
         "Druid"},
        {"several keywords of one ability add one", {"Action, Shooter, Fighting, Beat 'em up", "Puzzle"},
         {20, 1, 1, 20, 1, 1}, {"STR", "INT"}, "Artificer"},
        {"the text is lower-cased first", {"ACTION", "ÄDVENTURE STORY"}, {20, 1, 1, 1, 20, 1}, {"STR", "WIS"},
         "Sorcerer"},
    };
    // In "ranked order, alphabetical key", WIS has 4 games and scores 20, and CON has 3 and scores
    // 15. topStats lists WIS first, but the class is Druid, the row listed as CON and WIS, so the
    // class depends only on the pair and not on its ranking.
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        const GenreLibrary library(c.genres);
        const std::optional<ArchetypeProfile> profile = makeArchetypeProfile(library.facts());
        ASSERT_TRUE(profile.has_value());
        EXPECT_EQ(scoresOf(*profile), c.scores);
        EXPECT_EQ(profile->topStats, c.topStats);
        EXPECT_EQ(profile->dndClass, QString::fromUtf8(c.dndClass));
    }
}

// A keyword matches anywhere in the text, even inside a word, but it must appear whole. That is
// why the shorter "Platform" or "Sport" matches nothing.
TEST(ArchetypeProfile, KeywordsAreSubstringsOfTheWholeText)
{
    struct Case
    {
        const char* genres;
        std::array<int, 6> scores;
    };
    // One matching game scores 20, the rest stay at 1.
    const Case cases[] = {
        {"Beat 'em up", {20, 1, 1, 1, 1, 1}},
        {"Hack and slash/Beat 'em up", {20, 1, 1, 1, 1, 1}},
        {"Card & Board Game", {1, 1, 1, 20, 1, 1}},
        {"Massively Multiplayer", {1, 1, 1, 1, 1, 20}}, // no "mmo" in it
        {"Role-playing (RPG)", {1, 1, 1, 1, 20, 1}},
        {"MMORPG", {1, 1, 20, 1, 20, 1}},                // inside a word, and across two abilities
        {"Platform, Sport, Simulator", {1, 1, 1, 1, 1, 1}}, // "platformer", "sports", "simulation"
        {"Roguelite,Open World", {1, 1, 20, 1, 1, 1}},
        {"Rhythm", {1, 1, 1, 1, 1, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.genres);
        const GenreLibrary library({c.genres});
        // Each case has one game, so the profile always exists and is dereferenced directly.
        EXPECT_EQ(scoresOf(*makeArchetypeProfile(library.facts())), c.scores);
    }
}

TEST(ArchetypeProfile, EveryPairNamesItsClass)
{
    // One keyword per ability; a game with two of them puts exactly that pair on top.
    const char* keyword[] = {"Action", "Racing", "Survival", "Puzzle", "Adventure", "Party"};
    struct Row
    {
        int first, second; // ability indexes, STR = 0 ... CHA = 5
        const char* dndClass;
        const char* classTitle;
        const char* description;
    };
    // The fallback text shared by every pair that has no class of its own.
    const char* sorcerer = "You play whatever feels right in the moment. Your library is diverse, and you rely on raw "
                           "gaming instinct to pull you through.";
    // Ten pairs name their own class, and the remaining five give the Sorcerer text. Together they
    // cover all fifteen unordered pairs of six abilities.
    const Row rows[] = {
        {0, 1, "Barbarian", "The Twitch-Reflex Brawler",
         "Fast, aggressive, and relentless. You thrive in high-octane shooters, fighters, and platformers where "
         "hesitation means death."},
        {3, 4, "Wizard", "The Mastermind Tactician",
         "Patience is your weapon. You prefer sprawling RPGs and deep strategy games where you can outsmart your "
         "enemies rather than outgun them."},
        {0, 3, "Artificer", "The Min-Max Engineer",
         "You love a system you can break. You gravitate toward complex action games and simulators where you can "
         "build the ultimate overpowered loadout."},
        {1, 5, "Rogue", "The Speedrunning Showman",
         "Flashy and fast. Whether it's a party game with friends or a perfectly executed platforming run, you "
         "play to be seen."},
        {2, 4, "Druid", "The Patient Explorer",
         "You are in it for the long haul. Massive open worlds, survival crafting, and endless RPG narratives are "
         "your natural habitat."},
        {2, 5, "Warlock", "The Chaos Enjoyer",
         "You thrive in unpredictable environments. From punishing roguelikes to chaotic multiplayer lobbies, you "
         "embrace the madness."},
        {0, 2, "Paladin", "The Relentless Vanguard",
         "You refuse to go down. Punishing action games and brutal survival mechanics just make you swing your "
         "sword harder."},
        {1, 4, "Monk", "The Flow-State Master",
         "You seek perfection and rhythm. Precision platformers and deep adventure games allow you to fall into a "
         "state of gaming zen."},
        {3, 5, "Bard", "The 4D-Chess Socialite",
         "You play the players, not the game. You excel in strategy games, party games, and simulations where "
         "social dynamics and clever planning rule."},
        {1, 3, "Ranger", "The Calculated Sniper",
         "You strike from a distance. A perfect blend of fast reflexes and tactical planning, favoring "
         "competitive shooters and deep simulations."},
        // The five pairs without a row of their own.
        {0, 5, "Sorcerer", "The Instinctive Gamer", sorcerer},
        {4, 5, "Sorcerer", "The Instinctive Gamer", sorcerer},
        {1, 2, "Sorcerer", "The Instinctive Gamer", sorcerer},
        {2, 3, "Sorcerer", "The Instinctive Gamer", sorcerer},
        {0, 4, "Sorcerer", "The Instinctive Gamer", sorcerer},
    };
    for (const Row& row : rows) {
        const QByteArray genres = QByteArray(keyword[row.first]) + ", " + keyword[row.second];
        SCOPED_TRACE(genres.constData());
        const GenreLibrary library({genres.constData()});
        const ArchetypeProfile profile = *makeArchetypeProfile(library.facts());
        EXPECT_EQ(profile.dndClass, QString::fromUtf8(row.dndClass));
        EXPECT_EQ(profile.classTitle, QString::fromUtf8(row.classTitle));
        EXPECT_EQ(profile.description, QString::fromUtf8(row.description));
    }
}

// The profile is built from per-ability counts, so reversing the list of games must give the same
// scores, ranking and class.
TEST(ArchetypeProfile, TheOrderOfTheGamesDoesNotMatter)
{
    const GenreLibrary forward({"Action", "Action, Puzzle", "Adventure", "Party, Racing", "Survival"});
    const GenreLibrary backward({"Survival", "Party, Racing", "Adventure", "Action, Puzzle", "Action"});
    const ArchetypeProfile a = *makeArchetypeProfile(forward.facts());
    const ArchetypeProfile b = *makeArchetypeProfile(backward.facts());
    EXPECT_EQ(scoresOf(a), scoresOf(b));
    EXPECT_EQ(a.topStats, b.topStats);
    EXPECT_EQ(a.dndClass, b.dndClass);
}

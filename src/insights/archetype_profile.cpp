/*
 * Turns a library's genre texts into six ability scores and a character class named by the two
 * strongest abilities. abilityCounts works out, for each distinct text, which abilities have a
 * keyword in it, then counts per ability how many texts gave it a point. profileOf scales those
 * counts so that the largest becomes 20, with none below 1. It ranks the abilities, ties going to
 * table order, and looks up the alphabetical pair of the top two in kClasses. Both public
 * overloads return no profile for empty input, and otherwise always return one.
 */
#include "insights/archetype_profile.h"

#include "insights/insights_figures.h"

#include <QHash>


#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Each ability is one bit of the quint8 masks built by abilitiesOf, so this count must stay within
// 8.
constexpr int kAbilityCount = 6;

struct Ability
{
    const char* abbreviation;
    std::array<const char*, 5> keywords; // lower case, tested in order; unused slots null
};

// In the order STR, DEX, CON, INT, WIS, CHA, which also settles ties in the ranking.
constexpr std::array<Ability, kAbilityCount> kAbilities{{
    {"STR", {"action", "shooter", "fighting", "beat 'em up"}},
    {"DEX", {"platformer", "racing", "sports", "arcade"}},
    {"CON", {"survival", "roguelike", "roguelite", "open world", "mmo"}},
    {"INT", {"strategy", "puzzle", "simulation", "board game"}},
    {"WIS", {"rpg", "adventure", "story", "casual"}},
    {"CHA", {"multiplayer", "party", "family", "music", "rhythm"}},
}};

struct CharacterClass
{
    const char* key; // the two top abbreviations in alphabetical order, joined by "_"
    const char* name;
    const char* title;
    const char* description;
};

// Searched one row at a time by classFor. A key that does not follow the alphabetical rule never
// matches, because profileOf always builds keys that way, and such a pair would silently get
// kFallbackClass.
constexpr CharacterClass kClasses[] = {
    {"DEX_STR", "Barbarian", "The Twitch-Reflex Brawler",
     "Fast, aggressive, and relentless. You thrive in high-octane shooters, fighters, and platformers where "
     "hesitation means death."},
    {"INT_WIS", "Wizard", "The Mastermind Tactician",
     "Patience is your weapon. You prefer sprawling RPGs and deep strategy games where you can outsmart your "
     "enemies rather than outgun them."},
    {"INT_STR", "Artificer", "The Min-Max Engineer",
     "You love a system you can break. You gravitate toward complex action games and simulators where you can "
     "build the ultimate overpowered loadout."},
    {"CHA_DEX", "Rogue", "The Speedrunning Showman",
     "Flashy and fast. Whether it's a party game with friends or a perfectly executed platforming run, you play "
     "to be seen."},
    {"CON_WIS", "Druid", "The Patient Explorer",
     "You are in it for the long haul. Massive open worlds, survival crafting, and endless RPG narratives are "
     "your natural habitat."},
    {"CHA_CON", "Warlock", "The Chaos Enjoyer",
     "You thrive in unpredictable environments. From punishing roguelikes to chaotic multiplayer lobbies, you "
     "embrace the madness."},
    {"CON_STR", "Paladin", "The Relentless Vanguard",
     "You refuse to go down. Punishing action games and brutal survival mechanics just make you swing your "
     "sword harder."},
    {"DEX_WIS", "Monk", "The Flow-State Master",
     "You seek perfection and rhythm. Precision platformers and deep adventure games allow you to fall into a "
     "state of gaming zen."},
    {"CHA_INT", "Bard", "The 4D-Chess Socialite",
     "You play the players, not the game. You excel in strategy games, party games, and simulations where "
     "social dynamics and clever planning rule."},
    {"DEX_INT", "Ranger", "The Calculated Sniper",
     "You strike from a distance. A perfect blend of fast reflexes and tactical planning, favoring competitive "
     "shooters and deep simulations."},
};

// The five pairs without a row of their own share this one.
constexpr CharacterClass kFallbackClass{
    "", "Sorcerer", "The Instinctive Gamer",
    "You play whatever feels right in the moment. Your library is diverse, and you rely on raw gaming instinct "
    "to pull you through."};

// Returns a reference into static storage, so it stays valid after profileOf returns.
const CharacterClass& classFor(const QString& key)
{
    for (const CharacterClass& c : kClasses)
        if (key == QLatin1String(c.key))
            return c;
    return kFallbackClass;
}

// Keywords are lower case and QString::contains is case-sensitive here, so `text` must already be
// lower-cased. Null slots are skipped. "action rpg" satisfies both STR ("action") and WIS ("rpg").
bool containsAnyKeyword(const QString& text, const Ability& ability)
{
    return std::any_of(ability.keywords.begin(), ability.keywords.end(), [&](const char* keyword) {
        return keyword && text.contains(QLatin1String(keyword));
    });
}

// Bit a is set when the text gives a point to ability a. The text is searched whole,
// so a keyword may match across commas or inside a word.
quint8 abilitiesOf(const QString& genres)
{
    // Lower-cased once per text so that "RPG" and "rpg" both match the lower-case keywords.
    const QString text = genres.toLower();
    quint8 abilities = 0;
    for (int a = 0; a < kAbilityCount; ++a)
        if (containsAnyKeyword(text, kAbilities[a]))
            abilities |= quint8(1u << a);
    return abilities;
}

// How many of the texts give each ability a point; `genresOf` gives an item's text.
template <class Items, class GenresOf>
std::array<double, kAbilityCount> abilityCounts(const Items& items, GenresOf genresOf)
{
    // Libraries repeat their genre texts, so each distinct text is searched only once.
    QHash<QString, quint8> abilitiesByText;
    // Doubles, though they only ever hold whole counts, because profileOf scales them.
    std::array<double, kAbilityCount> counts{};
    for (const auto& item : items) {
        const QString& genres = genresOf(item);
        // The cache is keyed on the text before lower-casing, so "RPG" and "rpg" are searched
        // separately but give the same bits.
        auto found = abilitiesByText.constFind(genres);
        if (found == abilitiesByText.constEnd())
            found = abilitiesByText.insert(genres, abilitiesOf(genres));
        // A text adds at most 1 per ability however many of its keywords match: "Action, Shooter"
        // gives STR 1, not 2.
        for (int a = 0; a < kAbilityCount; ++a)
            if (*found & (1u << a))
                counts[a] += 1;
    }
    return counts;
}

ArchetypeProfile profileOf(const std::array<double, kAbilityCount>& counts)
{
    const double largest = *std::max_element(counts.begin(), counts.end());
    // Scores 20 for the largest count. The floor of 1 avoids dividing by zero when no text
    // matched; then every score is 1. Example: counts STR 3, DEX 6, CON 0, INT 2, WIS 5, CHA 1
    // give scale 20/6 and scores 10, 20, 1, 7, 17, 3.
    const double scale = 20.0 / std::max(largest, 1.0);
    std::array<int, kAbilityCount> scores{};
    for (int a = 0; a < kAbilityCount; ++a)
        scores[a] = std::max(1, int(std::round(counts[a] * scale))); // std::round takes halves away from zero

    std::array<int, kAbilityCount> ranking{0, 1, 2, 3, 4, 5};
    // Ranks on the rounded scores, and the stable sort leaves equal scores in STR-to-CHA order.
    // With every score 1 the top pair is STR then DEX, which gives "DEX_STR" (Barbarian). The
    // example above ranks DEX then WIS, which gives "DEX_WIS" (Monk).
    std::stable_sort(ranking.begin(), ranking.end(), [&](int a, int b) { return scores[a] > scores[b]; });
    const QString first = QLatin1String(kAbilities[ranking[0]].abbreviation);
    const QString second = QLatin1String(kAbilities[ranking[1]].abbreviation);
    // The key is alphabetical so that both orders of a pair find the same row, while topStats
    // keeps the ranking order.
    const QString key = first < second ? first + u'_' + second : second + u'_' + first;
    const CharacterClass& characterClass = classFor(key);

    ArchetypeProfile profile;
    // `scores` is indexed in kAbilities order, so slot 0 is STR through slot 5 CHA; reordering
    // that table would change these assignments.
    profile.str = scores[0];
    profile.dex = scores[1];
    profile.con = scores[2];
    profile.int_ = scores[3];
    profile.wis = scores[4];
    profile.cha = scores[5];
    profile.topStats = {first, second};
    profile.dndClass = QString::fromUtf8(characterClass.name);
    profile.classTitle = QString::fromUtf8(characterClass.title);
    profile.description = QString::fromUtf8(characterClass.description);
    return profile;
}

} // namespace

// Any non-empty list yields a profile, even one whose genres match no keyword.
std::optional<ArchetypeProfile> makeArchetypeProfile(const std::vector<GameFacts>& facts)
{
    if (facts.empty())
        return std::nullopt;
    // The lambda returns a reference into `facts`, so the genre texts are not copied.
    return profileOf(abilityCounts(facts, [](const GameFacts& f) -> const QString& { return f.genres; }));
}

std::optional<ArchetypeProfile> makeArchetypeProfile(const QStringList& genreTexts)
{
    if (genreTexts.isEmpty())
        return std::nullopt;
    return profileOf(abilityCounts(genreTexts, [](const QString& genres) -> const QString& { return genres; }));
}

/*
 * Turns a comma-separated platform list into badges. Each piece is lower-cased and trimmed, then
 * given to the first family whose tests match it, or to `Other` when none do. The result holds one
 * badge per family found, in the enum's order, so repeats and input order do not matter.
 */
#include "board/platform_badges.h"

#include <array>

namespace {

// `FamilyCount` stays last because it sizes the presence and badge arrays; `Other` has no tests of
// its own.
enum Family { PlayStation, Xbox, Nintendo, Sega, PC, Mobile, Other, FamilyCount };

// One test of a trimmed, lower-cased platform name.
struct NameTest
{
    bool whole; // the whole name, else a part of it
    const char* text;

    bool matches(const QString& name) const
    {
        const QLatin1String latin(text);
        // A whole test keeps short names from matching inside longer ones: "genesis" contains
        // "nes" but fails `is("nes")`, so it reaches Sega's `contains("genesis")`.
        return whole ? name == latin : name.contains(latin);
    }
};

constexpr NameTest contains(const char* text) { return {false, text}; }
constexpr NameTest is(const char* text) { return {true, text}; }

struct FamilyTests
{
    Family family;
    std::initializer_list<NameTest> tests;
};

// The first family with a passing test takes the name; the order matters.
const std::array<FamilyTests, 6>& familyTests()
{
    // Built once. Order decides overlaps: "windows mobile" passes PC's `contains("windows")`
    // before Mobile is tried.
    static const std::array<FamilyTests, 6> families{{
        {PlayStation, {contains("playstation"), contains("ps vita"), is("psp"), is("ps")}},
        {Xbox, {contains("xbox")}},
        {Nintendo, {contains("nintendo"), contains("wii"), contains("gamecube"), is("n64"), is("ds"), contains("3ds"),
                    contains("2ds"), contains("game boy"), is("gba"), is("snes"), is("nes"),
                    contains("family computer"), contains("famicom"), is("switch")}},
        {Sega, {contains("sega"), contains("genesis"), contains("mega drive"), contains("game gear"), is("dreamcast"),
                is("saturn"), is("32x"), is("sega cd")}},
        {PC, {is("pc"), contains("windows"), is("mac"), is("macos"), is("mac os"), is("linux"), is("web"),
              is("steam")}},
        {Mobile, {is("ios"), is("android"), contains("mobile")}},
    }};
    return families;
}

Family familyOf(const QString& name)
{
    for (const FamilyTests& family : familyTests()) {
        for (const NameTest& test : family.tests) {
            if (test.matches(name))
                return family.family;
        }
    }
    // Any name no test matches, such as an unknown console.
    return Other;
}

// Spaces and tabs only: a line break stays part of the name.
QString trimmedOfSpacesAndTabs(const QString& text)
{
    // Shrinks the bounds from both ends; a string of only blanks ends with `begin == end`.
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    // An all-blank piece comes back empty and is skipped by the caller.
    return text.sliced(begin, end - begin);
}

} // namespace

QList<PlatformBadge> platformBadges(const QString& platforms)
{
    std::array<bool, FamilyCount> present{};
    // Lower-casing first lets every test use lower-case text. Input without a comma is one piece,
    // and empty input is one empty piece.
    for (const QString& piece : platforms.toLower().split(u',')) {
        const QString name = trimmedOfSpacesAndTabs(piece);
        // Empty pieces and "custom" add no badge.
        if (name.isEmpty() || name == QLatin1String("custom"))
            continue;
        // A flag per family, so "PS4, PS5" still yields a single PlayStation badge.
        present[familyOf(name)] = true;
    }

    // The system's named colours.
    static const std::array<PlatformBadge, FamilyCount> badges{{
        {QStringLiteral("PS"), QColor(0x00, 0x7A, 0xFF)},
        {QStringLiteral("XB"), QColor(0x34, 0xC7, 0x59)},
        {QStringLiteral("N"), QColor(0xFF, 0x3B, 0x30)},
        {QStringLiteral("S"), QColor(0xAF, 0x52, 0xDE)},
        {QStringLiteral("PC"), QColor(0x8E, 0x8E, 0x93)},
        {QStringLiteral("M"), QColor(0xFF, 0x95, 0x00)},
        {QStringLiteral("R"), QColor(0xFF, 0xCC, 0x00)},
    }};
    QList<PlatformBadge> result;
    // Walking the enum fixes the order: "Xbox, PC, PS4" gives PS, XB, then PC.
    for (int family = 0; family < FamilyCount; ++family) {
        if (present[size_t(family)])
            result.append(badges[size_t(family)]);
    }
    return result;
}

/*
 * Tests SearchFilter, which keeps or drops search results by platform, release era and minimum
 * score, and which supplies the list of eras. Each test sets some of the filter's public fields,
 * then asks accepts, filteredResults or hasActiveFilters. The tables record how platform names are
 * matched, how the year is read from the release text, and how unscored results fare.
 */
#include "sheet_test_support.h"

#include "sheets/search_filter.h"

#include <gtest/gtest.h>

namespace {

// Only the platform is set; the era and minimum stay at their defaults, which a fresh filter
// reports as inactive.
SearchFilter platformFilter(const char* platform)
{
    SearchFilter filter;
    filter.platform = QString::fromUtf8(platform);
    return filter;
}

TEST(SearchFilter, PlatformChoiceIsASubstringOfTheJoinedNames)
{
    struct Case
    {
        const char* choice;
        QStringList platforms; // empty: the result has no platform list
        bool kept;
    };
    // The choice is matched as a case-insensitive substring of the joined names, so PC keeps PC
    // Engine and Xbox keeps XBOX 360. All keeps even a result with no platforms, which every other
    // choice drops.
    const QList<Case> cases{
        {"All", {}, true},
        {"PC", {}, false},
        {"PC", {"PC Engine"}, true},
        {"PC", {"PlayStation 4"}, false},
        {"PlayStation", {"PC", "PlayStation 5"}, true},
        {"Xbox", {"XBOX 360"}, true},
        {"Nintendo", {"Nintendo 64"}, true},
        {"Nintendo", {"Switch"}, true},
        {"Nintendo", {"Wii U"}, true},
        {"Nintendo", {"3DS"}, true},
        {"Nintendo", {"LeapPads"}, true}, // any "ds" will do
        {"Nintendo", {"PlayStation 4", "Xbox One"}, false},
        {"Xbox", {"Switch"}, false}, // the extras are Nintendo's alone
    };
    // Nintendo also accepts Switch, Wii U and any name containing ds, while Xbox gets no such
    // extra names.
    for (const Case& c : cases) {
        EXPECT_EQ(platformFilter(c.choice).accepts(searchResult(1, "Game", c.platforms)), c.kept)
            << c.choice << " / " << c.platforms.join(", ").toStdString();
    }
}

TEST(SearchFilter, EraReadsTheYearFromTheFirstFourCharacters)
{
    struct Case
    {
        std::optional<QString> released;
        QStringList erasKept;
    };
    // Every era choice is tried, so each case records the exact set of eras that keep the result.
    const QStringList all = SearchFilter::eraChoices();
    // 2031 still lands in 2020s, the newest era. Signed text such as +202 or -100 reads as a year
    // before 2000 and lands in 1990s & Older. All Years keeps every result, so it leads each
    // expected list.
    const QList<Case> cases{
        {"2019-12-31", {"All Years", "2010s"}},
        {"2020-01-01", {"All Years", "2020s"}},
        {"2031-05-01", {"All Years", "2020s"}},
        {"2005-03-03", {"All Years", "2000s"}},
        {"1985-06-01", {"All Years", "1990s & Older"}},
        {"+202", {"All Years", "1990s & Older"}},
        {"-100", {"All Years", "1990s & Older"}},
        // No year to read: listed under every era.
        {std::nullopt, all},
        {"", all},
        {"TBA 2020", all},
        {" 2020-01-01", all},
        {"20x0-01-01", all},
    };
    for (const Case& c : cases) {
        RAWGGameItem result = searchResult(1, "Game");
        result.released = c.released;
        QStringList kept;
        for (const QString& era : all) {
            SearchFilter filter;
            filter.era = era;
            if (filter.accepts(result))
                kept.append(era);
        }
        EXPECT_EQ(kept, c.erasKept) << c.released.value_or("(none)").toStdString();
    }
}

TEST(SearchFilter, MinimumScoreDropsResultsWithoutAScore)
{
    struct Case
    {
        qint64 minimum;
        std::optional<qint64> metacritic;
        bool kept;
    };
    // The minimum is inclusive, so 70 keeps a score of 70 but drops 69; a result with no score
    // passes only a minimum of 0.
    const QList<Case> cases{
        {0, std::nullopt, true}, {70, std::nullopt, false}, {70, 70, true},
        {70, 69, false},         {90, 95, true},            {80, 79, false},
    };
    for (const Case& c : cases) {
        SearchFilter filter;
        filter.minMetascore = c.minimum;
        RAWGGameItem result = searchResult(1, "Game");
        result.metacritic = c.metacritic;
        EXPECT_EQ(filter.accepts(result), c.kept) << c.minimum << " " << c.metacritic.value_or(-1);
    }
}

TEST(SearchFilter, AllFiltersTogetherKeepTheServiceOrder)
{
    // D has no platforms, score or date; A and C carry scores of 90 and 85, and A's date is 2021
    // while C's is 2012.
    QList<RAWGGameItem> results{searchResult(1, "A", {"PC"}), searchResult(2, "B", {"Switch"}),
                                searchResult(3, "C", {"PC", "Xbox One"}), searchResult(4, "D")};
    results[0].metacritic = 90;
    results[2].metacritic = 85;
    results[2].released = "2012-01-01";
    results[0].released = "2021-01-01";

    const auto ids = [](const QList<RAWGGameItem>& list) {
        QList<qint64> ids;
        for (const RAWGGameItem& item : list)
            ids.append(item.id);
        return ids;
    };
    SearchFilter filter;
    EXPECT_FALSE(filter.hasActiveFilters());
    // With no filter active, every result comes back in the given order.
    EXPECT_EQ(ids(filter.filteredResults(results)), (QList<qint64>{1, 2, 3, 4}));
    filter.platform = "PC";
    // PC drops B, which is on Switch, and D, which has no platforms.
    EXPECT_EQ(ids(filter.filteredResults(results)), (QList<qint64>{1, 3}));
    filter.minMetascore = 80;
    filter.era = "2010s";
    // A's 2021 date fails 2010s, and B and D already lack PC, so only C passes all three filters.
    EXPECT_EQ(ids(filter.filteredResults(results)), QList<qint64>{3});
}

TEST(SearchFilter, ActiveFiltersAreExactTextComparisons)
{
    struct Case
    {
        const char* platform;
        const char* era;
        qint64 minimum;
        bool active;
    };
    // The comparisons are exact text, so a lowercase all is not All and counts as an active
    // filter.
    const QList<Case> cases{
        {"All", "All Years", 0, false}, {"PC", "All Years", 0, true},  {"all", "All Years", 0, true},
        {"All", "2020s", 0, true},      {"All", "All Years", 70, true},
    };
    for (const Case& c : cases) {
        SearchFilter filter;
        filter.platform = c.platform;
        filter.era = c.era;
        filter.minMetascore = c.minimum;
        EXPECT_EQ(filter.hasActiveFilters(), c.active) << c.platform << " " << c.era << " " << c.minimum;
    }
}

} // namespace

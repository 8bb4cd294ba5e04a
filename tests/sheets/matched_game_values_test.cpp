/*
 * Tests matchedGameValues, which turns a search result, optional details and optional
 * HowLongToBeat hours into the values a match writes. Each case starts from haloResult and
 * fullDetails, lets a lambda remove or change parts of them, and then compares all eight values.
 * Details win field by field. The result fills gaps only in score, date and playtime, never in
 * picture, platforms or description. An absent description stays absent rather than becoming
 * empty.
 */
#include "sheet_test_support.h"

#include "sheets/matched_game_values.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

RAWGGameDetails fullDetails()
{
    // Every field is set, so each case can take away exactly what it tests.
    RAWGGameDetails details;
    details.id = -74;
    details.name = "Halo: Combat Evolved";
    details.backgroundImage = "https://img.example/details.jpg";
    details.metacritic = 97;
    details.platforms = QList<PlatformContainer>{{{"Xbox"}}, {{"PC"}}};
    details.descriptionRaw = "Master Chief.";
    details.released = "2001-11-14";
    details.playtime = 12;
    return details;
}

QDateTime day(int year, int month, int dayOfMonth)
{
    // Start of the day in local time, the same form in which the expected dates are compared.
    return QDate(year, month, dayOfMonth).startOfDay();
}

TEST(MatchedGameValues, DetailsWinFieldByFieldAndTheResultFillsIn)
{
    struct Case
    {
        const char* name;
        std::function<void(RAWGGameItem&, std::optional<RAWGGameDetails>&)> change;
        std::optional<double> hours;
        QString cover;
        std::optional<qint64> metascore;
        QString platforms;
        std::optional<QString> about;
        std::optional<QDateTime> released;
        std::optional<double> timeToBeat;
    };
    // Changes nothing, leaving the full details and the result as they are.
    const auto none = [](RAWGGameItem&, std::optional<RAWGGameDetails>&) {};
    // Time to beat prefers HowLongToBeat hours over playtime, and the playtime counts only above
    // zero. So playtime 0 gives none and playtime 1 gives 1.0, yet 0.5 hours still beats playtime
    // 0. An unreadable details date gives no date at all rather than the result's.
    const QList<Case> cases{
        {"details", none, std::nullopt, "https://img.example/details.jpg", 97, "Xbox, PC", "Master Chief.",
         day(2001, 11, 14), 12.0},
        {"HowLongToBeat wins", none, 7.5, "https://img.example/details.jpg", 97, "Xbox, PC", "Master Chief.",
         day(2001, 11, 14), 7.5},
        {"no details",
         [](RAWGGameItem&, std::optional<RAWGGameDetails>& d) { d.reset(); },
         std::nullopt, "https://img.example/result.jpg", 80, "Xbox", std::nullopt, day(2001, 11, 15), 9.0},
        {"no details, bare result",
         [](RAWGGameItem& r, std::optional<RAWGGameDetails>& d) {
             d.reset();
             // Without details, the bare result has nothing to offer, so every optional value is
             // absent and every text is empty.
             r = searchResult(-74, "Halo");
         },
         std::nullopt, "", std::nullopt, "", std::nullopt, std::nullopt, std::nullopt},
        {"details without picture or platforms: never the result's",
         [](RAWGGameItem&, std::optional<RAWGGameDetails>& d) {
             d->backgroundImage.reset();
             d->platforms.reset();
             // Missing picture, platforms and description come out as empty strings that clear the
             // game's values, not as absent values and not as the result's.
             d->descriptionRaw.reset();
         },
         std::nullopt, "", 97, "", "", day(2001, 11, 14), 12.0},
        {"details without score, date or playtime take the result's",
         [](RAWGGameItem&, std::optional<RAWGGameDetails>& d) {
             d->metacritic.reset();
             d->released.reset();
             // Missing score, date and playtime fall back to the result's 80, 2001-11-15 and 9
             // hours.
             d->playtime.reset();
         },
         std::nullopt, "https://img.example/details.jpg", 80, "Xbox, PC", "Master Chief.", day(2001, 11, 15), 9.0},
        {"playtime 0 gives no time",
         [](RAWGGameItem&, std::optional<RAWGGameDetails>& d) { d->playtime = 0; },
         std::nullopt, "https://img.example/details.jpg", 97, "Xbox, PC", "Master Chief.", day(2001, 11, 14),
         std::nullopt},
        {"playtime 1 gives an hour",
         [](RAWGGameItem&, std::optional<RAWGGameDetails>& d) { d->playtime = 1; },
         std::nullopt, "https://img.example/details.jpg", 97, "Xbox, PC", "Master Chief.", day(2001, 11, 14), 1.0},
        {"HowLongToBeat over playtime 0",
         [](RAWGGameItem&, std::optional<RAWGGameDetails>& d) { d->playtime = 0; },
         0.5, "https://img.example/details.jpg", 97, "Xbox, PC", "Master Chief.", day(2001, 11, 14), 0.5},
        {"unreadable date",
         [](RAWGGameItem&, std::optional<RAWGGameDetails>& d) { d->released = "2001-13-40"; },
         std::nullopt, "https://img.example/details.jpg", 97, "Xbox, PC", "Master Chief.", std::nullopt, 12.0},
    };
    for (const Case& c : cases) {
        RAWGGameItem result = haloResult("Xbox");
        std::optional<RAWGGameDetails> details = fullDetails();
        // The change runs before the values are derived, so a replaced result also changes the
        // title that is expected.
        c.change(result, details);
        const MatchedGameValues values = matchedGameValues(result, details, c.hours);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(values.title, result.name) << "the result's name, not the details'";
        EXPECT_EQ(values.rawgID, -74);
        EXPECT_EQ(values.coverURL, c.cover);
        EXPECT_EQ(values.metascore, c.metascore);
        EXPECT_EQ(values.platforms, c.platforms);
        EXPECT_EQ(values.aboutGame, c.about);
        EXPECT_EQ(values.releaseDate, c.released);
        EXPECT_EQ(values.timeToBeat, c.timeToBeat);
    }
}

} // namespace

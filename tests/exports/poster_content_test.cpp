/*
 * Checks makePosterContent, which turns an export snapshot and its PosterStatistics into the
 * poster's texts, tiles, pills, cards and cover requests. Tests build a snapshot, often override
 * figures in the statistics computed from it, and then read fixed slots of the content such as
 * statCards, factTiles, highlightCards and greatEight. coverRequests and setCovers are tested as a
 * pair: the images handed to setCovers are matched back to cards in the order coverRequests listed
 * them. Number and date texts are checked under German, French and US English locales.
 */
#include "exports/poster_content.h"
#include "exports/poster_statistics.h"
#include "support/default_locale.h"

#include "poster_fixtures.h"

#include <gtest/gtest.h>

namespace {

// A fixed day passed to every makePosterContent call in this file, so the date text is the same on
// each run; under US English it reads "December 13, 2026".
const QDate kExportDay(2026, 12, 13);

// Collects the pill texts in order, so a whole row of pills can be compared as one QStringList.
QStringList pillTexts(const PosterContent& content)
{
    QStringList texts;
    for (const PosterPill& pill : content.pills)
        texts << pill.text;
    return texts;
}

} // namespace

TEST(PosterContent, FiguresAreWrittenWithoutGroupingAndWithAPointForDecimals)
{
    // Each case pairs totalHours with the texts expected from it. The days figure is hours over 24
    // to one decimal: 100 / 24 = 4.17 gives "4.2 Days", and 1234 / 24 = 51.42 gives "51.4 Days".
    struct Case
    {
        qint64 totalHours;
        const char* hoursLogged;
        const char* days;
        const char* hoursContinuous;
        const char* years;
    };
    const Case cases[] = {
        {0, "0h", "0.0 Days", "0 hrs continuous", "0.0 Years"},
        {100, "100h", "4.2 Days", "100 hrs continuous", "0.2 Years"},
        {1234, "1234h", "51.4 Days", "1234 hrs continuous", "3.0 Years"},
    };
    // German writes decimals with a comma and groups thousands: the poster does neither.
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    // Statistics start from an empty snapshot and are then overwritten, so the texts depend only
    // on the fields set here. No locale argument is passed, unlike the other calls in this file.
    // The expectations hold only if the poster does not take the German default's comma and
    // grouping.
    for (const Case& test : cases) {
        PosterStatistics stats = computePosterStatistics(ExportSnapshot());
        stats.totalHours = test.totalHours;
        stats.completedPercent = 33;
        stats.droppedPercent = 7;
        stats.perfectGameCount = 3;
        // Under German grouping 12800 would carry a separator; both the pill and the first stat
        // card expect the plain digits.
        stats.gameCount = 12800;
        const PosterContent content = makePosterContent(ExportSnapshot(), stats, kExportDay);
        EXPECT_EQ(content.statCards[1].value, test.hoursLogged);
        EXPECT_EQ(content.factTiles[0].value, test.days);
        EXPECT_EQ(content.factTiles[0].subtitle, test.hoursContinuous);
        EXPECT_EQ(content.factTiles[5].value, test.years);
        EXPECT_EQ(pillTexts(content),
                  (QStringList{"33% COMPLETED", "7% DROPPED", "3 PERFECT GAMES", "12800 GAMES CATALOGED"}));
        EXPECT_EQ(content.statCards[0].value, "12800");
    }
}

TEST(PosterContent, AnEmptyBoardShowsItsFallbacks)
{
    // Three named, coloured columns and no games, so every figure falls back: percentages and
    // counts go to 0, rated cards to "N/A", money to "$0", and no cover is requested.
    const ExportSnapshot snapshot = emptyBoardSnapshot();
    const PosterContent content = makePosterContent(snapshot, computePosterStatistics(snapshot), kExportDay, usEnglish());
    EXPECT_EQ(pillTexts(content), (QStringList{"0% COMPLETED", "0% DROPPED", "0 PERFECT GAMES", "0 GAMES CATALOGED"}));
    EXPECT_EQ(content.statCards[2].value, "N/A");
    EXPECT_EQ(content.statCards[3].value, "N/A");
    // Nothing to compare with the critics and nothing dated: those tiles say so too.
    EXPECT_EQ(content.factTiles[2].title, "CRITICAL BIAS INDEX");
    EXPECT_EQ(content.factTiles[2].value, "N/A");
    EXPECT_EQ(content.factTiles[4].title, "OLDEST DUST-GATHERER");
    EXPECT_EQ(content.factTiles[4].value, "N/A");
    EXPECT_EQ(content.factTiles[4].subtitle, "No game has a release date yet.");
    // No highlight card may name a game; the card's title is printed for any that does.
    for (const PosterHighlightCard& card : content.highlightCards)
        EXPECT_FALSE(card.gameTitle) << card.title.toStdString();
    EXPECT_TRUE(content.topGenres.isEmpty());
    EXPECT_TRUE(content.greatEight.isEmpty());
    EXPECT_FALSE(content.profile);
    EXPECT_EQ(content.totalValueText, "$0");
    EXPECT_EQ(content.backlogValueText, "$0");
    EXPECT_TRUE(content.coverRequests(2).isEmpty());
    ASSERT_EQ(content.columns.size(), 3);
    EXPECT_EQ(content.columns[2].name, "Completed");
    // The colour is the fixture's colorHex "#30D158" read into its three channels.
    EXPECT_EQ(content.columns[2].color, QColor(0x30, 0xD1, 0x58));
}

TEST(PosterContent, CardsNameTheirGamesAndAskForTheirCoversInOrder)
{
    // No game has a time to beat: no time sink is named; the smallest and the best are.
    const auto game = [](const char* title, qint64 rating, std::optional<double> hours, const char* cover) {
        // Each game is a setter for one ExportGame. All of them share the genres "Strategy, RPG",
        // so only title, rating, time and cover differ.
        return [=](ExportGame& g) {
            g.title = QString::fromUtf8(title);
            g.myRating = rating;
            g.timeToBeat = hours;
            g.coverText = QString::fromUtf8(cover);
            g.genres = QStringLiteral("Strategy, RPG");
        };
    };
    const ExportSnapshot snapshot =
        SnapshotBuilder()
            .column(ColumnCategory::Playing, {game("Untimed", 90, std::nullopt, "https://covers/untimed.jpg"),
                                              game("Zeroed", 100, 0, "https://covers/zeroed.jpg"),
                                              game("Short", 95, 12.9, "file:///short.png")})
            .snapshot();
    // biggestTimeSink is cleared by hand, so highlight card 0 keeps its title but names no game
    // and asks for no cover.
    PosterStatistics stats = computePosterStatistics(snapshot);
    stats.biggestTimeSink.reset();
    const PosterContent content = makePosterContent(snapshot, stats, kExportDay, usEnglish());

    EXPECT_FALSE(content.highlightCards[0].gameTitle);
    // Zeroed's 0 hours does not make it the smallest, so Short at 12.9 is named. Zeroed, rated
    // 100, is the best.
    EXPECT_EQ(content.highlightCards[1].gameTitle, "Short");
    EXPECT_EQ(content.highlightCards[2].gameTitle, "Zeroed");
    EXPECT_EQ(content.highlightCards[0].title, "BIGGEST TIME SINK");

    // The great eight come in rating order: Zeroed 100, Short 95, Untimed 90.
    ASSERT_EQ(content.greatEight.size(), 3);
    EXPECT_EQ(content.greatEight[0].title, "Zeroed");
    EXPECT_FALSE(content.greatEight[0].hours); // 0 hours shows no time
    // 12.9 hours shows as "12h": the fraction is dropped, not rounded.
    EXPECT_EQ(content.greatEight[1].hoursText(), "12h");
    EXPECT_FALSE(content.greatEight[2].hours);
    EXPECT_EQ(content.greatEight[2].ratingText(), "90");

    // Highlight-card covers come first at 84×120, Short then Zeroed, and then the great eight at
    // 90×130 in rating order. Zeroed's cover is therefore requested twice, once for each card.
    const QList<CoverRequest> requests = content.coverRequests(2);
    EXPECT_EQ(requests, (QList<CoverRequest>{{"file:///short.png", QSize(84, 120)},
                                             {"https://covers/zeroed.jpg", QSize(84, 120)},
                                             {"https://covers/zeroed.jpg", QSize(90, 130)},
                                             {"file:///short.png", QSize(90, 130)},
                                             {"https://covers/untimed.jpg", QSize(90, 130)}}));
    // One image per request, each in a different hue, so the test can tell which image reached
    // which card.
    PosterContent withCovers = content;
    QList<QImage> covers;
    for (int i = 0; i < requests.size(); ++i) {
        covers << QImage(4, 4, QImage::Format_RGB32);
        covers.last().fill(QColor::fromHsv(i * 60, 255, 255));
    }
    // Covers follow the request order. covers[0] and covers[1] go to highlight cards 1 and 2, and
    // covers[4] goes to the third great-eight card. Card 0 made no request and stays null.
    withCovers.setCovers(covers);
    EXPECT_TRUE(withCovers.highlightCards[0].cover.isNull());
    EXPECT_EQ(withCovers.highlightCards[1].cover, covers[0]);
    EXPECT_EQ(withCovers.highlightCards[2].cover, covers[1]);
    EXPECT_EQ(withCovers.greatEight[2].cover, covers[4]);

    ASSERT_TRUE(content.profile);
    EXPECT_EQ(content.profile->dndClass, "Wizard");
}

TEST(PosterContent, RankingsShowTheirFirstFive)
{
    // Seven games each carry "Genre i" and "Shared", so Shared counts 7 and each Genre i counts 1.
    // Only five rows are kept: Shared, then Genre 0 to Genre 3. Every platform is "PC", which
    // gives a single platform row.
    const ExportSnapshot snapshot = SnapshotBuilder()
                                        .columnOf(ColumnCategory::Playing, 7,
                                                  [](ExportGame& g, int i) {
                                                      g.genres = QStringLiteral("Genre %1, Shared").arg(i);
                                                      g.platforms = QStringLiteral("PC");
                                                  })
                                        .snapshot();
    const PosterContent content =
        makePosterContent(snapshot, computePosterStatistics(snapshot), kExportDay, usEnglish());
    ASSERT_EQ(content.topGenres.size(), 5);
    EXPECT_EQ(content.topGenres[0].name, "Shared");
    EXPECT_EQ(content.topGenres[4].name, "Genre 3");
    EXPECT_EQ(content.topPlatforms.size(), 1);
}

TEST(PosterContent, MoneyAndTheDateFollowTheLocale)
{
    // Money is shown in whole units: 1234.6 becomes "$1,235" and 45.2 becomes "$45". For German
    // only the grouped digits "1.235" are checked, not the rest of the text.
    PosterStatistics stats = computePosterStatistics(ExportSnapshot());
    stats.totalCollectionValue = 1234.6;
    stats.backlogValueAtRisk = 45.2;
    const PosterContent american = makePosterContent(ExportSnapshot(), stats, kExportDay, usEnglish());
    EXPECT_EQ(american.totalValueText, "$1,235");
    EXPECT_EQ(american.backlogValueText, "$45");
    EXPECT_EQ(american.dateText, "December 13, 2026");

    const PosterContent german =
        makePosterContent(ExportSnapshot(), stats, kExportDay, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.dateText, "13. Dezember 2026");
    EXPECT_TRUE(german.totalValueText.contains(QStringLiteral("1.235"))) << german.totalValueText.toStdString();
    // longDateWithoutWeekday is also checked directly, with a French locale.
    EXPECT_EQ(longDateWithoutWeekday(kExportDay, QLocale(QLocale::French, QLocale::France)), "13 décembre 2026");
}

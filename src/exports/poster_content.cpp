/*
 * Turns an export snapshot and its statistics into the poster's content: texts, colours, counts
 * and picked games, with covers filled in later. `makePosterContent` fills every section and reads
 * games through the positions the statistics give into the snapshot's games. `coverRequests` and
 * `setCovers` walk the cards in the same order, highlight cards with a game first and then the
 * Great Eight. Each fetched image therefore lands on the card that asked for it.
 */
#include "exports/poster_content.h"

#include "exports/export_snapshot.h"
#include "exports/export_style.h"
#include "insights/brindle_facts.h"
#include "insights/truncated_integer.h"
#include "insights/us_dollars.h"
#include "model/color_hex.h"

#include <QRegularExpression>

#include <cmath>

using namespace ExportStyle;

namespace {

QSize pixelsOf(const QSizeF& points, qreal devicePixelRatio)
{
    // Rounds up so the image is never smaller than its frame: 45 points at ratio 2.5 give 112.5,
    // so 113 pixels.
    return QSize(int(std::ceil(points.width() * devicePixelRatio)), int(std::ceil(points.height() * devicePixelRatio)));
}

QList<StatCount> firstOf(const QList<StatCount>& counts, qsizetype length)
{
    // A list no longer than `length` is kept whole.
    return counts.size() > length ? counts.first(length) : counts;
}

QString titleAt(const ExportSnapshot& snapshot, std::optional<qsizetype> position)
{
    // An absent position gives an empty title; a present one must index `snapshot.games`.
    return position ? snapshot.games[size_t(*position)].title : QString();
}

} // namespace

QString longDateWithoutWeekday(const QDate& date, const QLocale& locale)
{
    // The weekday and the separators that follow it (or, at the end, precede it) go.
    static const QRegularExpression weekday(QStringLiteral("d{3,}[\\s,.\\x{060C}\\x{3001}]*"));
    // Once the weekday is gone from the end of a format, a comma or space may dangle before it.
    // This strips whatever remains at the end, the Arabic and ideographic commas included.
    static const QRegularExpression trailing(QStringLiteral("[\\s,\\x{060C}\\x{3001}]+$"));
    QString format = locale.dateFormat(QLocale::LongFormat);
    // For example, the format dddd, MMMM d, yyyy loses dddd and the comma and space after it,
    // leaving MMMM d, yyyy.
    format.remove(weekday);
    format.remove(trailing);
    // `trimmed` drops any space left at the start.
    return locale.toString(date, format.trimmed());
}

PosterContent makePosterContent(const ExportSnapshot& snapshot, const PosterStatistics& stats, const QDate& today,
                                const QLocale& locale)
{
    PosterContent content;
    content.pills = {{
        {QStringLiteral("%1% COMPLETED").arg(stats.completedPercent), green},
        {QStringLiteral("%1% DROPPED").arg(stats.droppedPercent), red},
        {QStringLiteral("%1 PERFECT GAMES").arg(stats.perfectGameCount), yellow},
        {QStringLiteral("%1 GAMES CATALOGED").arg(stats.gameCount), accent},
    }};
    content.statCards = {{
        {QStringLiteral("TOTAL TITLES"), QString::number(stats.gameCount), QStringLiteral("gamecontroller.fill"), blue},
        {QStringLiteral("HOURS LOGGED"), QStringLiteral("%1h").arg(stats.totalHours), QStringLiteral("clock.fill"), orange},
        {QStringLiteral("MY SCORE"), stats.averageRatingText, QStringLiteral("star.fill"), yellow},
        {QStringLiteral("METASCORE"), stats.averageMetascoreText, QStringLiteral("sparkles"), green},
    }};

    // The picks are positions into `snapshot.games`, each absent when the statistics found no such
    // game. An absent pick leaves its card without a game title and its cover text empty, so the
    // card shows N/A and asks for no cover.
    const std::array<std::optional<qsizetype>, 3> picks{stats.biggestTimeSink, stats.smallestGame,
                                                        stats.topMasterpiece()};
    const std::array<const char*, 3> pickTitles{"BIGGEST TIME SINK", "SMALLEST GAME", "TOP MASTERPIECE"};
    const std::array<const char*, 3> pickIcons{"hourglass.bottomhalf.fill", "bolt.fill", "trophy.fill"};
    const std::array<QColor, 3> pickColors{purple, cyan, yellow};
    for (size_t i = 0; i < picks.size(); ++i) {
        PosterHighlightCard& card = content.highlightCards[i];
        card.title = QString::fromLatin1(pickTitles[i]);
        card.icon = QString::fromLatin1(pickIcons[i]);
        card.color = pickColors[i];
        if (picks[i]) {
            card.gameTitle = titleAt(snapshot, picks[i]);
            content.highlightCoverTexts[i] = snapshot.games[size_t(*picks[i])].coverText;
        }
    }

    content.topGenres = firstOf(stats.topGenres, PosterContent::rankingLength);
    content.topPlatforms = firstOf(stats.topPlatforms, PosterContent::rankingLength);
    content.generationBreakdown = stats.generationBreakdown;
    // One status bar per snapshot column, in snapshot order, with its colour read from hex.
    for (const ExportColumn& column : snapshot.columns)
        content.columns.append({column.name, colorFromHex(column.colorHex), column.gameCount});

    // The marathon and lifetime tiles derive their figures from the total hours as a double.
    const double hours = double(stats.totalHours);
    content.factTiles = {{
        {QStringLiteral("bed.double.fill"), purple, QStringLiteral("NO-SLEEP MARATHON"),
         marathonDaysText(hours), QStringLiteral("%1 hrs continuous").arg(stats.totalHours)},
        {QStringLiteral("bird.fill"), yellow, QStringLiteral("GEESE HEIGHT METRIC"), stats.geeseHeightText,
         QStringLiteral("Stacked vertically")},
        {QStringLiteral("eyeglasses"), blue, QStringLiteral("CRITICAL BIAS INDEX"), stats.criticalBiasText,
         QStringLiteral("vs Metacritic rating")},
        {QStringLiteral("cup.and.saucer.fill"), orange, QStringLiteral("CAFFEINE FUEL"), stats.caffeineShotsText,
         QStringLiteral("1 shot per 4h gaming")},
        {QStringLiteral("clock.arrow.circlepath"), green, QStringLiteral("OLDEST DUST-GATHERER"), stats.oldestYearText,
         stats.oldestGameSentence},
        {QStringLiteral("hourglass"), pink, QStringLiteral("LIFETIME HORIZON"), lifetimeYearsText(hours),
         QStringLiteral("At 8 hours/week pace")},
    }};

    for (const qsizetype position : stats.topRatedGames) {
        const ExportGame& game = snapshot.games[size_t(position)];
        // The Great Eight cards follow the order of `stats.topRatedGames`.
        GreatEightGame& card = content.greatEight.emplace_back();
        card.title = game.title;
        card.rating = game.myRating;
        // A missing or zero time leaves `hours` empty, so the card shows no hours text.
        if (game.timeToBeat && *game.timeToBeat > 0)
            card.hours = truncatedToInteger(*game.timeToBeat);
        card.coverText = game.coverText;
    }

    QStringList genreTexts;
    genreTexts.reserve(qsizetype(snapshot.games.size()));
    // Each game adds its genres as one entry, so the list holds one text per game.
    for (const ExportGame& game : snapshot.games)
        genreTexts.append(game.genres);
    content.profile = makeArchetypeProfile(genreTexts);

    content.totalValueText = formatUSDollars(stats.totalCollectionValue, WholeDollars, locale);
    content.backlogValueText = formatUSDollars(stats.backlogValueAtRisk, WholeDollars, locale);
    content.dateText = longDateWithoutWeekday(today, locale);
    return content;
}

QList<CoverRequest> PosterContent::coverRequests(qreal devicePixelRatio) const
{
    QList<CoverRequest> requests;
    for (size_t i = 0; i < highlightCards.size(); ++i)
        if (highlightCards[i].gameTitle)
            requests.append({highlightCoverTexts[i], pixelsOf(highlightCoverSize, devicePixelRatio)});
    for (const GreatEightGame& game : greatEight)
        requests.append({game.coverText, pixelsOf(greatEightCoverSize, devicePixelRatio)});
    return requests;
}

void PosterContent::setCovers(const QList<QImage>& covers)
{
    qsizetype next = 0;
    // When fewer images come back than were asked for, the remaining cards get a null image; on a
    // highlight card that paints the placeholder.
    const auto take = [&] { return next < covers.size() ? covers[next++] : QImage(); };
    for (PosterHighlightCard& card : highlightCards)
        if (card.gameTitle)
            card.cover = take();
    for (GreatEightGame& game : greatEight)
        game.cover = take();
}

#pragma once

#include "exports/export_cover_fetcher.h"
#include "exports/poster_cards.h"
#include "exports/poster_statistics.h"
#include "insights/archetype_profile.h"

#include <QColor>
#include <QDate>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>

struct ExportSnapshot;

// Everything the collection poster shows, as texts, counts and pictures: what the
// layout measures and the painter draws. Built once per export from the snapshot and
// its statistics; the covers arrive later, in the order `coverRequests` asks for them.

struct PosterPill
{
    QString text;
    QColor color;
};

// One bar of "COLLECTION STATUS".
struct PosterColumnStatus
{
    QString name;
    QColor color;
    qint64 count = 0;
};

// One card of "THE GREAT EIGHT".
struct GreatEightGame
{
    QString title;
    qint64 rating = 0;
    // Whole hours to beat, cut toward zero; only for a time above 0.
    std::optional<qint64> hours;
    QString coverText;
    QImage cover;

    QString ratingText() const { return QString::number(rating); }
    QString hoursText() const { return hours ? QStringLiteral("%1h").arg(*hours) : QString(); }
};

struct PosterContent
{
    // The frames of the covers, in points.
    static constexpr QSizeF highlightCoverSize = PosterHighlightCard::coverSize;
    static constexpr QSizeF greatEightCoverSize{45, 65};
    // The ranking cards show at most this many entries.
    static constexpr qsizetype rankingLength = 5;

    std::array<PosterPill, 4> pills;
    std::array<PosterStatCard, 4> statCards;
    std::array<PosterHighlightCard, 3> highlightCards;
    std::array<QString, 3> highlightCoverTexts; // empty for a card without a game
    QList<StatCount> topGenres;    // the first five
    QList<StatCount> topPlatforms; // the first five
    QList<StatCount> generationBreakdown;
    QList<PosterColumnStatus> columns;
    std::array<BrindleFactTile, 6> factTiles;
    QList<GreatEightGame> greatEight;
    // None without games: the poster then has no character card.
    std::optional<ArchetypeProfile> profile;
    QString totalValueText;
    QString backlogValueText;
    QString dateText;

    // The covers of the highlight cards with a game, then those of the Great Eight, each
    // at the pixels of its frame on a device of that pixel ratio.
    QList<CoverRequest> coverRequests(qreal devicePixelRatio) const;
    // The images fetched for `coverRequests`, in its order.
    void setCovers(const QList<QImage>& covers);
};

// `today` is the date of the footer, written in the locale's long form without the
// weekday; amounts are whole US dollars in the locale's currency form.
PosterContent makePosterContent(const ExportSnapshot& snapshot, const PosterStatistics& statistics,
                                const QDate& today, const QLocale& locale = QLocale());

// "December 13, 2026" in US English, "13. Dezember 2026" in German.
QString longDateWithoutWeekday(const QDate& date, const QLocale& locale);

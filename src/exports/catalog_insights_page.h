#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class QPainter;
struct ExportSnapshot;

// One bar of the catalogue's library distribution: a column and its number of games.
struct DistributionBar
{
    QString name;
    QString colorHex;
    qint64 count = 0;
    // In points: the column's share of the largest column's count of 160, never below 10.
    qreal height = 0;
};

// A game the insights page names, with its line of detail.
struct InsightsFact
{
    QString gameTitle;
    QString detail; // "12 hours to beat", "Score: 95"
};

// The figures of the catalogue's closing page, from the whole library.
struct CatalogInsights
{
    qint64 gameCount = 0;
    qint64 totalHours = 0;         // truncated once, kept within the integers
    QString averageRatingText;     // "87.5", or "N/A" without rated games
    std::optional<InsightsFact> biggestTimeSink; // none: "No playtime data"
    std::optional<InsightsFact> topMasterpiece;  // none: "No rated games yet"
    QList<DistributionBar> bars;   // a bar per column, in order
};

CatalogInsights catalogInsights(const ExportSnapshot& snapshot);

// The insights page: three headline figures, the two facts, the distribution chart and
// the footer with `date`, abbreviated in the user's locale.
void paintInsightsPage(QPainter& painter, const CatalogInsights& insights, QDate date);

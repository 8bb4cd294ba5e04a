#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

struct ExportGame;
struct ExportSnapshot;

// One entry of a counted list of the poster. The id is new each time an entry is made.
struct StatCount
{
    QUuid id;
    QString name;
    qint64 count = 0;
};

// Every figure of the collection poster, with the games its highlight cards name, counted
// in one pass over an export snapshot. Games are given by their position in the
// snapshot's `games`. Texts use a point for decimals and no digit grouping in any locale.
struct PosterStatistics
{
    qint64 gameCount = 0;
    // Pieces of the comma-separated texts, trimmed, counted by exact name; most
    // frequent first, equal counts in the order the names were first met.
    QList<StatCount> topPlatforms;
    QList<StatCount> topGenres;
    // Games per console generation that occurs, in the order the generations were first met.
    QList<StatCount> generationBreakdown;
    // floor(100 × games in finished (abandoned) columns / games); 0 without games.
    int completedPercent = 0;
    int droppedPercent = 0;
    qint64 perfectGameCount = 0;
    // The rated games in topRatedGameOrder, at most eight.
    QList<qsizetype> topRatedGames;
    // The sum of the times to beat, truncated (and kept within the integers).
    qint64 totalHours = 0;
    QString averageRatingText;    // "87.5", or "N/A" without rated games
    QString averageMetascoreText; // the same over critic scores of 1 or more
    QString geeseHeightText;      // "2 Geese": a goose per four games
    QString caffeineShotsText;    // "3 Shots": a shot per four hours
    // "Generous (+4.2)", "Critical (-3.5)"; "N/A" without a game both rated and scored.
    QString criticalBiasText;
    QString oldestYearText;     // "1976"; "N/A" without a dated game
    QString oldestGameSentence; // "'Breakout' is your oldest game!", or that no game is dated
    double totalCollectionValue = 0; // US dollars
    double backlogValueAtRisk = 0;
    // The game with the longest time to beat (the first of a tie); none when that game
    // has no time to beat at all, which is so whenever no game has one.
    std::optional<qsizetype> biggestTimeSink;
    // The game with the shortest time to beat above 0 (the first of a tie).
    std::optional<qsizetype> smallestGame;

    // The first of `topRatedGames`.
    std::optional<qsizetype> topMasterpiece() const
    {
        return topRatedGames.isEmpty() ? std::nullopt : std::optional<qsizetype>(topRatedGames.first());
    }
};

PosterStatistics computePosterStatistics(const ExportSnapshot& snapshot);

// Whether a comes before b among the best-rated games: the higher own rating; then the
// ranking position, a position of 0 counting after every other; then the titles in
// normalised (NFC) form by code point, so "Zeta" comes before "alpha". Equal in all
// three: neither comes first.
bool topRatedGameOrder(const ExportGame& a, const ExportGame& b);
// The positions sorted stably in that order.
void sortGamesByTopRated(const ExportSnapshot& snapshot, std::vector<qsizetype>& positions);

#pragma once

#include "model/board_column.h"
#include "model/game.h"
#include "model/timeline_item.h"

#include <QList>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <vector>

// The figures of the insights sheet, one function per step of a calculation, over the
// facts of the games in library order. InsightsViewModel stores the results; they are
// separate so each step can be measured on its own. Nothing here changes a record.
// Every figure is finite: a sum or quotient that overflows is 0.

// One genre of the distribution. The id is new for every entry of every calculation.
struct GenreStat
{
    QUuid id;
    QString name;
    qint64 count = 0;
    double percentage = 0; // 0 to 100
};

struct PlatformCount
{
    QString name;
    qint64 count = 0;
};

struct LengthBucket
{
    QString category; // "< 5h", "5 - 15h", "15 - 40h", "40h+"
    qint64 count = 0;
};

struct PlatformValue
{
    QString name;
    double value = 0; // US dollars
};

struct PlatformFigures
{
    QStringList uniquePlatforms;         // ascending by code point
    QList<PlatformCount> platformCounts; // the ten most frequent
    std::vector<QString> firstPlatforms; // per game; empty when it has no usable platform
};

struct Timeline
{
    QList<TimelineItem> items; // dated games and every console launch, earliest first
    Game* oldestGame = nullptr;
};

struct PlayFigures
{
    double totalPlaytime = 0; // hours
    qint64 ratedCount = 0;
    double avgRating = 0;
    double avgMetascore = 0;
    // Own rating minus critic score, on average over the games that have both; none without.
    std::optional<double> criticalBias;
};

struct MoneyFigures
{
    double total = 0;
    double backlog = 0;
    double completed = 0;
    double dropped = 0;
    double costPerHour = 0;
    QList<PlatformValue> platformValues; // the six platforms holding the most value
};

// What the figures read of one game. A calculation copies them out of all records in one
// pass, so each of tens of thousands of records scattered in memory is fetched once
// rather than once per figure.
struct GameFacts
{
    QString genres;
    QString platforms;
    std::optional<double> timeToBeat; // finite times only: a missing or non-finite one is none
    qint64 myRating = 0;
    std::optional<qint64> metascore;
    std::optional<qint64> releaseKey; // the release date in milliseconds since the epoch
    double collectionValue = 0; // a price that is not finite gives way to the estimate
    ColumnCategory category = ColumnCategory::Uncategorized; // of the game's column, if it has one
};

// The games of the columns, column after column, each in its column's own order.
QList<Game*> gamesOfColumns(const QList<BoardColumn*>& columns);
std::vector<GameFacts> readGameFacts(const QList<Game*>& games);

// Every genre occurrence counted by exact name, most frequent first.
QList<GenreStat> countGenres(const std::vector<GameFacts>& facts);
// Every usable platform name ("Custom" is none) counted by exact name.
PlatformFigures countPlatforms(const std::vector<GameFacts>& facts);
// Always four buckets of positive times to beat.
QList<LengthBucket> countLengths(const std::vector<GameFacts>& facts);
// The dated games and every launch. On equal dates games come before launches, and each
// keeps its own order. `facts` belong to `games`, position by position.
Timeline buildTimeline(const QList<Game*>& games, const std::vector<GameFacts>& facts);
PlayFigures playFigures(const std::vector<GameFacts>& facts);
// `firstPlatforms` as countPlatforms gives them for the same games.
MoneyFigures moneyFigures(const std::vector<GameFacts>& facts, const std::vector<QString>& firstPlatforms);

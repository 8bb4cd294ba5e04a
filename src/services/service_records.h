#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The records in which the services hand search hits, game details and screenshots to
// the rest of the application. They carry RAWG's names but serve every service: IGDB
// answers are mapped into the same records, with the IGDB id negated, so a positive id
// is a RAWG game and a negative id an IGDB game (0 counts as RAWG).
//
// Records are decoded from RAWG answers (strictly, see JsonReader) or built field by
// field by the IGDB mappers; they are never encoded or stored.

struct PlatformInfo
{
    QString name;
};

// RAWG nests each platform one level down.
struct PlatformContainer
{
    PlatformInfo platform;
};

struct RAWGGenre
{
    QString name;
};

struct RAWGCompany
{
    QString name;
};

struct RAWGESRBRating
{
    QString name;
};

// One search hit.
struct RAWGGameItem
{
    qint64 id = 0;
    QString name;
    std::optional<QString> backgroundImage;
    std::optional<qint64> metacritic;
    std::optional<QList<PlatformContainer>> platforms;
    std::optional<QList<RAWGGenre>> genres;
    std::optional<QString> released; // "yyyy-MM-dd", see NetworkManager::parseReleaseDate
    std::optional<qint64> playtime;  // whole hours

    // The names joined with ", " in the record's order; empty when the list is absent.
    QString platformNames() const;
    QString genreNames() const;
};

// The full record of one game. The details lookup may replace `metacritic` with a
// better score after decoding.
struct RAWGGameDetails
{
    qint64 id = 0;
    QString name;
    std::optional<QString> backgroundImage;
    std::optional<qint64> metacritic;
    std::optional<QList<PlatformContainer>> platforms;
    std::optional<QList<RAWGGenre>> genres;
    std::optional<QString> descriptionRaw;
    std::optional<QString> released;
    std::optional<qint64> playtime;
    std::optional<QList<RAWGCompany>> developers;
    std::optional<QList<RAWGCompany>> publishers;
    std::optional<RAWGESRBRating> esrbRating;
    std::optional<QStringList> gameModesList;
    std::optional<QStringList> franchiseList;

    QString platformNames() const;
    QString genreNames() const;
    QString developerNames() const;
    QString publisherNames() const;
};

struct RAWGScreenshot
{
    qint64 id = 0;
    QString image; // URL of the full-size picture
};

// The answer of the RAWG game search.
struct RAWGSearchResult
{
    QList<RAWGGameItem> results;
};

// The answer of the RAWG screenshot list.
struct RAWGScreenshotResponse
{
    QList<RAWGScreenshot> results;
};

// Each decodes a whole response body, or gives nothing when any rule is broken.
std::optional<RAWGSearchResult> decodeRAWGSearchResult(const QByteArray& body);
std::optional<RAWGGameDetails> decodeRAWGGameDetails(const QByteArray& body);
std::optional<RAWGScreenshotResponse> decodeRAWGScreenshotResponse(const QByteArray& body);

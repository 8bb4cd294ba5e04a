#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The records that IGDB query answers and the Twitch token answer are read into
// (strictly, see JsonReader). They never leave the services: the IGDB lookups map them
// into the application-wide records of service_records.h at once. Field names are the
// JSON keys.

// A cover or artwork: an image id and the URL as IGDB gives it.
struct IGDBCover
{
    qint64 id = 0;
    QString url;
};
using IGDBArtwork = IGDBCover;

struct IGDBScreenshot
{
    qint64 id = 0;
    QString image_id; // the key the screenshot URL is built from
};

// Platforms, genres, game modes and franchises: a required name.
struct IGDBNamed
{
    QString name;
};
using IGDBPlatform = IGDBNamed;
using IGDBGenre = IGDBNamed;
using IGDBGameMode = IGDBNamed;
using IGDBFranchise = IGDBNamed;

// Companies and rating labels may come without a name.
struct IGDBCompany
{
    std::optional<QString> name;
};

struct IGDBInvolvedCompany
{
    std::optional<IGDBCompany> company;
    std::optional<bool> developer;
    std::optional<bool> publisher;
};

struct IGDBAgeRatingCategory
{
    std::optional<QString> rating;
};

struct IGDBAgeRating
{
    std::optional<IGDBAgeRatingCategory> rating_category;
};

// One game of an IGDB answer. Which fields are present depends on the query's field list.
struct IGDBGame
{
    qint64 id = 0;
    std::optional<QString> name;
    std::optional<IGDBCover> cover;
    std::optional<QList<IGDBArtwork>> artworks;
    std::optional<QList<IGDBPlatform>> platforms;
    std::optional<QList<IGDBGenre>> genres;
    std::optional<double> first_release_date; // seconds since 1970-01-01 UTC
    std::optional<QString> summary;
    std::optional<double> aggregated_rating;
    std::optional<QList<IGDBScreenshot>> screenshots;
    std::optional<QList<IGDBInvolvedCompany>> involved_companies;
    std::optional<QList<IGDBAgeRating>> age_ratings;
    std::optional<QList<IGDBGameMode>> game_modes;
    std::optional<QList<IGDBFranchise>> franchises;
};

// The answer of the Twitch client-credentials token request.
struct TwitchTokenResponse
{
    QString access_token;
    qint64 expires_in = 0; // seconds
};

// An IGDB answer (a JSON array of games), or nothing when any rule is broken. A number
// no double can hold reads as null, so it costs only its own optional field.
std::optional<QList<IGDBGame>> decodeIGDBGames(const QByteArray& body);
std::optional<TwitchTokenResponse> decodeTwitchTokenResponse(const QByteArray& body);

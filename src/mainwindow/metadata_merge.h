#pragma once

#include "services/service_records.h"

#include <QDateTime>
#include <QString>

#include <optional>

class Game;

// The fields of a game that a metadata refresh may write. Everything else of the
// record (title, notes, rating, price, dates added, positions, column, the user's image
// lists and the lock flags) is the user's and never refreshed.
struct GameMetadata
{
    std::optional<qint64> rawgID;
    QString coverURL;
    std::optional<QString> verticalCoverURL;
    std::optional<qint64> metascore;
    QString platforms;
    QString genres;
    QString developer;
    QString publisher;
    QString ageRating;
    QString gameModes;
    QString franchise;
    QString aboutGame;
    std::optional<QDateTime> releaseDate;
    std::optional<double> timeToBeat;

    friend bool operator==(const GameMetadata&, const GameMetadata&) = default;
};

// Whether the user locked the covers (see Game::isCustomMainCoverLocked).
struct CoverLocks
{
    bool main = false;
    bool vertical = false;
};

// The first hit of the title search and that hit's own details.
struct MetadataSearchHit
{
    RAWGGameItem hit;
    std::optional<RAWGGameDetails> details;
};

// What the services answered for one game. Without details the title search was tried;
// `searchHit` is absent when it found nothing, and then the game is given up except
// for its vertical cover.
struct MetadataAnswers
{
    std::optional<RAWGGameDetails> details;
    std::optional<double> hours; // HowLongToBeat's main story
    std::optional<QString> verticalCover;
    std::optional<MetadataSearchHit> searchHit;
};

// The genres a game with blank genres gets from a search hit whose details are absent.
enum class HitGenresWithoutDetails {
    HitGenres, // the hit's own genre names
    Empty,     // nothing
};

// The time to beat from a service's playtime and HowLongToBeat's hours: their mean when
// both are known, the playtime alone when it is at least an hour, else the hours.
std::optional<double> timeToBeatEstimate(std::optional<qint64> playtime, std::optional<double> hours);

// The metadata a game gets from the answers. Covers follow the services unless locked,
// and only web (http or https) images are taken, so a service without an image never
// empties a cover; every other field is filled only where it is missing.
GameMetadata mergeMetadata(const GameMetadata& current, CoverLocks locks, const MetadataAnswers& answers,
                           HitGenresWithoutDetails hitGenres);

GameMetadata metadataOf(const Game& game);
CoverLocks coverLocksOf(const Game& game);
// Writes the values through the game's setters, the vertical cover first; unchanged
// values are not written.
void applyMetadata(Game& game, const GameMetadata& metadata);

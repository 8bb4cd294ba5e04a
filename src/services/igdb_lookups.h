#pragma once

#include "services/service_environment.h"
#include "services/service_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

// The IGDB lookups: search, details, rating, cover and artwork gallery, vertical cover
// and screenshots, each one query on the IGDB request path (IgdbClient) mapped into the
// application-wide records. `isRetry` is false from every outside caller; it forces a
// fresh token. Every failure gives the lookup's empty result.
//
// A client is built from the environment for one call and must live until the call
// has finished (await it in the expression that builds it).
class IgdbLookups
{
public:
    // Where a vertical-cover lookup may take its answer from.
    enum class Freshness {
        // A cover found earlier in the run, and the stored token while it is valid.
        MayReuse,
        // IGDB itself, asked with a token just issued for the current client id and
        // secret, so an earlier success can't stand in for credentials that fail now.
        FromIGDBWithNewToken,
    };

    explicit IgdbLookups(ServiceEnvironment environment);

    // Up to 15 hits in IGDB's order, ids negated; empty on any failure.
    QCoro::Task<QList<RAWGGameItem>> searchGames(QString text, bool isRetry);

    // The details of IGDB game `igdbID` (positive). The score is Metacritic's for the
    // game's name, else Metacritic's for the caller's title when one is given, else
    // IGDB's rounded rating.
    QCoro::Task<std::optional<RAWGGameDetails>> gameDetails(qint64 igdbID, std::optional<QString> callerTitle, bool isRetry);

    // The details of the first search hit for the name, with the name as caller's title.
    QCoro::Task<std::optional<RAWGGameDetails>> gameDetailsByName(QString name);

    // The rounded rating of the best match for the title.
    QCoro::Task<std::optional<qint64>> rating(QString title, bool isRetry);

    // The covers and artworks of the game with the id, or of the five best matches for
    // the title; every answered list, empty ones too, is kept in the response cache.
    QCoro::Task<QStringList> images(QString title, std::optional<qint64> igdbID, bool isRetry);

    // The cover of the best match for the title; found covers are kept in the response
    // cache.
    QCoro::Task<std::optional<QString>> verticalCover(QString title, bool isRetry,
                                                      Freshness freshness = Freshness::MayReuse);

    // The screenshots of IGDB game `igdbID` (positive) as 1080p pictures. A 401 is not
    // retried here.
    QCoro::Task<QList<RAWGScreenshot>> screenshots(qint64 igdbID);

private:
    ServiceEnvironment m_environment;
};

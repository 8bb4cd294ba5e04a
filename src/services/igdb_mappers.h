#pragma once

#include "services/igdb_records.h"
#include "services/service_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// How IGDB games become the application-wide records. IGDB ids travel negated; a game
// whose id has no negation cannot travel at all and gives no record. Picture addresses
// are normalised, and any that is not a web address is dropped.

// A search hit: the first artwork (else the cover) as picture, the rounded rating as
// score, no playing time.
std::optional<RAWGGameItem> makeSearchItem(const IGDBGame& game);

// The details of a game, with the critic score the caller settled.
std::optional<RAWGGameDetails> makeGameDetails(const IGDBGame& game, std::optional<qint64> metacritic);

// Every game's cover, then its artworks, in the answer's order, normalised.
QStringList igdbImageAddresses(const QList<IGDBGame>& games);

// The picture address of a cover or artwork as the application shows it: normalised,
// and nothing when it is not a web address.
std::optional<QString> igdbImageAddress(const QString& url);

// The screenshots of a game as 1080p pictures on the IGDB image host.
QList<RAWGScreenshot> makeScreenshots(const IGDBGame& game, const QString& imageHost);
